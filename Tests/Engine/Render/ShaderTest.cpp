/*
 * Covers the shader file format from text to compiled program. The ShaderSourceTest cases look
 * only at parsing and at the wording of errors, and ask for no graphics context. Those on
 * ShaderCompileTest open the offscreen context first, because they have the driver compile, and
 * are skipped where there is none.
 */
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Private/GpuShader.h"
#include "GlFixture.h"

namespace Axle {
namespace {

// The two branches give the TINT variant and the plain one different code, so each has to be
// compiled as a program of its own.
constexpr std::string_view k_good = R"(#tags RenderType=Opaque Queue=2450
#keywords TINT
uniform vec4 _Color;
#pass
#state blend=alpha cull=off zwrite=off
#vertex
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
void main() { gl_Position = u_model * vec4(a_position, 1.0); }
#fragment
uniform sampler2D _MainTex;
out vec4 o_colour;
void main() {
#ifdef TINT
    o_colour = _Color;
#else
    o_colour = texture(_MainTex, vec2(0.5));
#endif
}
)";

TEST(ShaderSourceTest, ReadsTagsStatesKeywordsAndProperties) {
    const auto shader = Shader::FromSource("Good", k_good);
    EXPECT_EQ(shader->Tag("RenderType"), "Opaque");
    EXPECT_EQ(shader->RenderQueue(), 2450);
    ASSERT_EQ(shader->PassCount(), 1);
    EXPECT_EQ(shader->State(0).blend, BlendMode::Alpha);
    EXPECT_EQ(shader->State(0).cull, CullMode::Off);
    EXPECT_FALSE(shader->State(0).depthWrite);
    // Only what the #keywords line declares is listed.
    EXPECT_EQ(shader->Keywords(), std::vector<std::string>{"TINT"});
    EXPECT_TRUE(shader->HasProperty("_Color"));
    // Properties are gathered from uniforms in the shared head and inside a stage alike: _Color
    // stands before the #pass, _MainTex within the fragment stage.
    EXPECT_EQ(shader->Properties().at("_MainTex"), ShaderProperty::Texture);
    EXPECT_FALSE(shader->HasProperty("_Missing"));
}

TEST(ShaderSourceTest, RefusesMalformedFilesNamingFileAndLine) {
    const std::array<std::pair<std::string_view, std::string_view>, 7> cases{{
        {"#pass\n#vertex\n#include \"Gone.glslinc\"\n", "Bad.glsl:3: cannot include \"Gone.glslinc\""},
        {"#pass\n#shared vertex\n", "Bad.glsl:2: #shared after a #pass"},
        {"#shared geometry\n", "Bad.glsl:1: #shared wants"},
        {"#pass\n#state blend=sideways\n#vertex\nvoid main(){}\n#fragment\nvoid main(){}\n", "Bad.glsl:2:"},
        {"#state cull=off\n", "Bad.glsl:1: #state before any #pass"},
        {"#pass\n#vertex\nvoid main(){}\n", "lacks its #fragment"},
        {"// nothing\n", "Bad.glsl:1: no #vertex"},
    }};
    for (const auto& [source, expected] : cases) {
        try {
            Shader::FromSource("Bad", source);
            ADD_FAILURE() << "accepted: " << source;
        } catch (const SetupError& error) {
            EXPECT_NE(std::string_view(error.what()).find(expected), std::string_view::npos) << error.what();
        }
    }
}

TEST(ShaderSourceTest, TurnsDriverLogsIntoOneLineWithTheFilesLine) {
    // Two styles of driver log are covered. In 0:14(9) the 14 is the line, while the leading 0 and
    // the column in brackets are dropped. Only the first error is kept.
    EXPECT_EQ(Detail::FirstCompileError("0:14(9): error: `foo' undeclared\n0:15(2): error: more\n", "Lit.glsl"),
              "Lit.glsl:14: error: `foo' undeclared");
    // Here a warning comes first and must be passed over, and the word ERROR before the position
    // is dropped as well.
    EXPECT_EQ(Detail::FirstCompileError("WARNING: x\nERROR: 0:7: 'bar' : syntax error\n", "A.glsl"),
              "A.glsl:7: 'bar' : syntax error");
}

class ShaderCompileTest : public GlTest {};

TEST_F(ShaderCompileTest, SharedStagesAndIncludesStartEveryPass) {
    constexpr std::string_view k_source = R"(#shared vertex
layout(location = 0) in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
#shared fragment
#include "Tint.glslinc"
out vec4 o_colour;
#pass
#fragment
void main() { o_colour = Tint(); }
#pass
#state blend=add
#fragment
void main() { o_colour = Tint() * 0.5; }
)";
    std::vector<std::string> asked;
    // The callback supplies the text of an include by name, so no file is needed. It also notes
    // every request, which lets the test count them: one, although two passes use the code.
    const auto shader = Shader::FromSource("Shared", k_source, {}, [&](std::string_view name) {
        asked.emplace_back(name);
        return std::optional<std::string>("uniform vec4 _Tint;\nvec4 Tint() { return _Tint; }");
    });
    ASSERT_EQ(shader->PassCount(), 2);
    EXPECT_EQ(asked, std::vector<std::string>{"Tint.glslinc"}) << "the shared code is read once";
    EXPECT_EQ(shader->State(1).blend, BlendMode::Additive);
    // _Tint is declared only in the included text, so finding it shows that includes are searched
    // for properties too.
    EXPECT_TRUE(shader->HasProperty("_Tint"));
    EXPECT_TRUE(shader->IsSupported()) << shader->Problem();
}

TEST_F(ShaderCompileTest, CompilesEachKeywordSetOnce) {
    const auto shader = Shader::FromSource("Good", k_good);
    ASSERT_TRUE(shader->IsSupported()) << shader->Problem();
    // The third argument holds the keywords of the one using the shader, the fourth those switched
    // on globally. Programs are compared by address, so equal pointers mean that one compiled
    // variant was reused.
    const Detail::Program* plain = shader->Gpu().Get(*shader, 0, {}, {});
    const Detail::Program* tinted = shader->Gpu().Get(*shader, 0, {"TINT"}, {});
    const Detail::Program* global = shader->Gpu().Get(*shader, 0, {}, {"TINT", "UNKNOWN"});
    // Without this check two null pointers further down would count as the same variant.
    ASSERT_TRUE(plain && tinted);
    EXPECT_NE(plain, tinted);
    EXPECT_EQ(tinted, global) << "a keyword on globally selects the same variant, unknown ones are ignored";
}

TEST_F(ShaderCompileTest, ABrokenShaderReportsFileAndLineAndIsUnsupported) {
    const auto shader = Shader::FromSource("Broken",
                                           "#vertex\nvoid main() { gl_Position = vec4(0.0); }\n"
                                           "#fragment\nout vec4 o;\nvoid main() {\n  o = undefinedThing;\n}\n",
                                           "Shaders/Broken.glsl");
    EXPECT_FALSE(shader->IsSupported());
    // A search backwards that may start only at position 0 tests whether the text begins with this
    // path and line.
    EXPECT_EQ(shader->Problem().rfind("Shaders/Broken.glsl:6:", 0), 0u) << shader->Problem();
    EXPECT_EQ(shader->Problem().find('\n'), std::string::npos);
}

} // namespace
} // namespace Axle
