/*
 * Backs a test screen for the analytics hub: buttons and input fields drive calls into it, and
 * results come back as on-screen text or console lines. One component switches the tab panels; the
 * rest send events, show attribution data, raise failures, read remote values or list device
 * values. The event panel keeps a list of switched-on provider names, which Mask turns into the
 * filter passed along with its events and user properties. Unset scene references are mostly
 * tolerated, so a partly wired panel still works. The hub is a singleton that must exist before
 * Hub is called.
 */
#include "Plugins/WexelAnalytics/Testing/AnalyticsScreens.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/NumberText.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Platform/CrashReports/CrashReports.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelAnalytics/AnalyticsProviderNames.h"
#include "Plugins/WexelAnalytics/AnalyticsUtils.h"
#include "Plugins/WexelAnalytics/IAnalyticsProvider.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/chrono.h>

#include <stdexcept>
#include <thread>

namespace Axle {

AXLE_REGISTER(AnalyticScreenHeader, Component);
AXLE_REGISTER(UtilitiesTest, Component);

namespace WexelPlatform::Testing::Analytics {
AXLE_REGISTER(LogUserProperty, Component);
AXLE_REGISTER(Attribution, Component);
AXLE_REGISTER(Crashlytics, Component);
AXLE_REGISTER(RemoteConfig, Component);
AXLE_REGISTER(SDP, Component);
AXLE_REGISTER(LogAnalyticsEvent, Component);
} // namespace WexelPlatform::Testing::Analytics

namespace {

// Label colours of the provider buttons: green while the provider is in the send list, red once it
// is toggled off.
constexpr Colour k_on{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Colour k_off{1.0f, 0.0f, 0.0f, 1.0f};

// The descriptors that Mask can produce. A provider whose descriptor is absent here never enters
// the mask, even with its button on.
constexpr std::string_view k_descriptorNames[] = {
    AnalyticsProviderNames::k_amplitude,   AnalyticsProviderNames::k_appsflyer, AnalyticsProviderNames::k_firebase,
    AnalyticsProviderNames::k_crashlytics, AnalyticsProviderNames::k_editor,    AnalyticsProviderNames::k_support,
    AnalyticsProviderNames::k_dataPlatform};

bool HasHub() {
    return WexelSingleton<WexelAnalytics>::Exists();
}

// Dereferences the singleton with no check of its own, so it relies on the hub existing; HasHub
// and HubReady are the tests for that.
WexelAnalytics& Hub() {
    return *WexelSingleton<WexelAnalytics>::Get();
}

// An unset field reads as empty text, so callers treat a missing input and a blank one alike.
std::string TextOf(const Ref<UI::InputField>& input) {
    return input ? input->GetText() : std::string();
}

// Puts the glue between parts and not after the last: "a" and "b" with ", " give "a, b". No parts
// give empty text.
std::string Joined(const std::vector<std::string>& parts, std::string_view glue) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += (joined.empty() ? "" : std::string(glue)) + part;
    }
    return joined;
}

// Text is returned as it is, because writing it as JSON would put quotes round it. Null becomes
// empty text, and other kinds, such as booleans, take their JSON form.
std::string ValueText(const Value& value) {
    if (value.IsText()) {
        return value.AsText();
    }
    return value.IsNull() ? std::string() : Json::Write(value);
}

// One line for the console, in the map's own order, such as "loginMethod=email,
// userId=testUser123".
std::string Parameters(const ValueMap& parameters) {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : parameters) {
        pairs.push_back(fmt::format("{}={}", key, ValueText(value)));
    }
    return Joined(pairs, ", ");
}

} // namespace

// Brings the panels to a known state whatever the scene was saved with: the analytics one shown,
// the other five hidden. m_active must match what is visible, since ShowPanel hides just that one.
void AnalyticScreenHeader::OnFirstFrame() {
    for (const Ref<SceneObject>& panel :
         {m_attributionButton, m_crashReportingButton, m_remoteConfigButton, m_utilitiesButton, m_dataPlatformButton}) {
        if (panel) {
            panel->SetActive(false);
        }
    }
    if (m_analyticButton) {
        m_analyticButton->SetActive(true);
    }
    m_active = m_analyticButton;
}

