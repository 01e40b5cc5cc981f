#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelAnalytics/DataPlatform/SDPEvents.h"

#include <string>
#include <vector>

namespace Axle {

namespace UI {
class Dropdown;
class InputField;
class Text;
class Toggle;
} // namespace UI

/// The analytics screen's tabs: each shows its own panel and hides the one shown before.
class AnalyticScreenHeader : public Component {
public:
    AXLE_FIELDS(m_analyticButton, m_attributionButton, m_crashReportingButton, m_remoteConfigButton, m_utilitiesButton,
                m_dataPlatformButton)
    AXLE_METHODS(ShowPanel)

    /// By the tab's name: "Analytics", "Attribution", "CrashReporting", "RemoteConfig", "Utilities", "DataPlatform".
    void ShowPanel(const std::string& tab);

protected:
    void OnFirstFrame() override;

private:
    Ref<SceneObject> m_analyticButton;
    Ref<SceneObject> m_attributionButton;
    Ref<SceneObject> m_crashReportingButton;
    Ref<SceneObject> m_remoteConfigButton;
    Ref<SceneObject> m_utilitiesButton;
    Ref<SceneObject> m_dataPlatformButton;
    Ref<SceneObject> m_active;
};

namespace WexelPlatform::Testing::Analytics {

/// Events and user properties, sent to the providers whose buttons are on.
class LogUserProperty : public Component {
public:
    AXLE_FIELDS(m_eventName, m_eventPropertyKey, m_eventPropertyValue, m_isValueObject, m_logUserPropertyButton,
                m_userId, m_userPropertyKey, m_userPropertyValue, m_providerButton, m_providersRoot)
    AXLE_METHODS(OnLogEvent, SendTestAnalyticsEvent, LogUserProperties, SetUserId, TestSDPLoginEvent,
                 TestSDPLoginEventWithCustomParams, ToggleProvider)

    void OnLogEvent();
    void SendTestAnalyticsEvent();
    void LogUserProperties();
    void SetUserId();
    void TestSDPLoginEvent();
    void TestSDPLoginEventWithCustomParams();
    /// The button of that provider name: off when on, on when off.
    void ToggleProvider(const std::string& name);

    /// The hub's mask for the providers whose buttons are on: their descriptor names.
    std::vector<std::string> Mask() const;
    const std::vector<std::string>& ActiveProviders() const { return m_activeProviders; }

protected:
    void OnFirstFrame() override;

private:
    void SendWithProperties(const std::string& eventName, const std::vector<std::string>& properties);

    Ref<UI::InputField> m_eventName;
    Ref<UI::InputField> m_eventPropertyKey;
    Ref<UI::InputField> m_eventPropertyValue;
    Ref<UI::Toggle> m_isValueObject;
    Ref<SceneObject> m_logUserPropertyButton;
    Ref<UI::InputField> m_userId;
    Ref<UI::InputField> m_userPropertyKey;
    Ref<UI::InputField> m_userPropertyValue;
    Ref<SceneObject> m_providerButton;
    Ref<SceneObject> m_providersRoot;
    std::vector<std::string> m_activeProviders;
};

/// The attribution provider's conversion and app-open data, at once when it came already, else when it comes.
class Attribution : public Component {
public:
    AXLE_FIELDS(m_attributionData, m_conversionData)

    static std::string Describe(std::string_view heading, bool success, const ValueMap& data);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnConversion(bool success, const ValueMap& data);
    void OnAppOpen(bool success, const ValueMap& data);

    Ref<UI::Text> m_attributionData;
    Ref<UI::Text> m_conversionData;
};

/// Failures for the crash reporter to record, each announced to it first.
class Crashlytics : public Component {
public:
    AXLE_FIELDS(m_unassigned)
    AXLE_METHODS(InvalidOperationException, ThreadException, ThrowNonFatalException, NullReferenceException,
                 AccessViolation)

    void InvalidOperationException();
    void ThreadException();
    void ThrowNonFatalException();
    void NullReferenceException();
    void AccessViolation();

private:
    Ref<SceneObject> m_unassigned;
};

/// Reads one remote attribute of a chosen type with a default.
class RemoteConfig : public Component {
public:
    AXLE_FIELDS(m_parameterName, m_defaultValue, m_parameterType, m_output)
    AXLE_METHODS(GetAndLogAttribute)

    void GetAndLogAttribute();

private:
    Ref<UI::InputField> m_parameterName;
    Ref<UI::InputField> m_defaultValue;
    Ref<UI::Dropdown> m_parameterType;
    Ref<UI::Text> m_output;
};

/// The data platform's four event records, built from the panel's values.
class SDP : public Component {
public:
    AXLE_FIELDS(m_mainLevel, m_secondaryLevel, m_currency1Amount, m_currency2Amount, m_gameLanguageId, m_deviceId,
                m_deviceDesc, m_osVersion, m_isNotificationOn, m_ageRange, m_progressType, m_categoryId,
                m_subCategoryId, m_keyId, m_keyName)
    AXLE_METHODS(SendRegisterEvent, SendLoginEvent, SendDisconnectEvent, SendProgressFinishedEvent)

    void SendRegisterEvent();
    void SendLoginEvent();
    void SendDisconnectEvent();
    void SendProgressFinishedEvent();

private:
    SDPBaseValues Base() const;

    int m_mainLevel = 1;
    int m_secondaryLevel = 0;
    std::int64_t m_currency1Amount = 1000;
    std::int64_t m_currency2Amount = 500;
    std::string m_gameLanguageId = "en";
    std::string m_deviceId = "test_device_123";
    std::string m_deviceDesc = "Test Device";
    std::string m_osVersion = "Test OS 1.0";
    bool m_isNotificationOn = true;
    std::string m_ageRange = "18-25";
    SDPProgressFinishedEvent::SDPProgressType m_progressType = SDPProgressFinishedEvent::SDPProgressType::Finish;
    SDPProgressFinishedEvent::SDPProgressCategoryID m_categoryId =
        SDPProgressFinishedEvent::SDPProgressCategoryID::Tutorial;
    SDPProgressFinishedEvent::SDPProgressCategorySubtypeID m_subCategoryId =
        SDPProgressFinishedEvent::SDPProgressCategorySubtypeID::None;
    std::string m_keyId;
    std::string m_keyName;
};

/// Marks the events panel; the sending is LogUserProperty's.
class LogAnalyticsEvent : public Component {};

} // namespace WexelPlatform::Testing::Analytics

/// The analytics utility values, one "label: value" line each, sorted by label.
class UtilitiesTest : public Component {
public:
    AXLE_FIELDS(m_utilsText)

    static std::string Lines();

protected:
    void OnEnable() override;

private:
    Ref<UI::Text> m_utilsText;
};

} // namespace Axle
