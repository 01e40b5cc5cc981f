/*
 * Answers each support call with one log line and contacts no service. The methods share no state
 * but the constant section text that goes with every line, so they can be called in any order,
 * even before Initialize.
 */
#include "Plugins/WexelSupport/Providers/Default/DefaultSupportStrategy.h"

#include "Plugins/WexelCore/WexelLog/WexelLog.h"
#include "Plugins/WexelSupport/Configurations/SupportProviderConfiguration.h"

namespace Axle {

namespace {
void Write(const std::string& section, const std::string& message) {
    // Without a log instance the message is dropped and the call still returns normally.
    if (const Ref<WexelLog> log = WexelLog::Get()) {
        log->Log(section, message);
    }
}
} // namespace

void DefaultSupportStrategy::Initialize(std::shared_ptr<const SupportProviderConfiguration> configuration) {
    // Absent settings are accepted here and leave the name blank, so the line then ends after
    // "Provider Name : ".
    Write(m_logSection, "Provider Name : " + (configuration ? configuration->ProviderName : std::string()));
}

void DefaultSupportStrategy::SetUserId(const std::string& userId) {
    Write(m_logSection, "User ID : " + userId);
}

// The token's text is left out of the log; the line records only that the call arrived.
void DefaultSupportStrategy::RegisterPushToken(const std::string& /*token*/) {
    Write(m_logSection, "RegisterPushToken");
}

void DefaultSupportStrategy::HandleFcmPushNotification(const std::map<std::string, std::string>& /*pushData*/) {
    Write(m_logSection, "HandleFCMNotifiation");
}

void DefaultSupportStrategy::Login(const std::string&, const std::string&, const std::string&) {
    Write(m_logSection, "Login");
}

void DefaultSupportStrategy::ShowFAQ() {
    Write(m_logSection, "Show FAQ");
}

// The requested section is not logged either, so calls for different sections give identical
// lines.
void DefaultSupportStrategy::ShowFAQSection(const std::string& /*section*/) {
    Write(m_logSection, "Show FAQ Section");
}

void DefaultSupportStrategy::ShowFAQQuestion(const std::string& /*question*/) {
    Write(m_logSection, "Show FAQ Question");
}

void DefaultSupportStrategy::ShowConversation() {
    Write(m_logSection, "Show Conversation");
}

void DefaultSupportStrategy::ShowPrefilledConversation(const std::string& /*prefillText*/) {
    Write(m_logSection, "Show Prefilled Conversation");
}

void DefaultSupportStrategy::LeaveBreadcrumb(const std::string& /*breadCrumb*/) {
    Write(m_logSection, "Leave Breadcrumb");
}

} // namespace Axle