// A name that matches no entry, or one whose panel is unset, changes nothing, so the current panel
// stays up.
void AnalyticScreenHeader::ShowPanel(const std::string& tab) {
    const std::pair<std::string_view, Ref<SceneObject>> panels[] = {{"Analytics", m_analyticButton},
                                                                    {"Attribution", m_attributionButton},
                                                                    {"CrashReporting", m_crashReportingButton},
                                                                    {"RemoteConfig", m_remoteConfigButton},
                                                                    {"Utilities", m_utilitiesButton},
                                                                    {"DataPlatform", m_dataPlatformButton}};
    for (const auto& [name, panel] : panels) {
        if (name == tab && panel) {
            // Hiding comes before showing. When the chosen tab is already the active one, both
            // calls hit the same object, and the reverse order would leave it hidden.
            if (m_active) {
                m_active->SetActive(false);
            }
            panel->SetActive(true);
            m_active = panel;
        }
    }
}

namespace WexelPlatform::Testing::Analytics {

// Builds one button per active provider by copying the template under the root. All of them start
// switched on, so the label colour and the m_activeProviders entry are set together.
void LogUserProperty::OnFirstFrame() {
    if (!HasHub() || !m_providerButton || !m_providersRoot) {
        return;
    }
    for (const std::string& name : Hub().GetActiveProviderNames()) {
        const Ref<SceneObject> button = m_providerButton->Instantiate(m_providersRoot);
        // ToggleProvider finds the button again by this object name, so it has to equal the
        // provider name.
        button->SetName(name);
        button->SetActive(true);
        if (const Ref<UI::Text> label = button->FindInChildren<UI::Text>()) {
            label->SetText(name);
            label->SetColour(k_on);
        }
        if (const Ref<UI::Button> press = button->Find<UI::Button>()) {
            // The name is captured by value because the click comes long after this loop has
            // ended.
            press->Clicked().Add(this, [this, name] { ToggleProvider(name); });
        }
        m_activeProviders.push_back(name);
    }
}

// Membership in m_activeProviders is the on/off state itself; the label colour only mirrors it.
// The list therefore changes even when the button or its label cannot be found.
void LogUserProperty::ToggleProvider(const std::string& name) {
    const auto found = std::ranges::find(m_activeProviders, name);
    // Worked out before the list is touched, as adding or erasing an entry invalidates the
    // iterator it is compared with.
    const bool nowOn = found == m_activeProviders.end();
    if (nowOn) {
        m_activeProviders.push_back(name);
    } else {
        m_activeProviders.erase(found);
    }
    if (m_providersRoot) {
        if (const Ref<SceneObject> button = m_providersRoot->FindChild(name)) {
            if (const Ref<UI::Text> label = button->FindInChildren<UI::Text>()) {
                label->SetColour(nowOn ? k_on : k_off);
            }
        }
    }
}

// Translates between two sets of names: the buttons hold what GetProviderName returns, while the
// hub filters by descriptor. Each descriptor is looked up, and is kept if its provider exists and
// that provider's name is switched on.
std::vector<std::string> LogUserProperty::Mask() const {
    std::vector<std::string> mask;
    for (const std::string_view descriptor : k_descriptorNames) {
        const IAnalyticsProvider* provider = WexelAnalytics::GetProvider<IAnalyticsProvider>(std::string(descriptor));
        if (provider && std::ranges::find(m_activeProviders, provider->GetProviderName()) != m_activeProviders.end()) {
            mask.emplace_back(descriptor);
        }
    }
    // The hub reads an empty mask as every provider: with all buttons off nothing may go, so name none that exists.
    if (mask.empty()) {
        mask.emplace_back("None");
    }
    return mask;
}

// A blank event name is refused with an error. The property is attached only when both key and
// value are filled in; with either blank the event goes out bare.
void LogUserProperty::OnLogEvent() {
    const std::string name = TextOf(m_eventName);
    if (name.empty()) {
        WexelCore::LogError("Empty event name!");
        return;
    }
    const std::string key = TextOf(m_eventPropertyKey);
    const std::string value = TextOf(m_eventPropertyValue);
    if (key.empty() || value.empty()) {
        // The toggle picks which Log overload is exercised, the one taking a ValueMap or the one
        // taking a TextDictionary, with the same key and text in both.
        Hub().Log(name, Mask());
    } else if (m_isValueObject && m_isValueObject->IsOn()) {
        ValueMap parameters{{key, Value(value)}};
        Hub().Log(name, &parameters, Mask());
    } else {
        TextDictionary parameters{{key, value}};
        Hub().Log(name, &parameters, Mask());
    }
}

// Reads the list as alternating keys and values. A last key without a value is dropped: "a", "1",
// "b" sends a=1 alone. A repeated key keeps its later value.
void LogUserProperty::SendWithProperties(const std::string& eventName, const std::vector<std::string>& properties) {
    TextDictionary parameters;
    bool any = false;
    // Testing i + 1 rather than subtracting from the size keeps an empty list from wrapping the
    // unsigned count.
    for (std::size_t i = 0; i + 1 < properties.size(); i += 2) {
        parameters[properties[i]] = properties[i + 1];
        any = true;
    }
    if (!properties.empty() && any) {
        Hub().Log(eventName, &parameters, Mask());
    } else {
        Hub().Log(eventName, Mask());
    }
}

// The list holds a single entry, which forms no pair, so this event takes the path without
// parameters.
void LogUserProperty::SendTestAnalyticsEvent() {
    SendWithProperties("TestEvent", {"EventPropertyTest"});
}

void LogUserProperty::LogUserProperties() {
    Hub().LogUserUpdate(TextDictionary{{TextOf(m_userPropertyKey), TextOf(m_userPropertyValue)}}, Mask());
}

// This call takes no mask, so the provider buttons have no effect on it.
void LogUserProperty::SetUserId() {
    Hub().SetUserID(TextOf(m_userId));
}

// Sends a login event with fixed sample values, apart from the platform, the time and the hub's
// user id, which fills "sessionId" or is replaced by "unknown" when there is none.
void LogUserProperty::TestSDPLoginEvent() {
    ValueMap parameters{{"userId", Value("testUser123")},
                        {"loginMethod", Value("email")},
                        {"platform", Value(EnumName(DeviceProfile::Platform()))},
                        {"timestamp", Value(fmt::format("{:%Y-%m-%dT%H:%M:%SZ}",
                                                        std::chrono::floor<std::chrono::seconds>(Time::WallClock())))},
                        {"sessionId", Value(Hub().GetUserId().value_or("unknown"))}};
    Hub().Log("SDPLoginEvent", &parameters, Mask());
    // The console line lists provider names as on the buttons, not the descriptors that were
    // passed as the mask.
    Console::Log("SDPLoginEvent sent to providers: " + Joined(m_activeProviders, ", "));
    Console::Log("Event parameters: " + Parameters(parameters));
}

// Reuses the panel's inputs: the user id field, the property value as "loginMethod" and the
// property key as "customField". A blank input falls back to its own default, so no value taken
// from them is empty.
void LogUserProperty::TestSDPLoginEventWithCustomParams() {
    const auto orDefault = [](std::string text, const char* fallback) {
        return text.empty() ? std::string(fallback) : text;
    };
    ValueMap parameters{{"userId", Value(orDefault(TextOf(m_userId), "customUser"))},
                        {"loginMethod", Value(orDefault(TextOf(m_eventPropertyValue), "custom"))},
                        {"customField", Value(orDefault(TextOf(m_eventPropertyKey), "default"))},
                        {"testMode", Value(true)},
                        {"version", Value(AnalyticsUtils::GameVersion())}};
    Hub().Log("SDPLoginEvent", &parameters, Mask());
    Console::Log("SDPLoginEvent with custom params sent to providers: " + Joined(m_activeProviders, ", "));
}

// Produces the heading with True or False, then one "key: value" line per entry; with empty data
// just the first line remains.
std::string Attribution::Describe(std::string_view heading, bool success, const ValueMap& data) {
    std::string text = std::string(heading) + (success ? "True" : "False") + ". Data: \n";
    for (const auto& [key, value] : data) {
        text += key + ": " + ValueText(value) + "\n";
    }
    return text;
}

// The two kinds of data are handled independently, as one may have arrived before this screen
// opened and the other not. Data already held is shown at once as a success; otherwise the handler
// waits for the hub's event. Without a hub or an attribution provider nothing is subscribed.
void Attribution::OnCreate() {
    if (!HasHub() || !WexelAnalytics::Attribution()) {
        return;
    }
    IAttributionProvider& provider = *WexelAnalytics::Attribution();
    if (provider.ConversionReceived()) {
        OnConversion(true, provider.GetConversionData());
    } else {
        WexelAnalytics::OnConversionDataReceived->Add(this, &Attribution::OnConversion);
    }
    if (provider.AttributionReceived()) {
        OnAppOpen(true, provider.GetAttributionData());
    } else {
        WexelAnalytics::OnAppOpenAttribution->Add(this, &Attribution::OnAppOpen);
    }
}

// The events are static and outlive this component, so its handlers must go with it; otherwise a
// late answer would call into a destroyed object.
void Attribution::OnDestroy() {
    WexelAnalytics::OnConversionDataReceived->RemoveAll(this);
    WexelAnalytics::OnAppOpenAttribution->RemoveAll(this);
}

// The console gets the text even when no label is set.
void Attribution::OnConversion(bool success, const ValueMap& data) {
    const std::string text = Describe("Appsflyer Conversion response successful: ", success, data);
    Console::Log(text);
    if (m_conversionData) {
        m_conversionData->SetText(text);
    }
}

void Attribution::OnAppOpen(bool success, const ValueMap& data) {
    const std::string text = Describe("Appsflyer attribution response successful: ", success, data);
    Console::Log(text);
    if (m_attributionData) {
        m_attributionData->SetText(text);
    }
}

namespace {

// The one-entry mask limits the message to the crash reporter. Callers send it before failing,
// since nothing after a throw or a crash would run.
void TellCrashReporter(const std::string& event) {
    Hub().Log(event, {std::string(AnalyticsProviderNames::k_crashlytics)});
}

} // namespace

// The exception is not caught here and passes to whatever invoked the button's method.
void Crashlytics::InvalidOperationException() {
    TellCrashReporter("Invalid Operation triggered from test App");
    throw std::logic_error("Uncaught exception created from UI.");
}

void Crashlytics::ThreadException() {
    TellCrashReporter("Thread Exception triggered from test App");
    // An exception that leaves a thread ends the process here; the thread reports it as the unhandled error it is.
    std::thread([] {
        try {
            throw std::runtime_error("Exception on a thread :/");
        } catch (const std::exception& error) {
            CrashReports::RecordException(error.what());
        }
    }).detach();
}

// Throws on the calling thread like InvalidOperationException, but with a runtime_error, which is
// a different branch of the standard exceptions.
void Crashlytics::ThrowNonFatalException() {
    TellCrashReporter("Non-fatal triggered from test App");
    throw std::runtime_error("Test Exception");
}

void Crashlytics::NullReferenceException() {
    TellCrashReporter("Null Reference triggered from test App");
    // Used without the usual check on purpose of the failure: the field has to be left unset in
    // the scene for this button to do its job.
    m_unassigned->GetTransform().SetLocalPosition(Vec3(1.0f));
}

void Crashlytics::AccessViolation() {
    TellCrashReporter("AccessViolation triggered from test App");
    CrashReports::ForceCrash();
}

// Picks the typed getter by dropdown index: 0 integer, 1 float, 3 boolean, and 2 or anything else
// text. An unset dropdown counts as 2.
void RemoteConfig::GetAndLogAttribute() {
    const std::string name = TextOf(m_parameterName);
    if (name.empty()) {
        Console::Error("Invalid parameter name.");
        return;
    }
    const std::string fallback = TextOf(m_defaultValue);
    const int type = m_parameterType ? m_parameterType->Value() : 2;
    // Stays without a value when the default does not parse, so that output is left alone; an
    // empty string read from the hub is still shown. With type 0, a default of "12" queries the
    // hub, while "abc" does not.
    std::optional<std::string> shown;
    if (type == 0) {
        if (const std::optional<std::int32_t> parsed = ParseInt(fallback)) {
            shown = std::to_string(Hub().GetABTestAttributeInt(name, *parsed));
        }
    } else if (type == 1) {
        if (const std::optional<float> parsed = ParseFloat(fallback)) {
            shown = FloatText(Hub().GetABTestAttributeFloat(name, *parsed));
        }
    } else if (type == 3) {
        if (const std::optional<bool> parsed = ParseBool(fallback)) {
            shown = Hub().GetABTestAttributeBool(name, *parsed) ? "True" : "False";
        }
    } else {
        shown = Hub().GetABTestAttributeString(name, fallback);
    }
    if (shown && m_output) {
        m_output->SetText(*shown);
    }
}

// The part common to all four records, built anew for each send, so edits to the panel's values
// and a changed IP address are picked up.
SDPBaseValues SDP::Base() const {
    return {.mainLevel = m_mainLevel,
            .secondaryLevel = m_secondaryLevel,
            .currency1Amount = m_currency1Amount,
            .currency2Amount = m_currency2Amount,
            .ipAddress = AnalyticsUtils::IPAddress()};
}

namespace {

// Wall-clock time in milliseconds, as the registration and login records take it; any finer part
// is truncated.
std::int64_t NowUnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Time::WallClock().time_since_epoch()).count();
}

