#include "Engine/Render/Texture.h"
#include "Engine/Scene/Resources.h"
#include "Engine/UI/Graphic.h"

// Adds to the content check a line for each text of a template that shows a character no font can draw, or a
// picture that no texture has.
namespace Axle::UI {
namespace {

/// A partial template holds placeholders; it is checked through the templates that extend it.
bool IsPartial(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return name.substr(slash == std::string_view::npos ? 0 : slash + 1).starts_with('_');
}

/// "U+10FFFD U+E0001", each once, in the order of the text.
std::string CodePoints(std::u32string_view points) {
    std::string listed;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points.substr(0, i).find(points[i]) == std::u32string_view::npos) {
            listed += fmt::format("{}U+{:04X}", listed.empty() ? "" : " ", static_cast<std::uint32_t>(points[i]));
        }
    }
    return listed;
}

std::vector<std::string> TextsWithoutGlyphs() {
    std::vector<std::string> problems;
    for (const std::string& name : Resources::List(".object.json")) {
        if (IsPartial(name)) {
            continue;
        }
        Ref<SceneObject> root;
        try {
            root = Resources::LoadTemplate(name);
        } catch (const SetupError&) {
            continue; // the loader's own check has reported it
        }
        if (!root) {
            continue;
        }
        for (const Ref<Text>& text : root->FindAllInChildren<Text>(Inactive::Include)) {
            if (const std::u32string missing = text->MissingGlyphs(); !missing.empty()) {
                problems.push_back(fmt::format("{}.object.json: {}: no font has {}", name, text->Owner().FullName(),
                                               CodePoints(missing)));
            }
            for (const std::string& picture : text->Pictures()) {
                if (!Resources::Load<Texture>(picture)) {
                    problems.push_back(fmt::format("{}.object.json: {}: no texture \"{}\" for its picture", name,
                                                   text->Owner().FullName(), picture));
                }
            }
        }
    }
    return problems;
}

const ContentCheck k_glyphCheck{&TextsWithoutGlyphs};

} // namespace
} // namespace Axle::UI
