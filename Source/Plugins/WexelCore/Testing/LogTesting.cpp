/*
 * Runs a screen that sends test lines through the shared WexelLog hub. OnCreate enables two
 * providers, hands the hub its descriptive data and then fills the dropdowns from the enumeration
 * and the hub's provider list. Picking an entry leads to UpdateProvider, which remembers the
 * provider and gives it the current threshold. The send methods pass that remembered provider to
 * the hub, or null while there is none.
 */
#include "Plugins/WexelCore/Testing/LogTesting.h"

#include "Engine/Base/Names.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/Components/UserDetails.h"
#include "Plugins/WexelCore/WexelLog/Strategies/RapidSevenStrategy.h"
#include "Plugins/WexelCore/WexelLog/Strategies/StandardOutputStrategy.h"
#include "Plugins/WexelCore/WexelLog/WexelLog.h"

#include <stdexcept>

namespace Axle {

AXLE_REGISTER(LogTesting, Component);

namespace {

const Setting<std::string> k_remoteLogToken{"testApp.logToken", "",
                                            "The test application's ingestion token for the remote log provider; "
                                            "empty keeps the provider's own",
                                            Secrecy::Hidden};

// An unassigned label is skipped, so the screen also works with only some of its texts bound.
void Show(const Ref<UI::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

WexelLog& Hub() {
    return *WexelSingleton<WexelLog>::Get();
}

} // namespace

void LogTesting::OnCreate() {
    Owner().Add<UserDetails>();
    rapidSevenApiKey = k_remoteLogToken();
    // Both providers must be enabled before FillDropdowns, which builds its list from the hub's
    // providers at that moment.
    Hub().EnableProvider(std::make_shared<StandardOutputStrategy>(), LoggingThreshold::Recommended);
    Hub().EnableProvider(std::make_shared<RapidSevenStrategy>(), Hub().GetGlobalLoggingThreshold(), rapidSevenApiKey);
    // The data first: the dropdowns are still empty then, so no provider is chosen until the developer picks one.
    SetData();
    FillDropdowns();
}

void LogTesting::SetData() {
    Show(appVersion, Application::Version());
    Show(dataVersion, "v1.0");
    Show(environment, "Development");
    Show(platform, EnumName(DeviceProfile::Platform()));
    RefreshUserId();
    // On the call from OnCreate the list is still empty, so loggingThreshold keeps its initial
    // Info.
    if (thresholdDropdown && !thresholdDropdown->Options().empty()) {
        loggingThreshold = static_cast<LoggingThreshold>(thresholdDropdown->Value());
    }
    WexelLog& hub = Hub();
    hub.SetAppVersion(Application::Version());
    hub.SetDataVersion("v1.0");
    hub.SetPlatform(EnumName(DeviceProfile::Platform()));
    hub.SetServerEnvironment("Development");
    hub.SetAdditionalData();
    UpdateProvider();
}

void LogTesting::RefreshUserId() {
    // The hub receives an id only when one exists; otherwise just the label changes and the hub's
    // own value stays untouched.
    if (UserDetails::HasUserId()) {
        Show(userId, *UserDetails::UserId());
        Hub().SetUserId(*UserDetails::UserId());
    } else {
        Show(userId, "Not Set");
    }
}

void LogTesting::FillDropdowns() {
    if (thresholdDropdown) {
        std::vector<std::string> names;
        // The selected index is later cast back to LoggingThreshold, so this order must match the
        // enumerator values, counted from 0 without gaps.
        for (const auto& [value, name] : EnumEntries<LoggingThreshold>()) {
            names.push_back(name);
        }
        thresholdDropdown->SetOptions(std::move(names));
    }
    if (providersDropdown) {
        std::vector<std::string> names;
        // The names offered are the hub's own keys, and UpdateProvider finds the provider again by
        // comparing them. A changed name here would match nothing.
        for (const auto& [name, provider] : Hub().Providers()) {
            names.push_back(name);
        }
        providersDropdown->SetOptions(std::move(names));
    }
}

void LogTesting::UpdateThreshold() {
    if (thresholdDropdown && !thresholdDropdown->Options().empty()) {
        loggingThreshold = static_cast<LoggingThreshold>(thresholdDropdown->Value());
    }
    // The new threshold reaches only the provider selected now; one picked earlier keeps the
    // threshold it was last given. With no provider to select, the value is just remembered for
    // the next pick.
    UpdateProvider();
}

void LogTesting::UpdateProvider() {
    // An empty list has no selected entry to match.
    if (!providersDropdown || providersDropdown->Options().empty()) {
        return;
    }
    // at() throws std::out_of_range if the dropdown's value lies outside its list; the check above
    // rules out only the empty list.
    const std::string& chosen = providersDropdown->Options().at(static_cast<std::size_t>(providersDropdown->Value()));
    for (const auto& [name, provider] : Hub().Providers()) {
        if (name == chosen) {
            // Keeping the shared pointer holds the provider alive between picks. If no name
            // matches, the loop ends without reaching this line and the earlier choice stays in
            // force.
            loggingProvider = provider;
            Hub().UpdateProviderLoggingThreshold(provider.get(), loggingThreshold);
            return;
        }
    }
}

void LogTesting::SendLog() {
    // The last argument is null until UpdateProvider has found a match.
    Hub().Log("WexelLog Test App - Log: ", "This is a test log sent from the test app", loggingProvider.get());
}

void LogTesting::SendWarningLog() {
    Hub().LogWarning("WexelLog Test App - Log Warning: ", "This is a test log warning sent from the test app",
                     loggingProvider.get());
}

void LogTesting::SendErrorLog() {
    Hub().LogError("WexelLog Test App - Log Error: ", "This is a test log error sent from the test app",
                   loggingProvider.get());
}

void LogTesting::SendExceptionLog() {
    // The exception is built but not thrown: the hub takes the object itself, and the whole
    // message travels in what(), with no separate title as in the other three methods.
    const std::runtime_error error(
        "WexelLog Test App - Log Exception: This is a test log Exception sent from the test app");
    Hub().LogException(error, loggingProvider.get());
}

} // namespace Axle