// The guard at the start of each SDP send. It logs the reason itself, so callers just return.
bool HubReady() {
    if (!HasHub()) {
        Console::Error("WexelAnalytics not found! Please ensure it's initialized.");
        return false;
    }
    return true;
}

} // namespace

void SDP::SendRegisterEvent() {
    if (!HubReady()) {
        return;
    }
    // Without a user id, an invented one such as "test_user_" plus eight characters of a new GUID
    // is used, so repeated presses register different users. The argument of value_or is evaluated
    // either way, so a GUID is generated even when an id exists.
    const std::string id = Hub().GetUserId().value_or("test_user_" + AnalyticsUtils::NewGuidText().substr(0, 8));
    SDPRegistrationEvent event(id, NowUnixMs(), Base());
    Hub().LogJsonObject("REGISTRATION", event);
    Console::Log("SDP Registration event sent for user: " + id);
}

// Device and language come from the panel's fields, not from AnalyticsUtils; only the IP address
// inside Base is the real device's.
void SDP::SendLoginEvent() {
    if (!HubReady()) {
        return;
    }
    SDPLoginEvent event(m_gameLanguageId, NowUnixMs(), m_deviceId, m_deviceDesc, m_osVersion, m_ageRange,
                        m_isNotificationOn, Base());
    Hub().LogJsonObject("LOGIN", event);
    Console::Log("SDP Login event sent with device: " + m_deviceId + ", language: " + m_gameLanguageId);
}

