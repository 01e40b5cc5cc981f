#include "Engine/Scene/Private/TemplateSets.h"

#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Private/ContentError.h"
#include "Engine/Scene/Private/Parameters.h"

#include <map>

namespace Axle {
namespace {

constexpr std::array<std::string_view, 3> k_setKeys{"include", "params", "templates"};

struct SetIndex {
    std::optional<std::uint64_t> generation;
    std::map<std::string, TemplateSource, std::less<>> templates;
};

WorldLocal<SetIndex> g_setIndex;

using LayersByKey = std::vector<std::pair<std::string, std::vector<TemplateLayer>>>;

void AddLayer(LayersByKey& all, const std::string& key, TemplateLayer layer) {
    const auto same = std::ranges::find(all, key, &LayersByKey::value_type::first);
    if (same == all.end()) {
        all.emplace_back(key, std::vector{std::move(layer)});
    } else {
        same->second.push_back(std::move(layer));
    }
}

void ReadInto(LayersByKey& all, const ContentFiles::File& set, const ValueMap& given, std::vector<std::string>& chain);

void Include(LayersByKey& all, const Value& names, const ValueMap& parameters, std::vector<std::string>& chain) {
    for (std::size_t i = 0; i < names.AsList().size(); ++i) {
        Detail::At(std::to_string(i), [&] {
            const std::string& name = names.AsList()[i].AsText();
            const std::optional<ContentFiles::File> included = ContentFiles::Find(name, ContentFiles::k_setKind);
            if (!included) {
                throw ContentError(fmt::format("there is no set \"{}\"", name));
            }
            if (std::ranges::find(chain, included->name) != chain.end()) {
                throw ContentError(fmt::format("\"{}\" includes itself", name));
            }
            ReadInto(all, *included, parameters, chain);
        });
    }
}

void ReadInto(LayersByKey& all, const ContentFiles::File& set, const ValueMap& given, std::vector<std::string>& chain) {
    const Value& document = ContentFiles::ReadAuthored(set);
    chain.push_back(set.name);
    Detail::InFile(set.label, [&] {
        for (const auto& [key, value] : document.AsMap()) {
            if (!(std::ranges::find(k_setKeys, key) != k_setKeys.end())) {
                throw ContentError("a set has only include, params and templates", {key});
            }
        }
        const Value& defaults = document["params"];
        const ValueMap parameters =
            defaults.IsNull() ? given
                              : Detail::At("params", [&] { return Parameters::Combine(defaults.AsMap(), given); });
        if (const Value& included = document["include"]; !included.IsNull()) {
            Detail::At("include", [&] { Include(all, included, parameters, chain); });
        }
        if (const Value& templates = document["templates"]; !templates.IsNull()) {
            Detail::At("templates", [&] {
                for (const auto& [key, body] : templates.AsMap()) {
                    const std::string name = Detail::At(key, [&] { return Parameters::Splice(key, parameters); });
                    AddLayer(all, name, {&body, set.label, parameters, false, {"templates", key}});
                }
            });
        }
    });
    chain.pop_back();
}

std::string FolderOf(const ContentFiles::File& file) {
    const std::size_t slash = file.name.rfind('/');
    return slash == std::string::npos ? std::string() : file.name.substr(0, slash + 1);
}

SetIndex& Index() {
    SetIndex& index = *g_setIndex;
    if (index.generation != ContentFiles::Generation()) {
        index.generation = ContentFiles::Generation();
        index.templates.clear();
        for (const ContentFiles::File& set : ContentFiles::All(ContentFiles::k_setKind)) {
            if (set.IsPartial()) {
                continue;
            }
            try {
                for (TemplateSource& source : TemplateSets::Read(set)) {
                    index.templates.try_emplace(source.name, std::move(source));
                }
            } catch (const std::exception&) {
                // A damaged set offers no templates; the content check reports it.
            }
        }
    }
    return index;
}

bool EndsWithName(std::string_view full, std::string_view name) {
    return full.size() > name.size() && full.ends_with(name) && full[full.size() - name.size() - 1] == '/';
}

} // namespace

std::string_view TemplateSource::ShortName() const {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
}

namespace TemplateSets {

std::optional<TemplateSource> Find(std::string_view name) {
    const auto& templates = Index().templates;
    if (const auto exact = templates.find(name); exact != templates.end()) {
        return exact->second;
    }
    const TemplateSource* found = nullptr;
    for (const auto& [full, source] : templates) {
        if (EndsWithName(full, name)) {
            if (found) {
                throw SetupError(fmt::format("\"{}\" names both {} and {}", name, found->name, full));
            }
            found = &source;
        }
    }
    return found ? std::optional(*found) : std::nullopt;
}

std::vector<TemplateSource> Read(const ContentFiles::File& set) {
    LayersByKey all;
    std::vector<std::string> chain;
    ReadInto(all, set, {}, chain);
    std::vector<TemplateSource> sources;
    for (auto& [key, layers] : all) {
        sources.push_back({FolderOf(set) + key, std::move(layers)});
    }
    return sources;
}

} // namespace TemplateSets
} // namespace Axle
