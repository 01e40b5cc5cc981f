/*
 * Builds and caches the GL programs behind a shader, one for each pair of pass and active
 * keywords. A request is first looked up among the finished and the failed variants; only a new
 * one is compiled, linked and asked for its uniforms. Both caches belong to one context generation
 * and are emptied when that changes. The compile log is cut down to one line that names the
 * shader's file.
 */
#include "Engine/Render/Private/GpuShader.h"

#include "Engine/Base/Console.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/GpuMesh.h"

#include <fmt/format.h>

namespace Axle::Detail {
namespace {

// Bound by name before linking, so that one vertex layout fits every program whatever order its
// shader declares the attributes in.
constexpr std::array<std::pair<const char*, GLuint>, 4> k_attributes{{
    {"a_position", k_position},
    {"a_normal", k_normal},
    {"a_uv", k_uv},
    {"a_colour", k_colour},
}};

std::string Log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminator in the length and reports 0 for no log, so at least one byte is
    // kept and the resize below cuts the text at its first zero.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

/// Answers the shader, or the problem's one line.
std::variant<GLuint, std::string> Compile(GLenum stage, const std::string& header, const std::string& code,
                                          std::string_view fileName) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the two strings into one source, which puts the version line and the defines ahead
    // of the shader's own code.
    const std::array<const char*, 2> parts{header.c_str(), code.c_str()};
    glShaderSource(shader, 2, parts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string problem = FirstCompileError(Log(shader, false), fileName);
        glDeleteShader(shader);
        return problem;
    }
    return shader;
}

} // namespace

std::string FirstCompileError(std::string_view log, std::string_view fileName) {
    // Mesa writes "0:12(7): error: ...", others "ERROR: 0:12: ..."; #line made the numbers those of the file.
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = std::min(log.find('\n', at), log.size());
        const std::string_view line = log.substr(at, end - at);
        at = end + 1;
        const std::size_t error = line.find("error");
        const std::size_t errorUpper = line.find("ERROR");
        if (error == std::string_view::npos && errorUpper == std::string_view::npos) {
            continue;
        }
        // "0:12(7): error: bad" gives number 12, skips "(7)" and then ": ", and ends as
        // "File.glsl:12: error: bad". "ERROR: 0:12: bad" gives "File.glsl:12: bad", as the text
        // before the number is dropped.
        const std::size_t colon = line.find("0:");
        if (colon != std::string_view::npos) {
            std::size_t digits = colon + 2;
            int number = 0;
            while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) {
                number = number * 10 + (line[digits] - '0');
                ++digits;
            }
            // Past the column in brackets and the colon, the rest is the message.
            if (digits < line.size() && line[digits] == '(') {
                digits = std::min(line.find(')', digits) + 1, line.size());
            }
            std::string_view text = line.substr(digits);
            while (!text.empty() && (text.front() == ':' || text.front() == ' ')) {
                text.remove_prefix(1);
            }
            return fmt::format("{}:{}: {}", fileName, number, text);
        }
        // An error line without a position is passed on whole.
        return fmt::format("{}: {}", fileName, line);
    }
    return fmt::format("{}: {}", fileName, log.empty() ? "does not compile" : log.substr(0, log.find('\n')));
}

