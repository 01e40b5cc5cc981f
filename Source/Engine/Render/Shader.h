#pragma once

#include "Engine/Scene/Resources.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Axle {

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };
enum class CullMode { Back, Front, Off };
enum class DepthTest { LessEqual, Less, Equal, Always };

/// How one pass draws, from its "#state" line.
struct PassState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
};

/// The type of a uniform that a shader declares, as far as materials care.
enum class ShaderProperty { Float, Vector, Matrix, Texture, Cubemap };

namespace Detail {
struct GpuShader;
}

/// A GLSL ES 3.00 program in one or more passes, loaded from "Name.glsl" under Content/Shaders. The file:
///
///     #tags RenderType=Opaque Queue=2000       // optional, read by replacement renders and sorting
///     #keywords FOG_ON USING_PROJECTED_SHADOW  // names a material or a global may switch on
///     ... shared code ...
///     #shared vertex                           // optional: starts that stage of every pass; a pass that
///     ...                                      // gives no code of its own for the stage uses it alone
///     #shared fragment
///     ...
///     #pass                                    // each pass: #state, then #vertex and #fragment code
///     #state blend=alpha cull=off zwrite=off ztest=lequal
///     #vertex
///     ...
///     #fragment
///     ...
///
/// A line `#include "File.glslinc"` anywhere in the code puts that file's text in its place, found beside the
/// shader's file. A keyword that is on becomes a #define. Each set of keywords is compiled the first time it is drawn;
/// one that does not compile logs one line naming the file and its line, and draws with the error material instead.
class Shader : public Asset {
public:
    AXLE_FIELDS()

    Shader();
    ~Shader() override;

    /// The text of an included file by its name as written, or nothing when there is none.
    using IncludeReader = std::function<std::optional<std::string>(std::string_view name)>;
    /// Parses the source. Throws SetupError, naming the file and line, for a file that is not of the form above or
    /// an include that `include` cannot give.
    static std::shared_ptr<Shader> FromSource(std::string name, std::string_view source, std::string fileName = {},
                                              const IncludeReader& include = {});
    /// Reads the file and the files it includes, found beside it; `name` is the file's stem when empty. Null when
    /// the file cannot be read; throws as FromSource does.
    static std::shared_ptr<Shader> FromFile(const std::filesystem::path& file, std::string name = {});
    /// Includes read from the folder of `shaderFile`; a name that climbs above that folder is refused.
    static IncludeReader IncludesBeside(const std::filesystem::path& shaderFile);
    /// Resources::Load<Shader>, such as "Hidden/FastBlurWexel". Null when missing.
    static std::shared_ptr<Shader> Find(std::string_view name);

    /// Compiles every pass without keywords (once). False when there is no graphics or a pass does not compile; the
    /// one-line reason is then in Problem().
    bool IsSupported() const;
    const std::string& Problem() const { return m_problem; }

    int PassCount() const { return static_cast<int>(m_passes.size()); }
    const PassState& State(int pass) const { return m_passes.at(pass).state; }
    /// The value of a "#tags" entry, or empty.
    std::string_view Tag(std::string_view key) const;
    /// From the tag "Queue": below 2500 draws opaque, front to back; from 2500 on transparent, back to front.
    int RenderQueue() const;
    /// The uniforms that the source declares, by name.
    const std::map<std::string, ShaderProperty, std::less<>>& Properties() const { return m_properties; }
    bool HasProperty(std::string_view name) const { return m_properties.contains(name); }
    const std::vector<std::string>& Keywords() const { return m_keywords; }
    const std::string& FileName() const { return m_fileName; }

    /// For the renderer's own files.
    struct Pass {
        PassState state;
        std::string vertex;
        std::string fragment;
        int vertexLine = 1;
        int fragmentLine = 1;
    };
    const std::vector<Pass>& Passes() const { return m_passes; }
    Detail::GpuShader& Gpu() const;
    void SetProblem(std::string problem) const { m_problem = std::move(problem); }

private:
    std::string m_fileName;
    std::vector<Pass> m_passes;
    std::map<std::string, std::string, std::less<>> m_tags;
    std::map<std::string, ShaderProperty, std::less<>> m_properties;
    std::vector<std::string> m_keywords;
    mutable std::string m_problem;
    std::unique_ptr<Detail::GpuShader> m_gpu;
};

} // namespace Axle
