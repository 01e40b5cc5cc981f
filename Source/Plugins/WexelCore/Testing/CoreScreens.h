#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelCore/Components/CCPAConsent.h"
#include "Testing/TestApp/DebugMessaging.h"

#include <string>

namespace Axle {

class UserDetails;

namespace UI {
class Dropdown;
class InputField;
class Text;
} // namespace UI

namespace WexelPlatform::Testing::Core {

/// Shows the device's App Set ID once the core has it.
class AppTracking : public Component {
public:
    AXLE_FIELDS(m_AppSetIdValueText, m_TrackingAuthorizationStatusText, m_TrackingAuthorizationValueText,
                m_AppTrackingAuthorization)

protected:
    void OnFirstFrame() override;

private:
    Ref<UI::Text> m_AppSetIdValueText;
    /// Authored for the tracking request that this platform never makes.
    Ref<UI::Text> m_TrackingAuthorizationStatusText;
    Ref<UI::Text> m_TrackingAuthorizationValueText;
    Ref<SceneObject> m_AppTrackingAuthorization;
};

/// Sets the user id and the CCPA data-use decision and checks that each was stored, on the result line.
class PlatformSetup : public Component {
public:
    AXLE_FIELDS(m_dataUsageOptions, m_dataUsageDecision, m_userIdInput, m_currentUserId, m_osVersion)
    AXLE_METHODS(OnSetUserId, OnDataUsageDecisionUpdated, OnGooglePlayReview)

    void OnSetUserId();
    void OnDataUsageDecisionUpdated(int decision);
    void OnGooglePlayReview() {}

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void ShowDecision(CCPAConsent::CCPADecision decision);
    void CheckUserId(const std::string& id);
    void Report(const std::string& message, Testing::DebugMessaging::TestResult result);

    Ref<UI::Dropdown> m_dataUsageOptions;
    Ref<UI::Text> m_dataUsageDecision;
    Ref<UI::InputField> m_userIdInput;
    Ref<UI::Text> m_currentUserId;
    Ref<UI::Text> m_osVersion;
    Ref<CCPAConsent> m_ccpaComponent;
    Ref<UserDetails> m_userDetails;
    Testing::DebugMessaging::TestResult m_result = Testing::DebugMessaging::TestResult::Pass;
    std::string m_debugMessage;
};

} // namespace WexelPlatform::Testing::Core
} // namespace Axle
