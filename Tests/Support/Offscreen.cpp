#include "Tests/Support/Offscreen.h"

#include "Engine/Render/Context.h"
#include "Engine/Scene/Application.h"

namespace Axle {

std::optional<std::string> OpenOffscreenOnce(int width, int height) {
    static const bool open = GraphicsContext::OpenOffscreen(width, height);
    if (!open) {
        return "No OpenGL ES 3 to draw with: " + GraphicsContext::Problem();
    }
    return std::nullopt;
}

std::optional<std::string> DrawOffscreenAt(int width, int height) {
    if (std::optional<std::string> problem = OpenOffscreenOnce(width, height)) {
        return problem;
    }
    Display::SetSize(width, height);
    GraphicsContext::ResizeOffscreen(width, height);
    return std::nullopt;
}

Path PictureFolder(std::string_view name) {
    const Path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace Axle
