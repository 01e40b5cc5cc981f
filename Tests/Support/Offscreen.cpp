/*
 * Gives drawing tests one offscreen context for the whole process and the camera view they hand to
 * the pipeline. DrawOffscreenAt goes through OpenOffscreenOnce and resizes the display and the
 * target only once that has succeeded. ScreenView reads size and framebuffer from the device at
 * the moment of the call, so it belongs after any resize.
 */
#include "Tests/Support/Offscreen.h"

#include "Engine/Render/Context.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Scene/Application.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Axle {

std::optional<std::string> OpenOffscreenOnce(int width, int height) {
    // A local static is initialised on the first call alone: later sizes change nothing here, and
    // a failed opening is answered again to later callers.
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

Pipeline::View ScreenView(Vec3 eye, Vec3 target, float fieldOfView) {
    Pipeline::View view;
    view.eye = eye;
    view.forward = glm::normalize(target - eye);
    // World axes are left-handed; the flip of z turns them into the right-handed ones that the projection expects.
    view.view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) *
                glm::inverse(glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(LookRotation(view.forward)));
    view.width = Device::ScreenWidth();
    view.height = Device::ScreenHeight();
    view.framebuffer = Device::ScreenFramebuffer();
    view.projection =
        glm::perspective(glm::radians(fieldOfView), static_cast<float>(view.width) / view.height, 0.3f, 300.0f);
    return view;
}

Path PictureFolder(std::string_view name) {
    const Path folder = std::filesystem::temp_directory_path() / name;
    // A folder that already exists is no error, so repeated runs share it.
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace Axle