void SDP::SendDisconnectEvent() {
    if (!HubReady()) {
        return;
    }
    SDPDisconnectEvent event(Base());
    Hub().LogJsonObject("DISCONNECT", event);
    Console::Log("SDP Disconnect event sent");
}

// The three enum fields go into the record as enums; their names are looked up just for the
// console line.
void SDP::SendProgressFinishedEvent() {
    if (!HubReady()) {
        return;
    }
    SDPProgressFinishedEvent event(m_progressType, m_categoryId, m_subCategoryId, m_keyId, m_keyName, Base());
    Hub().LogJsonObject("PROGRESS_FINISH", event);
    Console::Log(fmt::format("SDP Progress Finished event sent: {} - {}/{}", EnumName(m_progressType),
                             EnumName(m_categoryId), EnumName(m_subCategoryId)));
}

} // namespace WexelPlatform::Testing::Analytics

std::string UtilitiesTest::Lines() {
    std::vector<std::pair<std::string, std::string>> values = {{"Advertising Id", AnalyticsUtils::AdvertisingId()},
                                                               {"ATT Indication", AnalyticsUtils::ATTIndication()},
                                                               {"Device Description", AnalyticsUtils::DeviceDesc()},
                                                               {"Device Id", AnalyticsUtils::DeviceId()},
                                                               {"Event Ts", std::to_string(AnalyticsUtils::EventTs())},
                                                               {"Game Version", AnalyticsUtils::GameVersion()},
                                                               {"IDFA", AnalyticsUtils::IDFA()},
                                                               {"IDFV", AnalyticsUtils::IDFV()},
                                                               {"IP Address", AnalyticsUtils::IPAddress()},
                                                               {"OS Version", AnalyticsUtils::OSVersion()}};
    // Pairs compare by label first, byte by byte, so capitals precede small letters: "ATT
    // Indication" ends up before "Advertising Id".
    std::ranges::sort(values);
    std::string lines;
    for (const auto& [label, value] : values) {
        lines += label + ": " + value + "\n";
    }
    return lines;
}

// Runs at each enabling, so reopening the panel reads the values afresh.
void UtilitiesTest::OnEnable() {
    if (m_utilsText) {
        m_utilsText->SetText(Lines());
    }
}

} // namespace Axle
