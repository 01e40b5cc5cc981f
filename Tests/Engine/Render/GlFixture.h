#pragma once

#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Shader.h"
#include "Tests/Support/Offscreen.h"

#include <gtest/gtest.h>

namespace Axle {

/// Opens the offscreen OpenGL ES context once for the whole program; a test that needs it skips, saying why, when
/// there is none to be had.
class GlTest : public ::testing::Test {
protected:
    static constexpr int k_width = 320;
    static constexpr int k_height = 180;

    void SetUp() override {
        if (const std::optional<std::string> problem = OpenOffscreenOnce(k_width, k_height)) {
            GTEST_SKIP() << *problem;
        }
        GraphicsContext::ResizeOffscreen(k_width, k_height);
    }

    /// A shader of the content folder, read straight from the source tree.
    static std::shared_ptr<Shader> ContentShader(std::string_view name) { return ContentShaderFor(name); }

public:
    static std::shared_ptr<Shader> ContentShaderFor(std::string_view name);

protected:
    /// Where a test may leave pictures to look at.
    static Path PictureFolder();
};

/// Reads back the picture that stands for the screen.
Image ReadScreen();

} // namespace Axle
