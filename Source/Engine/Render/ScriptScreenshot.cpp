#include "Engine/Host/Script.h"
#include "Engine/Render/Private/RenderSystem.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Scene/Application.h"

#include <fmt/format.h>

// "screenshot FILE [SUPERSIZE]" for the developer tool's scripts: the next frame drawn is written as a PNG.
namespace Axle::Host {
namespace {

ScriptWait TakeScreenshot(const ScriptLine& line) {
    if (line.words.empty() || line.words.size() > 2) {
        throw ScriptError("expected \"screenshot FILE [SUPERSIZE]\"");
    }
    // A scene without cameras has not woken the renderer yet.
    World::Use<RenderSystem>().Attach();
    if (!Display::HasGraphics()) {
        throw ScriptError("cannot take a screenshot: there is no OpenGL ES 3 to draw with");
    }
    int superSize = 1;
    if (line.words.size() == 2) {
        superSize = std::atoi(line.words[1].c_str());
        if (superSize < 1 || superSize > 8) {
            throw ScriptError(fmt::format("the supersize must be 1 to 8, not \"{}\"", line.words[1]));
        }
    }
    const int failuresBefore = ScreenCapture::FailureCount();
    const std::string file = line.words[0];
    ScreenCapture::Request(file, superSize);
    return [file, failuresBefore] {
        if (!ScreenCapture::IsIdle()) {
            return false;
        }
        if (ScreenCapture::FailureCount() != failuresBefore) {
            throw ScriptError(fmt::format("could not write the screenshot {}", file));
        }
        return true;
    };
}

const ScriptCommandRegistration k_screenshot({"screenshot", "screenshot FILE [SUPERSIZE]", &TakeScreenshot});

} // namespace
} // namespace Axle::Host
