#pragma once

#include "Engine/Render/Private/Gl.h"
#include "Engine/Render/Shader.h"

#include <map>
#include <set>

namespace Axle::Detail {

/// One compiled pass for one set of keywords, with its uniforms' locations.
struct Program {
    Gl::ProgramId id;
    /// Uniform name to location and type.
    struct Uniform {
        GLint location;
        GLenum type;
        GLint size;
    };
    std::map<std::string, Uniform, std::less<>> uniforms;
    /// The texture unit of each sampler uniform, in order of name.
    std::map<std::string, int, std::less<>> samplerUnits;
};

/// The GPU side of a Shader: a program for every pass and keyword set drawn so far.
struct GpuShader {
    std::uint32_t generation = 0;
    /// Keyed by pass and the sorted keywords that the shader knows and that are on.
    std::map<std::pair<int, std::string>, std::unique_ptr<Program>> programs;
    /// Variants that failed, so that they are reported once and not compiled again.
    std::set<std::pair<int, std::string>> failed;

    /// The program for the pass with these keywords on, compiled on first use; null (with the problem logged once)
    /// when it does not compile or there is no graphics.
    const Program* Get(const Shader& shader, int pass, const std::set<std::string, std::less<>>& local,
                       const std::set<std::string, std::less<>>& global);
};

/// Rewrites the driver's "0:12(3): error: ..." as "File.glsl:NN: error: ..." for the first error line.
std::string FirstCompileError(std::string_view log, std::string_view fileName);

} // namespace Axle::Detail
