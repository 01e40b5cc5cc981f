/*
 * Boot components that bring the SDK services up from the toggles of their scene, and one that
 * uses the result. The support Boot creates the core in OnCreate; its OnStart initialises support
 * with the chosen provider, logs in and loads the next scene. The analytics Boot presets its
 * toggles on the first frame; its OnStart creates the core, asks for tracking permission where
 * that is required, and then StartAnalytics turns the toggles into a configuration, initialises
 * the hub and loads the next scene. Analytics then names the user and starts a session if a hub
 * exists.
 */
#include "Testing/TestApp/Boot.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/World.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderDescriptors.h"
#include "Plugins/WexelAnalytics/DataPlatform/SelvrumDataPlatformStrategy.h"
#include "Plugins/WexelAnalytics/Providers/AppsflyerAnalyticsStrategy.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelAnalytics/WexelAnalyticsConfiguration.h"
#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSupport/SupportProvider.h"
#include "Plugins/WexelSupport/WexelSupport.h"
#include "Plugins/WexelSupport/WexelSupportConfiguration.h"

namespace Axle {

AXLE_REGISTER(Boot, Component);
AXLE_REGISTER(WexelPlatform::Boot, Component);
AXLE_REGISTER(WexelPlatform::Analytics::Analytics, Component);

namespace {

const Setting<std::string> k_supportEmail{"testApp.supportEmail", "tester@axlebreak.example",
                                          "The e-mail address that the test application signs in to support with"};

// A toggle that is not assigned counts as off, so a scene may leave out options without breaking
// the code that reads them.
bool IsOn(const Ref<UI::Toggle>& toggle) {
    return toggle && toggle->IsOn();
}

void Preset(const Ref<UI::Toggle>& toggle, bool on) {
    if (toggle) {
        toggle->SetIsOn(on);
    }
}

} // namespace

void Boot::OnCreate() {
    WexelSingleton<WexelCore>::Create();
}

void Boot::UpdateToggles(const std::string& changed) {
    // Any name other than "Editor" is treated as the HelpShift toggle.
    const bool editorChanged = changed == "Editor";
    const Ref<UI::Toggle>& turned = editorChanged ? m_enableEditor : m_enableHelpShift;
    const Ref<UI::Toggle>& other = editorChanged ? m_enableHelpShift : m_enableEditor;
    // Acts only when the changed toggle is now on. With the editor toggle on, switching HelpShift
    // on makes HelpShift the turned one and switches the editor off. Switching a toggle off
    // changes nothing else, so both may be off.
    if (IsOn(turned) && IsOn(other)) {
        other->SetIsOn(false);
    }
}

std::string Boot::ChosenProvider() const {
    // HelpShift needs all three conditions. Should both toggles be on, the editor toggle wins and
    // the default provider is used.
    if (!WexelCore::IsDeviceEditor() && !IsOn(m_enableEditor) && IsOn(m_enableHelpShift)) {
        return std::string(HelpShiftSupportProvider::Name);
    }
    return std::string(DefaultSupportProvider::Name);
}

void Boot::OnStart() {
    WexelSupport& support = *WexelSingleton<WexelSupport>::Get();
    std::shared_ptr<const SupportProvider> provider;
    if (ChosenProvider() == HelpShiftSupportProvider::Name) {
        provider = std::make_shared<HelpShiftSupportProvider>();
    } else {
        provider = std::make_shared<DefaultSupportProvider>();
    }
    // The order matters: support gets its provider before the login uses it, and the scene changes
    // last.
    support.Initialize(SupportConfigurationBuilder()
                           .VerboseLogging(WexelCore::IsDevelopmentBuild())
                           .WithSupportProvider(provider)
                           .Build());
    support.Login("WexelPlatformTestUserId", "MyNameIsWexel", k_supportEmail());
    World::LoadScene(m_nextScene);
}

namespace WexelPlatform {

void Boot::OnFirstFrame() {
    const bool editor = WexelCore::IsDeviceEditor();
    // In the device editor the logger is on and the group below is off; elsewhere it is the other
    // way round. SDP and Crashlytics are on in both. The remote config, ad revenue and store
    // toggles are not touched here and keep their state from the scene.
    Preset(m_enableSDP, true);
    Preset(m_enableLogger, editor);
    Preset(m_enableFirebaseCrashlytics, true);
    for (const Ref<UI::Toggle>& outsideEditor :
         {m_enableAmplitude, m_enableAppsflyerAnalytics, m_enableFirebaseAnalytics, m_enableWexelSupport,
          m_enableAppsflyerAttribution, m_enableAutoAttribution}) {
        Preset(outsideEditor, !editor);
    }
    // Brings the start-attribution button in line with the presets: if the toggle is assigned, the
    // button shows in the editor, where automatic attribution was just switched off, and is hidden
    // elsewhere.
    OnToggleChanged();
}

void Boot::OnToggleChanged() {
    if (m_startAttribution) {
        m_startAttribution->SetActive(!IsOn(m_enableAutoAttribution));
    }
}

void Boot::OnStart() {
    WexelSingleton<WexelCore>::Create();
    const Ref<SceneObject> tracking = SceneObject::Create("AppTracking");
    if (!AppTrackingAuthorization::IsAppTrackingPermissionRequired()) {
        StartAnalytics();
        return;
    }
    Console::Log("apptracking requested");
    tracking->Add<AppTrackingAuthorization>();
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // before use. The status is only logged: analytics starts whatever the user answered.
    const Ref<Boot> self(this);
    AppTrackingAuthorization::RequestAppTrackingAuthorization(
        [self](AppTrackingAuthorization::ATTrackingManagerAuthorizationStatus status) {
            Console::Log("App Tracking status = " + EnumName(status));
            if (self) {
                self->StartAnalytics();
            }
        });
}

void Boot::StartAnalytics() {
    WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
    AnalyticsProviders providers;
    // Each provider is constructed before its toggle is looked at; the toggle only decides whether
    // it joins the list. The calls below therefore also set the order of the providers in the
    // configuration.
    const auto add = [&](const Ref<UI::Toggle>& toggle, auto made) {
        if (IsOn(toggle)) {
            providers.push_back(std::move(made));
        }
    };
    add(m_enableAmplitude, std::make_shared<AmplitudeAnalyticsProvider>());
    add(m_enableAppsflyerAnalytics, std::make_shared<AppsflyerAnalyticsProvider>());
    add(m_enableFirebaseAnalytics, std::make_shared<FirebaseAnalyticsProvider>());
    add(m_enableFirebaseCrashlytics, std::make_shared<FirebaseCrashlyticsProvider>());
    add(m_enableLogger, std::make_shared<EditorAnalyticsProvider>());
    add(m_enableWexelSupport, std::make_shared<WexelSupportAnalyticsProvider>());
    add(m_enableSDP, std::make_shared<SelvrumDataPlatformProvider>());

    AnalyticsConfigurationBuilder builder;
    builder.VerboseLogging(WexelCore::IsDevelopmentBuild())
        .WithAnalyticsProviders(std::move(providers))
        .AutoInitializeAttribution(IsOn(m_enableAutoAttribution))
        .LogAdRevenue(IsOn(m_enableLogAdRev))
        .LogStoreAnalytics(IsOn(m_enableLogStoreAnalytics));
    // Separate from the automatic attribution flag above: with this toggle on and that one off,
    // the provider is configured and InitAttribution starts it by hand.
    if (IsOn(m_enableAppsflyerAttribution)) {
        builder.WithAttributionProvider(std::make_shared<AppsflyerAttributionProvider>());
    }
    // The hub is initialised before the next scene loads, because Analytics::OnCreate there sets
    // the user and starts a session on it.
    hub.Init(builder.Build());
    Owner().SetActive(false);
    World::LoadScene(m_nextScene);
}

void Boot::InitAttribution() {
    WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
    // Attribution is initialised first, then its session starts; the hub must already have been
    // through Init in StartAnalytics.
    hub.InitAttribution();
    hub.StartAttributionSession();
}

namespace Analytics {

void Analytics::OnCreate() {
    Console::Log("Analytics scene awake");
    // Without a hub, as when this scene is opened without the boot scene, only the log line is
    // written. The test also keeps Get from being called with no instance there.
    if (WexelSingleton<WexelAnalytics>::Exists()) {
        WexelAnalytics& hub = *WexelSingleton<WexelAnalytics>::Get();
        hub.SetUserID("WPTestUser");
        hub.StartSession();
    }
}

} // namespace Analytics
} // namespace WexelPlatform
} // namespace Axle
