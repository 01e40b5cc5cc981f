#pragma once

#include "Engine/Scene/SceneObject.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Axle {

/// Copies of object templates named by their path in the app's resources.
namespace PrefabUtils {

/// One copy, named like the template, placed at the parent's origin. Empty for an empty name, and with an error
/// logged for a name with no template.
Ref<SceneObject> InstantiatePrefab(std::string_view prefabName, Ref<SceneObject> parent);

} // namespace PrefabUtils

namespace PoolUtils {

/// `poolSize` inactive copies under the parent, named after the template with their index ("Coin0", "Coin1").
/// Nothing, with an error logged, for an empty name, a size below 1 or a name with no template.
std::optional<std::vector<Ref<SceneObject>>> CreatePool(std::string_view prefabName, int poolSize,
                                                        Ref<SceneObject> parent);

} // namespace PoolUtils
} // namespace Axle
