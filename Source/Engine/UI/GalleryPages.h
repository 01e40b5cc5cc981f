#pragma once

#include "Engine/Scene/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace Axle::UI {

/// One more picture set of the "gallery" command: the routine puts the page on screen (it may wait for frames),
/// the gallery draws it at every size as "<name>-WxH.png", then calls `clear`, which takes away what it made.
struct GalleryPage {
    std::string name;
    std::function<Routine()> show;
    std::function<void()> clear;
};

/// Adds pages to the gallery, from a module that knows what to show. Declare one at namespace scope.
class GalleryPageRegistration {
public:
    explicit GalleryPageRegistration(std::function<std::vector<GalleryPage>()> pages);
};

/// Every registered page, in order of registration.
std::vector<GalleryPage> RegisteredGalleryPages();

} // namespace Axle::UI
