/*
 * Queues screenshot requests and later carries them out, writing each picture as a PNG. Request
 * only adds to the list; CarryOutCaptures empties it, reading the current picture at size 1 or
 * drawing the frame again, larger, through Render. Failures are only counted, so a caller learns
 * of them through FailureCount after IsIdle turns true.
 */
#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/GpuTexture.h"
#include "Engine/Render/Private/RenderSystem.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/ScreenCapture.h"

namespace Axle {
namespace ScreenCapture::Detail {
std::optional<Image> ReadFramebuffer(GLuint framebuffer, int width, int height);
}
namespace {

/// A supersized picture is drawn in tiles no larger than this, which every OpenGL ES 3 device can draw into.
constexpr int k_largestSide = 4096;

struct Request {
    Path path;
    int superSize;
};

struct Captures {
    std::vector<Request> pending;
    int failures = 0;
};
WorldLocal<Captures> g_captures;

} // namespace

namespace Detail {

void CarryOutCaptures(RenderSystem& system) {
    // The list is taken out whole first, so a request added while these are drawn waits for the
    // next call instead of changing the vector being walked.
    std::vector<Request> requests = std::exchange(g_captures->pending, {});
    for (const Request& request : requests) {
        const std::optional<Image> picture =
            request.superSize <= 1 ? ScreenCapture::Read() : ScreenCapture::Render(request.superSize);
        (void)system;
        if (!picture || !WritePng(request.path, *picture)) {
            if (!picture) {
                Console::Warning(fmt::format("Cannot capture {}: nothing is drawn", request.path.string()));
            }
            ++g_captures->failures;
        }
    }
}

} // namespace Detail

namespace ScreenCapture {

std::optional<Image> Render(int superSize) {
    if (superSize <= 1) {
        return Read();
    }
    if (!Gl::IsReady()) {
        return std::nullopt;
    }
    // A 1280 by 720 screen at 2 gives 2560 by 1440, and DrawFrame below is told a scale of 2.
    const int width = std::min(Device::ScreenWidth() * superSize, k_largestSide);
    const int height = std::min(Device::ScreenHeight() * superSize, k_largestSide);
    const auto target = RenderTexture::Create({width, height, TextureFormat::Rgba8, 24, 1});
    // The cameras draw with the screen standing in for this picture, so that their sizes and aspect follow it.
    const GLuint screen = Device::ScreenFramebuffer();
    const int screenWidth = Device::ScreenWidth();
    const int screenHeight = Device::ScreenHeight();
    const GLuint framebuffer = target->Gpu().DrawFramebuffer(*target);
    Device::SetScreen(framebuffer, width, height);
    World::Use<RenderSystem>().DrawFrame(framebuffer, width, height,
                                         static_cast<float>(width) / static_cast<float>(screenWidth), true);
    // The real screen must come back before anything else draws, so no return belongs between the
    // two SetScreen calls. Reading still works afterwards because the framebuffer is passed by
    // name and `target` keeps it alive.
    Device::SetScreen(screen, screenWidth, screenHeight);
    return Detail::ReadFramebuffer(framebuffer, width, height);
}

void Request(Path path, int superSize) {
    // Zero and negative sizes become 1, which means a plain read of the screen.
    g_captures->pending.push_back({std::move(path), std::max(superSize, 1)});
}

bool IsIdle() {
    return g_captures->pending.empty();
}

// Counts both pictures that could not be had and files that could not be written, and is not reset
// here.
int FailureCount() {
    return g_captures->failures;
}

} // namespace ScreenCapture
} // namespace Axle
