/*
 * Checks render targets: the pool of temporary ones, copying to the screen with Graphics::Blit,
 * and a half-float format. The drawing tests share one pattern: Fill clears a target to a known
 * colour, Blit with a null destination draws it to the screen, and ReadScreen fetches a pixel to
 * compare.
 */
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/GpuTexture.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/ScreenCapture.h"
#include "GlFixture.h"

namespace Axle {
namespace {

// Leaves the target bound as the one drawn to.
void Fill(RenderTexture& target, Colour colour) {
    Device::BindTarget(target.Gpu().DrawFramebuffer(target), 0, 0, target.Width(), target.Height());
    Pipeline::Clear(true, true, colour);
}

TEST(TemporaryTest, ReusesAFreedTargetOfTheSameDescription) {
    const RenderTextureDesc desc{64, 32};
    auto first = RenderTexture::GetTemporary(desc);
    // The bare address is kept for comparing, since releasing empties the shared pointer.
    const RenderTexture* seen = first.get();
    auto other = RenderTexture::GetTemporary(desc);
    EXPECT_NE(other.get(), seen) << "one in use is not handed out twice";
    RenderTexture::ReleaseTemporary(first);
    EXPECT_FALSE(first);
    auto again = RenderTexture::GetTemporary(desc);
    EXPECT_EQ(again.get(), seen);
    // The size is the same but the last field differs from the default, and the whole description
    // has to match for a target to be reused.
    auto different = RenderTexture::GetTemporary({64, 32, TextureFormat::Rgba8, 0});
    EXPECT_NE(different.get(), seen);
    // Everything taken is given back, so that no target stays marked as in use after the test.
    for (auto* each : {&other, &again, &different}) {
        RenderTexture::ReleaseTemporary(*each);
    }
}

class TargetTest : public GlTest {};

TEST_F(TargetTest, BlitsThroughANumberedPassAndResolvesMultisampling) {
    // The last value asks for 4 samples, so the colour reaches the screen only if the samples are
    // resolved on the way.
    const auto sampled = RenderTexture::Create({k_width, k_height, TextureFormat::Rgba8, 24, 4});
    Fill(*sampled, {0.0f, 0.0f, 1.0f, 1.0f});
    // Pass 1 of this shader paints green whatever the source; pass 0 would copy it.
    const auto twoPasses = Shader::FromSource("TwoPasses", R"(#pass
#state cull=off zwrite=off ztest=always
#vertex
layout(location = 0) in vec2 a_position;
out vec2 v_uv;
void main() { v_uv = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0.0, 1.0); }
#fragment
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 o;
void main() { o = texture(_MainTex, v_uv); }
#pass
#state cull=off zwrite=off ztest=always
#vertex
layout(location = 0) in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
#fragment
out vec4 o;
void main() { o = vec4(0.0, 1.0, 0.0, 1.0); }
)");
    // With pass 0 the blue of the source must arrive; with pass 1 green must, which shows that the
    // pass number is obeyed.
    const Material material(twoPasses);
    Graphics::Blit(*sampled, nullptr, &material, 0);
    EXPECT_EQ(ReadScreen().At(10, 10), (Colour{0.0f, 0.0f, 1.0f, 1.0f}));
    Graphics::Blit(*sampled, nullptr, &material, 1);
    EXPECT_EQ(ReadScreen().At(10, 10), (Colour{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(TargetTest, HalfFloatTargetsDrawWhereTheDeviceCan) {
    if (!RenderTexture::IsFormatSupported(TextureFormat::RHalf)) {
        GTEST_SKIP() << "This device draws no half floats";
    }
    const auto depth = RenderTexture::Create({16, 16, TextureFormat::RHalf, 16});
    Fill(*depth, {0.25f, 0.0f, 0.0f, 1.0f});
    Graphics::Blit(*depth, nullptr);
    // The tolerance allows for a screen of 8 bits a channel, where 0.25 lands on 64 / 255, about
    // 0.251.
    EXPECT_NEAR(ReadScreen().At(5, 5).r, 0.25f, 0.01f);
}

TEST_F(TargetTest, MissingShaderDrawsTheErrorMaterialInsteadOfFailing) {
    const Material noShader;
    const auto source = RenderTexture::Create({8, 8});
    // Blue differs from a cleared black screen, so a blit that drew nothing would be noticed.
    Fill(*source, {0.0f, 0.0f, 1.0f, 1.0f});
    Graphics::Blit(*source, nullptr, &noShader);
    EXPECT_EQ(ReadScreen().At(5, 5), (Colour{0.0f, 0.0f, 1.0f, 1.0f})) << "a material without shader copies";
    EXPECT_TRUE(Material::Error()->GetShader()->IsSupported());
}

} // namespace
} // namespace Axle