const Program* GpuShader::Get(const Shader& shader, int pass, const std::set<std::string, std::less<>>& local,
                              const std::set<std::string, std::less<>>& global) {
    if (!Gl::IsReady() || pass < 0 || pass >= shader.PassCount()) {
        return nullptr;
    }
    if (generation != Gl::Generation()) {
        for (auto& [key, program] : programs) {
            // These names belong to the old context. They are let go without deletion, because a
            // context is ready again and the same numbers may now name new objects.
            program->id.Release();
        }
        programs.clear();
        failed.clear();
        generation = Gl::Generation();
    }
    // Walks the shader's own keyword list, so keywords it does not know never create another
    // variant, and one that is on both locally and globally is added once.
    std::string keywords;
    for (const std::string& keyword : shader.Keywords()) {
        if (local.contains(keyword) || global.contains(keyword)) {
            keywords += keyword;
            keywords += ' ';
        }
    }
    const auto key = std::pair(pass, keywords);
    if (const auto found = programs.find(key); found != programs.end()) {
        return found->second.get();
    }
    // Without this a broken variant would be compiled and logged again on every draw.
    if (failed.contains(key)) {
        return nullptr;
    }

    std::string defines;
    // Each keyword in the key ends with a space, so "FOG LIT " becomes two define lines and the
    // loop stops exactly at the end.
    for (std::size_t at = 0; at < keywords.size();) {
        const std::size_t end = keywords.find(' ', at);
        defines += fmt::format("#define {}\n", std::string_view(keywords).substr(at, end - at));
        at = end + 1;
    }
    const Shader::Pass& source = shader.Passes()[static_cast<std::size_t>(pass)];
    // GLSL ES wants the version directive before anything else, so the defines come after it.
    const std::string common = "#version 300 es\n" + defines;
    const auto vertex = Compile(GL_VERTEX_SHADER, common + "#define VERTEX\nprecision highp float;\n", source.vertex,
                                shader.FileName());
    const auto fragment =
        Compile(GL_FRAGMENT_SHADER, common + "#define FRAGMENT\nprecision highp float;\nprecision highp int;\n",
                source.fragment, shader.FileName());
    std::string problem;
    GLuint linked = 0;
    if (const auto* why = std::get_if<std::string>(&vertex)) {
        problem = *why;
    } else if (const auto* whyFragment = std::get_if<std::string>(&fragment)) {
        problem = *whyFragment;
    } else {
        linked = glCreateProgram();
        glAttachShader(linked, std::get<GLuint>(vertex));
        glAttachShader(linked, std::get<GLuint>(fragment));
        for (const auto& [name, location] : k_attributes) {
            glBindAttribLocation(linked, location, name);
        }
        glLinkProgram(linked);
        GLint ok = GL_FALSE;
        glGetProgramiv(linked, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            problem = fmt::format("{}: does not link: {}", shader.FileName(), Log(linked, true));
            glDeleteProgram(linked);
            linked = 0;
        }
    }
    // A linked program keeps its attached stages alive, so the shader names can go whether linking
    // worked or not. This also frees the stage that compiled when the other did not.
    for (const auto& stage : {vertex, fragment}) {
        if (const auto* id = std::get_if<GLuint>(&stage)) {
            glDeleteShader(*id);
        }
    }
    if (!linked) {
        while (!problem.empty() && (problem.back() == '\n' || problem.back() == ' ')) {
            problem.pop_back();
        }
        Console::Error(fmt::format("Shader {}", problem));
        shader.SetProblem(problem);
        failed.insert(key);
        return nullptr;
    }

    auto program = std::make_unique<Program>();
    program->id.Reset(linked);
    GLint count = 0;
    glGetProgramiv(linked, GL_ACTIVE_UNIFORMS, &count);
    std::array<char, 256> name{};
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(linked, static_cast<GLuint>(i), name.size(), &length, &size, &type, name.data());
        std::string uniform(name.data(), static_cast<std::size_t>(length));
        // GL reports an array as "name[0]"; the bracket is cut so that materials find it under its
        // plain name.
        if (const std::size_t bracket = uniform.find('['); bracket != std::string::npos) {
            uniform.resize(bracket);
        }
        program->uniforms[uniform] = {glGetUniformLocation(linked, uniform.c_str()), type, size};
    }
    // glUniform calls write to the program in use, so it must be current before the sampler units
    // are set.
    Device::UseProgram(linked);
    int unit = 0;
    for (const auto& [uniform, info] : program->uniforms) {
        if (info.type == GL_SAMPLER_2D || info.type == GL_SAMPLER_CUBE) {
            // Sampler arrays take consecutive units.
            std::vector<GLint> units(static_cast<std::size_t>(info.size));
            for (GLint& each : units) {
                // Units are handed out in the map's name order: a sampler, an array of 3 and
                // another sampler take unit 0, units 1 to 3 and unit 4. Only an array's first unit
                // is recorded.
                each = unit++;
            }
            glUniform1iv(info.location, info.size, units.data());
            program->samplerUnits[uniform] = units.front();
        }
    }
    // Taken before the move. The program stays at this address while the map grows, until a new
    // context generation clears it.
    const Program* made = program.get();
    programs.emplace(key, std::move(program));
    return made;
}

} // namespace Axle::Detail
