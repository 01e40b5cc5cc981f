/*
 * Translates the facade's support calls into calls on the device's support desk. Initialize stores
 * the typed settings and installs the service with a configuration map; the FAQ and conversation
 * calls each build that map again, so they pick up the metadata listeners registered by then. The
 * listeners are shared by all instances and guarded by a mutex, while the settings belong to one
 * instance. Calls that need an argument log an error and stop when it is empty.
 */
#include "Plugins/WexelSupport/Providers/Helpshift/HelpshiftSupportStrategy.h"

#include "Engine/Base/WorldLocal.h"
#include "Platform/Support/SupportDesk.h"
#include "Plugins/WexelCore/WexelLog/WexelLog.h"

namespace Axle {

namespace {

/// The object that the service sends its callbacks to.
constexpr std::string_view k_callbackObjectKey = "callbackObject";
constexpr std::string_view k_callbackObject = "WexelSupport";

// The mutex guards the list and nothing else; it is not held while listeners run.
struct MetadataListeners {
    std::mutex mutex;
    std::vector<HelpshiftSupportStrategy::MetadataListener> listeners;
};
WorldLocal<MetadataListeners> g_metadata;

// Flags enter the map as the text "yes" or "no", not as booleans.
Value YesNo(bool yes) {
    return Value(yes ? "yes" : "no");
}

} // namespace

void HelpshiftSupportStrategy::AddMetadataListener(MetadataListener listener) {
    const std::scoped_lock lock(g_metadata->mutex);
    g_metadata->listeners.push_back(std::move(listener));
}

void HelpshiftSupportStrategy::RemoveMetadataListener(const MetadataListener& listener) {
    const std::scoped_lock lock(g_metadata->mutex);
    std::vector<MetadataListener>& listeners = g_metadata->listeners;
    // The search runs from the back, so the latest of several equal listeners goes and an unknown
    // one changes nothing. A reverse iterator's base lies one past its element, hence the step: in
    // {A, B, A} the search for A stops at index 2, and next(found).base() points at index 2 as
    // well, leaving {A, B}.
    if (const auto found = std::find(listeners.rbegin(), listeners.rend(), listener); found != listeners.rend()) {
        listeners.erase(std::next(found).base());
    }
}

void HelpshiftSupportStrategy::Error(const std::string& message) const {
    if (const Ref<WexelLog> log = WexelLog::Get()) {
        log->LogError(m_logSection, message);
    }
}

ValueMap HelpshiftSupportStrategy::BuildConfigMap() const {
    // Default settings stand in when none were accepted, so the map can be built without a null
    // check on each field.
    const HelpShiftSupportConfiguration fallback;
    const HelpShiftSupportConfiguration& settings = m_configuration ? *m_configuration : fallback;
    ValueMap map;
    map.Append(std::string(k_callbackObjectKey), Value(k_callbackObject));
    map.Append("screenOrientation", Value(static_cast<std::int32_t>(settings.ProviderOrientation)));
    map.Append("disableEntryExitAnimations", YesNo(false));
    map.Append("enableInboxPolling", YesNo(false));
    map.Append("enableInAppNotification", YesNo(settings.AllowRemoteNotifications));
    map.Append("enableDefaultFallbackLanguage", YesNo(true));
    map.Append("enableLogging", YesNo(settings.VerboseLogging));
    // Both keys are added only in this mode; otherwise they are absent from the map rather than
    // set to the opposite value.
    if (settings.EnableCOPPAMode) {
        map.Append("fullPrivacy", YesNo(true));
        map.Append("enableContactUs", YesNo(false));
    }
    // The platform tested is the one stored in the settings, not the running device, so settings
    // marked for any platform add no icons.
    if (settings.Platform == SupportProviderConfiguration::PlatformType::Android) {
        if (!settings.m_notificationIcon.empty()) {
            map.Append("notificationIcon", Value(settings.m_notificationIcon));
        }
        if (!settings.m_largeNotificationIcon.empty()) {
            map.Append("largeNotificationIcon", Value(settings.m_largeNotificationIcon));
        }
    }
    ValueMap customMetadata;
    std::vector<std::string> tags;
    std::vector<MetadataListener> listeners;
    {
        // Copied under the lock and called after its release: a listener that adds or removes
        // listeners would otherwise lock the same non-recursive mutex twice. A change made during
        // the loop therefore takes effect from the next map.
        const std::scoped_lock lock(g_metadata->mutex);
        listeners = g_metadata->listeners;
    }
    for (const MetadataListener& listener : listeners) {
        listener(customMetadata, tags);
    }
    // With no listeners, or none that add anything, the map carries neither a tags entry nor a
    // custom metadata entry.
    if (!tags.empty()) {
        map.Append("tags", Value(ValueList(tags.begin(), tags.end())));
    }
    if (customMetadata.size() > 0) {
        map.Append("customMetadata", Value(std::move(customMetadata)));
    }
    return map;
}

void HelpshiftSupportStrategy::Initialize(std::shared_ptr<const SupportProviderConfiguration> configuration) {
    // The cast gives null both for absent settings and for another provider's type; the install
    // then goes ahead with an empty app id and domain. It must come before BuildConfigMap, which
    // reads this field.
    m_configuration = std::dynamic_pointer_cast<const HelpShiftSupportConfiguration>(configuration);
    SupportDesk::Install(m_configuration ? m_configuration->HelpShiftAppId : std::string(),
                         m_configuration ? m_configuration->HelpShiftDomain : std::string(), BuildConfigMap());
}

void HelpshiftSupportStrategy::SetUserId(const std::string& userId) {
    SupportDesk::Login(ValueMap{{"userId", Value(userId)}});
}

void HelpshiftSupportStrategy::Login(const std::string& userId, const std::string& userName, const std::string& email) {
    // All three values are needed, so one empty value stops the whole log-in; SetUserId is the way
    // to pass an id alone.
    if (userId.empty() || userName.empty() || email.empty()) {
        Error("Missing login credentials for Helpshift. User will not be logged in");
        return;
    }
    SupportDesk::Login(ValueMap{{"userId", Value(userId)}, {"userEmail", Value(email)}, {"userName", Value(userName)}});
}

void HelpshiftSupportStrategy::RegisterPushToken(const std::string& token) {
    SupportDesk::RegisterPushToken(token);
}

void HelpshiftSupportStrategy::HandleFcmPushNotification(const std::map<std::string, std::string>& pushData) {
    const auto origin = pushData.find("origin");
    // The comparison is case-sensitive, so "helpshift" is ignored just like a message with no
    // origin. A matching message is passed on whole, its origin entry included.
    if (origin == pushData.end() || origin->second != "Helpshift") {
        return;
    }
    ValueMap data;
    for (const auto& [key, value] : pushData) {
        data.Append(key, Value(value));
    }
    SupportDesk::HandlePush(data);
}

void HelpshiftSupportStrategy::ShowFAQ() {
    SupportDesk::ShowFaqs(BuildConfigMap());
}

void HelpshiftSupportStrategy::ShowFAQSection(const std::string& section) {
    if (section.empty()) {
        Error("FAQ section called without providing a section");
        return;
    }
    SupportDesk::ShowFaqSection(section, BuildConfigMap());
}

void HelpshiftSupportStrategy::ShowFAQQuestion(const std::string& question) {
    if (question.empty()) {
        Error("FAQ Question called without providing a question");
        return;
    }
    SupportDesk::ShowSingleFaq(question, BuildConfigMap());
}

void HelpshiftSupportStrategy::ShowConversation() {
    SupportDesk::ShowConversation(BuildConfigMap());
}

void HelpshiftSupportStrategy::ShowPrefilledConversation(const std::string& prefillText) {
    if (prefillText.empty()) {
        Error("Prefilled Conversation called without providing a Prefilled Conversation");
        return;
    }
    // The text goes into a map made for this call alone, so a later ShowConversation does not show
    // it again.
    ValueMap map = BuildConfigMap();
    map.Append("conversationPrefillText", Value(prefillText));
    SupportDesk::ShowConversation(map);
}

void HelpshiftSupportStrategy::LeaveBreadcrumb(const std::string& breadCrumb) {
    SupportDesk::LeaveBreadcrumb(breadCrumb);
}

} // namespace Axle
