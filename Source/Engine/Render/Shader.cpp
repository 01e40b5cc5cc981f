/*
 * Reads a shader file of GLSL mixed with directive lines and turns it into passes, each with
 * complete vertex and fragment code, a render state and the uniforms that materials can set.
 * FromSource walks the text once: a directive changes the section or records a setting, and other
 * lines are added to the section's code. A stage is put together from the shared code gathered so
 * far, so shared parts must come first. Malformed input throws a SetupError with file and line. No
 * graphics context is needed until IsSupported or the GPU side is asked for.
 */
#include "Engine/Render/Shader.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Engine/Render/Private/GpuShader.h"

#include <charconv>
#include <regex>

namespace Axle {
namespace {

constexpr std::string_view k_directive = "#";
constexpr int k_transparentQueue = 2500;
constexpr int k_defaultQueue = 2000;

// The words are views into the text, not copies: they must not outlive it, and FromSource works
// out a word's column from its address. Counting \r as a blank lets files with Windows line ends
// parse alike.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        // The last word has no blank after it, so find_first_of gives npos and min brings it back
        // to the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\r", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

[[noreturn]] void Refuse(std::string_view file, int line, std::string_view why) {
    throw SetupError(fmt::format("{}:{}: {}", file, line, why));
}

// Matching is exact, including case. Refuse does not return, so an unknown value ends the parse
// and no value is needed after the loop.
template <class E>
E Choose(std::string_view file, int line, std::string_view value,
         std::initializer_list<std::pair<std::string_view, E>> choices) {
    for (const auto& [name, choice] : choices) {
        if (name == value) {
            return choice;
        }
    }
    Refuse(file, line, fmt::format("unknown state value \"{}\"", value));
}

// Starts from a default PassState, so keys that are not named keep their defaults: "blend=alpha
// zwrite=off" leaves cull and ztest alone. When a key is repeated, the last one holds.
PassState ParseState(std::string_view file, int line, std::string_view text) {
    PassState state;
    for (const std::string_view word : Words(text)) {
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos) {
            Refuse(file, line, fmt::format("\"{}\" is no key=value", word));
        }
        const std::string_view key = word.substr(0, equals);
        const std::string_view value = word.substr(equals + 1);
        if (key == "blend") {
            state.blend = Choose<BlendMode>(file, line, value,
                                            {{"off", BlendMode::Opaque},
                                             {"alpha", BlendMode::Alpha},
                                             {"premultiplied", BlendMode::Premultiplied},
                                             {"add", BlendMode::Additive},
                                             {"multiply", BlendMode::Multiply}});
        } else if (key == "cull") {
            state.cull = Choose<CullMode>(
                file, line, value, {{"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}});
        } else if (key == "zwrite") {
            state.depthWrite = Choose<bool>(file, line, value, {{"on", true}, {"off", false}});
        } else if (key == "ztest") {
            state.depthTest = Choose<DepthTest>(file, line, value,
                                                {{"lequal", DepthTest::LessEqual},
                                                 {"less", DepthTest::Less},
                                                 {"equal", DepthTest::Equal},
                                                 {"always", DepthTest::Always}});
        } else {
            Refuse(file, line, fmt::format("unknown state \"{}\"", key));
        }
    }
    return state;
}

/// Finds "uniform [precision] type name[...];" declarations, so that materials know their properties without a GPU.
void CollectProperties(std::string_view code, std::map<std::string, ShaderProperty, std::less<>>& properties) {
    // Static, so that the expression is compiled once and not for each stage of each pass.
    static const std::regex uniform(
        R"(uniform\s+(?:(?:lowp|mediump|highp)\s+)?(float|vec[234]|mat4|sampler2D|samplerCube)\s+(\w+))");
    // The match iterators point into this string, so it has to live as long as the loop.
    const std::string text(code);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), uniform); match != std::sregex_iterator();
         ++match) {
        const std::string type = (*match)[1];
        // What is left after the cases below is vec2, vec3 and vec4, which all count as vectors:
        // "uniform mediump vec4 u_tint" records u_tint as Vector.
        ShaderProperty kind = ShaderProperty::Vector;
        if (type == "float") {
            kind = ShaderProperty::Float;
        } else if (type == "mat4") {
            kind = ShaderProperty::Matrix;
        } else if (type == "sampler2D") {
            kind = ShaderProperty::Texture;
        } else if (type == "samplerCube") {
            kind = ShaderProperty::Cubemap;
        }
        // emplace keeps the entry that is there, so a uniform declared in several stages or passes
        // has the kind seen first.
        properties.emplace((*match)[2], kind);
    }
}

} // namespace

Shader::Shader() : m_gpu(std::make_unique<Detail::GpuShader>()) {}
// Defaulted here, where GpuShader is a complete type, as unique_ptr needs to delete it.
Shader::~Shader() = default;

