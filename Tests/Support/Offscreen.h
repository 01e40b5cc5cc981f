#pragma once

#include "Engine/Base/Files.h"
#include "Engine/Base/Maths.h"

#include <optional>
#include <string>

namespace Axle {

namespace Pipeline {
struct View;
}

/// Opens the test program's one offscreen OpenGL ES context, at the first caller's size. Answers why a test that
/// draws must skip when there is none to be had.
std::optional<std::string> OpenOffscreenOnce(int width, int height);

/// Opens the context and makes it and the display the size, as a test of the game's pictures draws them.
std::optional<std::string> DrawOffscreenAt(int width, int height);

/// A view of the whole screen from `eye` toward `target`, as a camera with that field of view (degrees) makes it.
Pipeline::View ScreenView(Vec3 eye, Vec3 target, float fieldOfView);

/// A folder under the temporary one where a test leaves its pictures to be looked at.
Path PictureFolder(std::string_view name);

} // namespace Axle
