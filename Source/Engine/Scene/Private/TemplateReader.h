#pragma once

#include "Engine/Scene/Private/TemplateSets.h"
#include "Engine/Scene/SceneObject.h"

#include <functional>

namespace Axle::TemplateReader {

/// The template of an object file or a set with this name; null when there is none.
std::optional<TemplateSource> FindSource(std::string_view name);

/// Builds the template's tree. The callback hears of the root once its objects and components exist and before their
/// fields are read, so that a field may name the template itself. Throws ContentError naming the file and field; the
/// partial tree is gone by then.
Ref<SceneObject> Build(const TemplateSource& source, const std::function<void(Ref<SceneObject>)>& onShaped = {});

} // namespace Axle::TemplateReader