namespace {

/// The quoted file name of an "#include" line.
std::string_view IncludedName(std::string_view file, int line, std::string_view rest) {
    const std::size_t open = rest.find('"');
    // Without a first quote npos is passed on, so the one test below catches both a missing
    // opening and a missing closing quote. It also refuses an empty name.
    const std::size_t close = open == std::string_view::npos ? open : rest.find('"', open + 1);
    if (close == std::string_view::npos || close == open + 1) {
        Refuse(file, line, "#include wants a file name in quotes");
    }
    return rest.substr(open + 1, close - open - 1);
}

} // namespace

// Parses in one pass over the lines and answers a shader with at least one pass, each with both
// stages filled; anything else throws.
std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string_view source, std::string fileName,
                                           const IncludeReader& include) {
    auto shader = std::make_shared<Shader>();
    shader->SetName(std::move(name));
    // Errors start with this name. `file` is a view of it, so the member must not change while
    // parsing.
    shader->m_fileName = fileName.empty() ? shader->Name() + ".glsl" : std::move(fileName);
    const std::string_view file = shader->m_fileName;

    // Code is gathered per stage with the line it starts on, so that the driver's line numbers can be mapped back.
    enum class Section { Shared, SharedVertex, SharedFragment, PassShared, Vertex, Fragment };
    Section section = Section::Shared;
    std::string shared = "#line 1\n";
    std::string sharedVertex;
    std::string sharedFragment;
    std::string passShared;
    Pass* pass = nullptr;
    // A stage that a pass leaves out is the shared code of that stage alone.
    const auto finishPass = [&] {
        // Stages are filled only when the pass is over, since until then a #vertex or #fragment
        // line may still come. A bare #pass thus gets both stages if both kinds of #shared code
        // exist.
        if (pass && pass->vertex.empty() && !sharedVertex.empty()) {
            pass->vertex = shared + passShared + sharedVertex;
        }
        if (pass && pass->fragment.empty() && !sharedFragment.empty()) {
            pass->fragment = shared + passShared + sharedFragment;
        }
    };
    int lineNumber = 0;
    std::size_t at = 0;
    // The test is <= so that an empty source still gives one line. `at` ends up one past the size,
    // which stops the loop.
    while (at <= source.size()) {
        const std::size_t end = std::min(source.find('\n', at), source.size());
        const std::string_view line = source.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        const std::string_view first = words.empty() ? std::string_view() : words.front();
        // The rest of the line from the second word on, with its spacing kept: for "#tags
        // Queue=2450 A=b" it is "Queue=2450 A=b".
        const std::string_view rest = words.size() > 1
                                          ? line.substr(static_cast<std::size_t>(words[1].data() - line.data()))
                                          : std::string_view();
        if (first == "#tags") {
            for (const std::string_view word : Words(rest)) {
                const std::size_t equals = word.find('=');
                if (equals == std::string_view::npos) {
                    Refuse(file, lineNumber, fmt::format("the tag \"{}\" is no key=value", word));
                }
                shader->m_tags.emplace(word.substr(0, equals), word.substr(equals + 1));
            }
            continue;
        }
        if (first == "#keywords") {
            for (const std::string_view word : Words(rest)) {
                shader->m_keywords.emplace_back(word);
            }
            continue;
        }
        if (first == "#shared") {
            // Stages copy the shared code when they begin, so shared code that came later would be
            // missing from the passes already started.
            if (pass) {
                Refuse(file, lineNumber, "#shared after a #pass");
            }
            if (words.size() != 2 || (words[1] != "vertex" && words[1] != "fragment")) {
                Refuse(file, lineNumber, "#shared wants \"vertex\" or \"fragment\"");
            }
            const bool vertex = words[1] == "vertex";
            section = vertex ? Section::SharedVertex : Section::SharedFragment;
            (vertex ? sharedVertex : sharedFragment) += fmt::format("#line {}\n", lineNumber + 1);
            continue;
        }
        if (first == "#pass") {
            // The last pass has to be finished before `pass` and passShared are replaced, as it is
            // completed from both.
            finishPass();
            // Growing the vector may move the passes, so the old pointer must not be used after
            // this.
            pass = &shader->m_passes.emplace_back();
            section = Section::PassShared;
            passShared = fmt::format("#line {}\n", lineNumber + 1);
            continue;
        }
        if (first == "#state") {
            if (!pass) {
                Refuse(file, lineNumber, "#state before any #pass");
            }
            // Replaces the whole state: a second #state line in a pass does not add to the first
            // but starts again from the defaults.
            pass->state = ParseState(file, lineNumber, rest);
            continue;
        }
        if (first == "#vertex" || first == "#fragment") {
            // A simple file may leave out #pass: its first #vertex or #fragment opens the pass.
            if (!pass) {
                pass = &shader->m_passes.emplace_back();
                passShared.clear();
            }
            const bool vertex = first == "#vertex";
            std::string& code = vertex ? pass->vertex : pass->fragment;
            // An opened stage holds at least its #line text, so code that is not empty means the
            // directive was seen before, even if nothing followed it.
            if (!code.empty()) {
                Refuse(file, lineNumber, fmt::format("a second {} in one pass", first));
            }
            // The order matters, as GLSL needs names declared before use: code for all passes,
            // then for this pass, then for this kind of stage, then the stage's own lines.
            code = shared + passShared + (vertex ? sharedVertex : sharedFragment) +
                   fmt::format("#line {}\n", lineNumber + 1);
            (vertex ? pass->vertexLine : pass->fragmentLine) = lineNumber + 1;
            section = vertex ? Section::Vertex : Section::Fragment;
            continue;
        }
        // Whatever is no directive of this format goes on as code, including GLSL's own #define
        // and #if.
        std::string text = std::string(line) + "\n";
        if (first == "#include") {
            const std::string_view included = IncludedName(file, lineNumber, rest);
            // Without a reader every #include is refused. The text that comes back is added as it
            // is; directives inside it are not acted on here.
            const std::optional<std::string> code = include ? include(included) : std::nullopt;
            if (!code) {
                Refuse(file, lineNumber, fmt::format("cannot include \"{}\"", included));
            }
            // The included lines count from 1; the file's own resume where they left off.
            text = fmt::format("#line 1\n{}\n#line {}\n", *code, lineNumber + 1);
        }
        switch (section) {
        case Section::Shared: shared += text; break;
        case Section::SharedVertex: sharedVertex += text; break;
        case Section::SharedFragment: sharedFragment += text; break;
        case Section::PassShared: passShared += text; break;
        case Section::Vertex: pass->vertex += text; break;
        case Section::Fragment: pass->fragment += text; break;
        }
    }
    finishPass();
    // Shared code alone makes no pass, so a file with only #shared sections is refused too.
    if (shader->m_passes.empty()) {
        Refuse(file, 1, "no #vertex and #fragment code");
    }
    for (std::size_t i = 0; i < shader->m_passes.size(); ++i) {
        const Pass& each = shader->m_passes[i];
        // A stage is empty here only if the pass never opened it and there was no #shared code of
        // its kind to fill it.
        if (each.vertex.empty() || each.fragment.empty()) {
            Refuse(file, lineNumber,
                   fmt::format("pass {} lacks its {} code", i, each.vertex.empty() ? "#vertex" : "#fragment"));
        }
        // The search runs over the assembled code, so uniforms from shared and included text are
        // found as well.
        CollectProperties(each.vertex, shader->m_properties);
        CollectProperties(each.fragment, shader->m_properties);
    }
    return shader;
}

