/*
 * Finds the template from which WexelSingleton builds a service, and gives the service's object
 * its name and its persistence.
 */
#include "Plugins/WexelCore/WexelSingleton.h"

#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle::Detail {

Ref<SceneObject> FindServiceTemplate(const std::string& serviceName) {
    const bool tv = WexelCore::IsDeviceTV();
    const bool development = WexelCore::IsDevelopmentBuild();
    // The order is the priority, and the first template that loads wins. A development build on a
    // TV tries all six names; a release build on a phone tries just "Android" and the bare name.
    const struct {
        std::string_view suffix;
        bool tried;
    } k_suffixes[] = {
        {"DebugAndroidTV", tv && development},
        {"AndroidTV", tv},
        {"DebugAndroid", development},
        {"Android", true},
        {"Debug", development},
        {"", true},
    };
    for (const auto& [suffix, tried] : k_suffixes) {
        if (!tried) {
            continue;
        }
        if (Ref<SceneObject> found = Resources::LoadTemplate(serviceName + std::string(suffix))) {
            return found;
        }
    }
    return {};
}

void KeepServiceObject(Component& service, const std::string& serviceName) {
    SceneObject& object = service.Owner();
    object.SetName(serviceName);
    object.MarkPersistent();
}

} // namespace Axle::Detail
