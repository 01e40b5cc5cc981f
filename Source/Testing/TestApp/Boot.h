#pragma once

#include "Engine/Scene/Component.h"

#include <string>

namespace Axle::UI {
class Toggle;
}

namespace Axle {

/// The support boot scene: brings up the SDK core and the support service with the provider that its two exclusive
/// toggles choose, signs in a test user and loads the next scene.
class Boot : public Component {
public:
    AXLE_FIELDS(m_enableHelpShift, m_enableEditor, m_nextScene)
    AXLE_METHODS(OnStart, UpdateToggles)

    /// The provider's name: the first toggle that is on, walked editor first; the default one without any, and
    /// always inside the editor.
    std::string ChosenProvider() const;
    void OnStart();
    /// Bound to each toggle with its name ("Editor" or "HelpShift"): switching one on switches the other off.
    void UpdateToggles(const std::string& changed);

protected:
    void OnCreate() override;

private:
    Ref<UI::Toggle> m_enableHelpShift;
    Ref<UI::Toggle> m_enableEditor;
    std::string m_nextScene = "WexelPlatform";
};

namespace WexelPlatform {

/// The analytics boot scene: its toggles choose the analytics providers and options; Start brings up the hub with
/// them and loads the test application's main scene.
class Boot : public Component {
public:
    AXLE_FIELDS(m_enableAppsflyerAnalytics, m_enableAmplitude, m_enableFirebaseAnalytics, m_enableFirebaseCrashlytics,
                m_enableLogger, m_enableWexelSupport, m_enableSDP, m_enableFirebaseRemoteConfig,
                m_enableAppsflyerAttribution, m_enableAutoAttribution, m_enableLogStoreAnalytics, m_enableLogAdRev,
                m_startAttribution, m_nextScene)
    AXLE_METHODS(OnStart, InitAttribution, OnToggleChanged)

    void OnStart();
    /// Starts the attribution provider that automatic attribution left waiting.
    void InitAttribution();
    /// The start-attribution button shows only while automatic attribution is off.
    void OnToggleChanged();

protected:
    void OnFirstFrame() override;

private:
    void StartAnalytics();

    Ref<UI::Toggle> m_enableAppsflyerAnalytics;
    Ref<UI::Toggle> m_enableAmplitude;
    Ref<UI::Toggle> m_enableFirebaseAnalytics;
    Ref<UI::Toggle> m_enableFirebaseCrashlytics;
    Ref<UI::Toggle> m_enableLogger;
    Ref<UI::Toggle> m_enableWexelSupport;
    Ref<UI::Toggle> m_enableSDP;
    /// Shown, but remote values come with the app analytics provider.
    Ref<UI::Toggle> m_enableFirebaseRemoteConfig;
    Ref<UI::Toggle> m_enableAppsflyerAttribution;
    Ref<UI::Toggle> m_enableAutoAttribution;
    Ref<UI::Toggle> m_enableLogStoreAnalytics;
    Ref<UI::Toggle> m_enableLogAdRev;
    Ref<SceneObject> m_startAttribution;
    std::string m_nextScene = "WexelPlatform";
};

namespace Analytics {

/// On the main scene: names the test user to analytics and starts a session.
class Analytics : public Component {
protected:
    void OnCreate() override;
};

} // namespace Analytics
} // namespace WexelPlatform
} // namespace Axle
