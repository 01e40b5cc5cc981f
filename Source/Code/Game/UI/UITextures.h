#pragma once

#include "Engine/Base/Ref.h"

#include <string>

namespace Axle {

namespace UI {
class Image;
}

/// Gives the image the named picture when the game has one; otherwise it keeps the look its template gave it, so
/// that a missing picture never shows as a flat rectangle. True when the picture was found.
bool SetTextureIfFound(const Ref<UI::Image>& image, const std::string& name);

} // namespace Axle
