#include "Engine/Base/Files.h"
#include "Engine/Render/Private/GpuShader.h"
#include "GlFixture.h"

#include <filesystem>

namespace Axle {
namespace {

class ContentShaderTest : public GlTest {};

/// Every shader of the content folder compiles every pass plain, with each keyword it names and with all of them, so
/// that an effect which switches a keyword on never meets a broken variant on the device.
TEST_F(ContentShaderTest, EveryPassCompilesPlainAndWithEachOfItsKeywords) {
    const Path root = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "share" / "axlebreak" /
                      "Content" / "Shaders";
    std::set<std::string> checked;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".glsl") {
            continue;
        }
        const std::string name = std::filesystem::relative(entry.path(), root).replace_extension().string();
        const auto shader = Shader::FromFile(entry.path(), name);
        ASSERT_TRUE(shader) << name;
        ASSERT_TRUE(shader->IsSupported()) << shader->Problem();
        for (int pass = 0; pass < shader->PassCount(); ++pass) {
            for (const std::string& keyword : shader->Keywords()) {
                EXPECT_NE(shader->Gpu().Get(*shader, pass, {keyword}, {}), nullptr)
                    << name << " pass " << pass << " with " << keyword << ": " << shader->Problem();
            }
            // Some code needs two keywords at once (a receiving material under the shadow).
            const std::set<std::string, std::less<>> all(shader->Keywords().begin(), shader->Keywords().end());
            EXPECT_NE(shader->Gpu().Get(*shader, pass, all, {}), nullptr)
                << name << " pass " << pass << " with all its keywords: " << shader->Problem();
        }
        checked.insert(name);
    }
    for (const char* effect :
         {"Hidden/FastBlurWexel", "Hidden/PostEffectsWexel", "Hidden/ProjectedShadowTextureReplacement",
          "Hidden/SoftParticleDepthTextureReplacement", "Lit"}) {
        EXPECT_TRUE(checked.contains(effect)) << effect;
    }
}

} // namespace
} // namespace Axle
