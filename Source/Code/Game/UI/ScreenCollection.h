#pragma once

#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace Axle {

class ScreenBase;

/// Loads the screen templates of its list in the background, one new load a frame, makes each screen on first use
/// (the first few at once) and keeps it for as long as it lives. It also owns the one button debounce of the game.
class ScreenCollection : public Component {
public:
    AXLE_FIELDS(m_iphoneXPrefabSuffix, m_screenNames, m_screensThatHaveIPhoneXVariants, m_numScreensToPreInstantiate)

    /// Seconds of unscaled time during which a second press is ignored.
    static constexpr float k_buttonDebounce = 0.25f;

    struct ScreenDef {
        /// The loaded template until the screen is made.
        Ref<SceneObject> m_screenPrefab;
        Ref<ScreenBase> m_screen;
    };

    bool AreScreensLoaded() const { return m_screensLoaded; }
    bool HasScreen(const std::string& name) const { return m_screens.contains(name); }
    /// Makes the screen on first use; empty for a name that is not listed or whose template has no screen.
    Ref<ScreenBase> FindScreen(const std::string& name);
    /// The name of the variant template on an iPhone X-shaped screen, else the name.
    std::string TryGetIPhoneXPrefabName(const std::string& name) const;
    bool HasIPhoneXVariant(const std::string& name) const;
    /// An inactive copy under this collection, at its origin; empty without a screen at its root.
    Ref<ScreenBase> InstantiateScreen(const SceneObject& prefab, const std::string& name);

    /// True at most once every quarter second of unscaled time, for all buttons together.
    static bool CanPressButton();
    /// Whether a press would be taken now; it does not start the wait.
    static bool CanSwipeSelect();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine LoadScreens();
    Routine LoadScreen(int index);
    void OnScreenLoaded(int index, Ref<SceneObject> prefab);

    std::string m_iphoneXPrefabSuffix = "IPhoneX";
    std::vector<std::string> m_screenNames;
    std::vector<std::string> m_screensThatHaveIPhoneXVariants;
    int m_numScreensToPreInstantiate = 0;
    std::map<std::string, ScreenDef> m_screens;
    bool m_screensLoaded = false;
    int m_numScreenLoadOperationsCompleted = 0;

    inline static WorldLocal<float> m_nextButtonPress{0.0f};
};

/// True on an iPhone X in landscape; never on this platform's other devices.
namespace IPhoneXHelpers {
bool IsIPhoneX();
}

} // namespace Axle
