#pragma once

#include "Engine/Scene/Private/ContentFiles.h"

namespace Axle {

/// One file's part of a template: its body as written, and where its parameters come from.
struct TemplateLayer {
    const Value* body;
    std::string file;
    /// The values that the body's parameters take before any given from outside.
    ValueMap parameters;
    /// A file's own top holds the defaults in "params"; elsewhere "params" are values for what it extends.
    bool holdsDefaults;
    /// The keys that lead to the body within its file.
    std::vector<std::string> at = {};
};

/// What a template is made of, laid on its root in order.
struct TemplateSource {
    /// Its path without extension: "UI/Door", or for a template of a set, the set's folder and the key.
    std::string name;
    std::vector<TemplateLayer> layers;

    std::string_view ShortName() const;
};

namespace TemplateSets {

/// The template of a set with this name, or the only one whose name ends in it.
std::optional<TemplateSource> Find(std::string_view name);
/// The templates of the set, those of its inclusions first. Throws ContentError naming the file at fault.
std::vector<TemplateSource> Read(const ContentFiles::File& set);

} // namespace TemplateSets
} // namespace Axle
