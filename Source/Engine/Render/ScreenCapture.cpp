#include "Engine/Render/ScreenCapture.h"

#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Gl.h"

namespace Axle::ScreenCapture {

namespace Detail {

/// The pixels of a framebuffer, rows from the top.
std::optional<Image> ReadFramebuffer(GLuint framebuffer, int width, int height) {
    if (!Gl::IsReady() || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    Image image(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    Device::Invalidate();
    image.FlipRows();
    // The picture is what the screen shows: opaque, whatever alpha the passes left behind.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

} // namespace Detail

std::optional<Image> Read() {
    return Detail::ReadFramebuffer(Device::ScreenFramebuffer(), Device::ScreenWidth(), Device::ScreenHeight());
}

} // namespace Axle::ScreenCapture
