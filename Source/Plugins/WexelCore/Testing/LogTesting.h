#pragma once

#include "Engine/Scene/Component.h"
#include "Plugins/WexelCore/WexelLog/Interface/LoggingThreshold.h"

#include <memory>
#include <string>

namespace Axle {

class ILoggingProvider;

namespace UI {
class Dropdown;
class Text;
} // namespace UI

/// The logging screen: brings up the hub with the standard-output and the remote provider, shows and hands on the
/// data that every provider attaches, and sends one line of each level to the chosen provider at the chosen
/// threshold (to every provider while none is chosen).
class LogTesting : public Component {
public:
    AXLE_FIELDS(thresholdDropdown, providersDropdown, appVersion, dataVersion, userId, platform, environment, logButton,
                logWarningButton, logErrorButton, logExceptionButton)
    AXLE_METHODS(UpdateThreshold, UpdateProvider, SendLog, SendWarningLog, SendErrorLog, SendExceptionLog)

    void UpdateThreshold();
    void UpdateProvider();
    void SendLog();
    void SendWarningLog();
    void SendErrorLog();
    void SendExceptionLog();

    ILoggingProvider* ChosenProvider() const { return loggingProvider.get(); }
    LoggingThreshold ChosenThreshold() const { return loggingThreshold; }

protected:
    void OnCreate() override;

private:
    void SetData();
    void RefreshUserId();
    void FillDropdowns();

    LoggingThreshold loggingThreshold = LoggingThreshold::Info;
    std::shared_ptr<ILoggingProvider> loggingProvider;
    std::string rapidSevenApiKey;
    Ref<UI::Dropdown> thresholdDropdown;
    Ref<UI::Dropdown> providersDropdown;
    Ref<UI::Text> appVersion;
    Ref<UI::Text> dataVersion;
    Ref<UI::Text> userId;
    Ref<UI::Text> platform;
    Ref<UI::Text> environment;
    /// The four send buttons, bound in content.
    Ref<SceneObject> logButton;
    Ref<SceneObject> logWarningButton;
    Ref<SceneObject> logErrorButton;
    Ref<SceneObject> logExceptionButton;
};

} // namespace Axle
