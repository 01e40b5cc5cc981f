/*
 * Translates between layer names and layer numbers. Find and Name both go through AllNames, which
 * reads the settings document on first use and keeps the result for the World. LayerMask::Of
 * builds its bits from Find.
 */
#include "Engine/Scene/Layers.h"

#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/World.h"

#include <array>

namespace Axle {
namespace {

constexpr std::string_view k_layersDocument = "Settings/Layers";
constexpr std::string_view k_defaultLayer = "Default";

struct Names {
    bool loaded = false;
    std::array<std::string, Layers::k_count> names;
};

WorldLocal<Names> g_names;

std::array<std::string, Layers::k_count> ReadNames() {
    std::array<std::string, Layers::k_count> names;
    // Set first, so layer 0 has its name even without a document or with an empty list. A shorter
    // list leaves the remaining names empty.
    names[0] = k_defaultLayer;
    const Value& document = Resources::LoadDocument(k_layersDocument);
    if (document.IsNull()) {
        return names;
    }
    const Value& list = document["layers"];
    if (!list.IsList() || list.AsList().size() > names.size()) {
        throw SetupError(
            fmt::format("{}.json: layers: expected a list of at most {} names", k_layersDocument, Layers::k_count));
    }
    for (std::size_t i = 0; i < list.AsList().size(); ++i) {
        names[i] = list.AsList()[i].AsText();
    }
    if (names[0] != k_defaultLayer) {
        throw SetupError(fmt::format("{}.json: layers/0: layer 0 is \"{}\"", k_layersDocument, k_defaultLayer));
    }
    return names;
}

const std::array<std::string, Layers::k_count>& AllNames() {
    Names& names = *g_names;
    // Before the World exists there is no content to read, and only "Default" is known until it does.
    if (!names.loaded) {
        names.names = ReadNames();
        // Reached only if ReadNames did not throw; after an error the next call reads the document
        // again.
        names.loaded = World::Exists();
    }
    return names.names;
}

} // namespace

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        if (const std::optional<int> layer = Layers::Find(name)) {
            // Layers 0 and 3 give 1 | 8 = 9.
            mask.bits |= 1u << *layer;
        }
    }
    return mask;
}

namespace Layers {

std::optional<int> Find(std::string_view name) {
    // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
    // of them.
    if (name.empty()) {
        return std::nullopt;
    }
    const auto& names = AllNames();
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? std::nullopt : std::optional(static_cast<int>(found - names.begin()));
}

const std::string& Name(int layer) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string k_none;
    return layer >= 0 && layer < k_count ? AllNames()[static_cast<std::size_t>(layer)] : k_none;
}

} // namespace Layers
} // namespace Axle
