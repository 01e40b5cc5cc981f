/*
 * Keeps a map from listed screen name to either a loaded template or a finished instance, and
 * hands the instances out by name. Creation starts a routine that begins the loads; each result
 * lands in OnScreenLoaded, which stores the entry, and FindScreen later turns a stored template
 * into its instance. The keys are the plain listed names even where an iPhone X variant was
 * loaded, so lookups take the plain name. The press debounce at the end is static and shares
 * nothing with the map.
 */
#include "Code/Game/UI/ScreenCollection.h"

#include "Code/Game/UI/ScreenBase.h"
#include "Code/System/Utils/ResourceManager.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(ScreenCollection, Component);

bool IPhoneXHelpers::IsIPhoneX() {
    return DeviceProfile::IsIPhone() && Display::Width() == 2436 && Display::Height() == 1125;
}

void ScreenCollection::OnCreate() {
    StartRoutine(LoadScreens());
}

void ScreenCollection::OnDestroy() {
    for (auto& [name, def] : m_screens) {
        if (def.m_screen) {
            def.m_screen->Owner().Destroy();
        }
    }
    m_screens.clear();
}

Routine ScreenCollection::LoadScreens() {
    if (m_screenNames.empty()) {
        WexelCore::LogError("The ScreenCollection contains no screen names to load!");
        co_return;
    }
    // Loads overlap: a new one starts each frame without waiting for the one before.
    for (int i = 0; i < static_cast<int>(m_screenNames.size()); ++i) {
        StartRoutine(LoadScreen(i));
        co_await NextFrame();
    }
    // Failed loads count too, since LoadScreen adds one after the callback whatever it was given;
    // a missing template does not hold this loop up.
    while (m_numScreenLoadOperationsCompleted != static_cast<int>(m_screenNames.size())) {
        co_await NextFrame();
    }
    m_screensLoaded = true;
}

Routine ScreenCollection::LoadScreen(int index) {
    const std::string name = TryGetIPhoneXPrefabName(m_screenNames[index]);
    Routine load = ResourceManager::LoadResourceAsync<SceneObject>(
        name, false, [this, index](Ref<SceneObject> prefab) { OnScreenLoaded(index, prefab); });
    co_await load;
    ++m_numScreenLoadOperationsCompleted;
}

void ScreenCollection::OnScreenLoaded(int index, Ref<SceneObject> prefab) {
    const std::string& name = m_screenNames[index];
    if (!prefab) {
        WexelCore::LogError("Screen (" + name + ") failed to load.");
        return;
    }
    // With a value of 2, entries 0 and 1 are made here, and entry 2 onwards keep their template
    // for FindScreen.
    if (index >= m_numScreensToPreInstantiate) {
        m_screens[name] = ScreenDef{.m_screenPrefab = prefab, .m_screen = {}};
        return;
    }
    const Ref<ScreenBase> screen = InstantiateScreen(*prefab, TryGetIPhoneXPrefabName(name));
    if (!screen) {
        WexelCore::LogError("Screen (" + name + ") does not have a ScreenBase derived behaviour at its root.");
        return;
    }
    m_screens[name] = ScreenDef{.m_screenPrefab = {}, .m_screen = screen};
}

Ref<ScreenBase> ScreenCollection::FindScreen(const std::string& name) {
    const auto found = m_screens.find(name);
    if (found == m_screens.end()) {
        return {};
    }
    ScreenDef& def = found->second;
    if (def.m_screen) {
        return def.m_screen;
    }
    if (!def.m_screenPrefab) {
        return {};
    }
    const Ref<ScreenBase> screen = InstantiateScreen(*def.m_screenPrefab, name);
    // On failure the template stays in the entry, so a later call tries again.
    if (!screen) {
        WexelCore::LogError("Screen (" + name + ") does not have a ScreenBase derived behaviour at its root.");
        return {};
    }
    def.m_screen = screen;
    def.m_screenPrefab = {};
    return screen;
}

std::string ScreenCollection::TryGetIPhoneXPrefabName(const std::string& name) const {
    return IPhoneXHelpers::IsIPhoneX() && HasIPhoneXVariant(name) ? name + m_iphoneXPrefabSuffix : name;
}

bool ScreenCollection::HasIPhoneXVariant(const std::string& name) const {
    return std::ranges::find(m_screensThatHaveIPhoneXVariants, name) != m_screensThatHaveIPhoneXVariants.end();
}

Ref<ScreenBase> ScreenCollection::InstantiateScreen(const SceneObject& prefab, const std::string& name) {
    const Ref<ScreenBase> root = prefab.Find<ScreenBase>();
    if (!root) {
        return {};
    }
    // Made inactive, so that nothing of it runs before the manager shows it.
    const Ref<SceneObject> holder = SceneObject::Create("Instantiating", Ref<SceneObject>(Owner()));
    holder->SetActive(false);
    const Ref<SceneObject> copy = prefab.Instantiate(holder);
    copy->SetName(name);
    // Switched off before the move, or it would become active on leaving the inactive holder.
    copy->SetActive(false);
    copy->SetParent(Ref<SceneObject>(Owner()), Keep::LocalPose);
    copy->GetTransform().SetLocalPosition(Vec3(0.0f));
    copy->GetTransform().SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Only after the copy has moved out, as it would otherwise go with its parent.
    holder->DestroyNow();
    return copy->Find<ScreenBase>();
}

bool ScreenCollection::CanPressButton() {
    if (DeviceProfile::IsEditor()) {
        return true;
    }
    // Unscaled, so the wait still runs out while the time scale is 0. A press at 10.0 sets the
    // deadline to 10.25; one at 10.1 is refused without moving it, and one at 10.3 passes.
    const float now = Time::UnscaledNow();
    if (now > *m_nextButtonPress) {
        *m_nextButtonPress = now + k_buttonDebounce;
        return true;
    }
    return false;
}

bool ScreenCollection::CanSwipeSelect() {
    return Time::UnscaledNow() > *m_nextButtonPress;
}

} // namespace Axle
