#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"

#include <string>

namespace Axle {

namespace UI {
class Text;
}

/// The test application's consent screen: two buttons that only say in the log what a developer asked for.
class Consent : public Component {
public:
    AXLE_FIELDS(m_template)
    AXLE_METHODS(TriggerCmp, ResurfaceCmp)

    void TriggerCmp();
    void ResurfaceCmp();

private:
    /// Authored, not used.
    Ref<SceneObject> m_template;
};

/// One text that prints the live consent state: strategies, age rules, region rules, the region and the mock age
/// answer. Printed when it starts and after each reset.
class WexelConsentDebugPanel : public Component {
public:
    AXLE_FIELDS(m_labels)
    AXLE_METHODS(ResetConsentSettings, ResetMockPlayerData, PrintLabels)

    static std::string Lines();
    void PrintLabels();
    void ResetConsentSettings();
    void ResetMockPlayerData();

protected:
    void OnFirstFrame() override { PrintLabels(); }

private:
    Ref<UI::Text> m_labels;
};

/// The age-range test scene: asks the store's age signals and collects the answers in a console text.
class AgeRangeDebugger : public Component {
public:
    AXLE_FIELDS(m_console)
    AXLE_METHODS(RequestAgeRange, CheckAgeRangeServicesState, ClearConsole)

    void RequestAgeRange();
    void CheckAgeRangeServicesState();
    void ClearConsole();

protected:
    void OnFirstFrame() override;

private:
    void Append(const std::string& line);

    Ref<UI::Text> m_console;
};

namespace WexelPlatform {

/// How a service follows the consent registry: it replays the entries of the SDK's included data processors, then
/// hears each change, and writes one line for each that names one of them.
class TestDPSService : public Component {
public:
    static std::string Line(const std::string& name, PrivacyConsent::ConsentTypes type, bool allow);

protected:
    void OnCreate() override;

private:
    void Handle(const std::string& name, PrivacyConsent::ConsentTypes type, bool allow);

    Ref<PrivacyConsent> m_privacyComponent;
};

} // namespace WexelPlatform
} // namespace Axle