// The folder is captured by value, so the reader may outlive the path it was made from.
Shader::IncludeReader Shader::IncludesBeside(const std::filesystem::path& shaderFile) {
    return [folder = shaderFile.parent_path()](std::string_view name) -> std::optional<std::string> {
        const Path relative = Path(std::string(name)).lexically_normal();
        // Normalising first folds inner steps: "a/../b.glsl" becomes "b.glsl" and is accepted,
        // while "a/../../b.glsl" becomes "../b.glsl" and is refused. The test for an empty path
        // must come before begin() is read.
        if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
            return std::nullopt;
        }
        return Files::ReadText(folder / relative);
    };
}

// An unreadable file gives null, but one that can be read and is malformed throws from FromSource.
// With no name given, "Water.glsl" is called "Water".
std::shared_ptr<Shader> Shader::FromFile(const std::filesystem::path& file, std::string name) {
    const std::optional<std::string> source = Files::ReadText(file);
    if (!source) {
        return nullptr;
    }
    return FromSource(name.empty() ? file.stem().string() : std::move(name), *source, file.filename().string(),
                      IncludesBeside(file));
}

// False also means that there is no graphics context yet, so it does not by itself show that the
// code is bad. Passes are tried with no extras, and the first that fails decides.
bool Shader::IsSupported() const {
    if (!Gl::IsReady()) {
        return false;
    }
    for (int pass = 0; pass < PassCount(); ++pass) {
        if (!m_gpu->Get(*this, pass, {}, {})) {
            return false;
        }
    }
    return true;
}

// The view points into the shader's own tags. A missing tag and one written as "key=" both answer
// an empty view.
std::string_view Shader::Tag(std::string_view key) const {
    const auto found = m_tags.find(key);
    return found == m_tags.end() ? std::string_view() : std::string_view(found->second);
}

// "Transparent" gives 3000 and a number gives itself, so "2450" is 2450. from_chars leaves the
// value alone when it finds no number, so other words, like a missing tag, give 2000.
int Shader::RenderQueue() const {
    const std::string_view queue = Tag("Queue");
    int value = k_defaultQueue;
    if (queue == "Transparent") {
        return k_transparentQueue + 500;
    }
    if (!queue.empty()) {
        std::from_chars(queue.data(), queue.data() + queue.size(), value);
    }
    return value;
}

// Const, yet it hands out a mutable object, since unique_ptr does not pass constness on to what it
// points to.
Detail::GpuShader& Shader::Gpu() const {
    return *m_gpu;
}

} // namespace Axle
