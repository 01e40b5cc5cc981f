/*
 * Owns the single active support strategy and passes the game's support calls to it. Initialize
 * makes the strategy from its descriptor, hands it the known user id and then follows later
 * changes of that id. The public calls go through Forward, which drops them while no strategy
 * exists. The device's support desk is updated separately, whether or not there is a strategy.
 */
#include "Plugins/WexelSupport/WexelSupport.h"

#include "Engine/Scene/Register.h"
#include "Platform/Support/SupportDesk.h"
#include "Plugins/WexelCore/Components/UserDetails.h"
#include "Plugins/WexelCore/WexelLog/WexelLog.h"
#include "Plugins/WexelSupport/SupportProvider.h"

namespace Axle {

AXLE_REGISTER(WexelSupport, Component);

void WexelSupport::Initialize(const WexelSupportConfiguration& configuration) {
    m_configuration = configuration;
    // Comes before the user id steps because SetUserId reaches only an existing strategy and ids
    // are not kept for later. If it throws, the id is not followed.
    InitializeProvider(configuration.SupportProvider);
    const Ref<UserDetails> userDetails = Owner().Add<UserDetails>();
    if (UserDetails::HasUserId()) {
        SetUserId(UserDetails::UserId().value_or(""));
    }
    userDetails->OnUserIdUpdated.Add(this, &WexelSupport::SetUserId);
}

void WexelSupport::InitializeProvider(std::shared_ptr<const SupportProvider> supportProvider) {
    // The first strategy stays for the life of this object; a second descriptor is logged and
    // ignored without calling its factory.
    if (m_supportProvider) {
        if (const Ref<WexelLog> log = WexelLog::Get()) {
            log->Log(m_logSection, "Wexel Support already has the Initialized Provider : " +
                                       (m_activeDescriptor ? m_activeDescriptor->ToString() : std::string()) +
                                       " Unable to add Provider : " +
                                       (supportProvider ? supportProvider->ToString() : std::string()) +
                                       ". Wexel Support only allows one active provider at a time");
        }
        return;
    }
    // A descriptor without a factory is treated as a programming error and throws, unlike the
    // refusal above.
    if (!supportProvider || !supportProvider->Provider) {
        throw std::logic_error("WexelSupport: a support provider names no strategy");
    }
    std::unique_ptr<ISupportProvider> provider = supportProvider->Provider();
    // Initialised while still a local, so if this throws the members stay empty and another
    // attempt is possible. The descriptor is moved last because its settings are read here.
    provider->Initialize(supportProvider->Configuration);
    m_supportProvider = std::move(provider);
    m_activeDescriptor = std::move(supportProvider);
}

void WexelSupport::OnUpdate() {
    SupportDesk::Update();
}

template <class Call>
void WexelSupport::Forward(const Call& call) {
    // Calls made too early are lost, not queued, so a push token that arrives before Initialize
    // has to be delivered again.
    if (m_supportProvider) {
        call(*m_supportProvider);
    }
}

void WexelSupport::SetUserId(const std::string& userId) {
    Forward([&](ISupportProvider& provider) { provider.SetUserId(userId); });
}

std::string WexelSupport::GetActiveProviderName() const {
    // Gives the strategy's own name, which differs from the descriptor's: "HelpShift" here,
    // against "HelpshiftSupport" there.
    return m_supportProvider ? m_supportProvider->GetProviderName() : std::string();
}

void WexelSupport::Login(const std::string& userId, const std::string& userName, const std::string& email) {
    Forward([&](ISupportProvider& provider) { provider.Login(userId, userName, email); });
}

void WexelSupport::ShowFAQ() {
    Forward([](ISupportProvider& provider) { provider.ShowFAQ(); });
}

void WexelSupport::ShowFAQSection(const std::string& section) {
    Forward([&](ISupportProvider& provider) { provider.ShowFAQSection(section); });
}

void WexelSupport::ShowFAQQuestion(const std::string& question) {
    Forward([&](ISupportProvider& provider) { provider.ShowFAQQuestion(question); });
}

void WexelSupport::ShowConversation() {
    Forward([](ISupportProvider& provider) { provider.ShowConversation(); });
}

void WexelSupport::ShowPrefillConversation(const std::string& prefillText) {
    Forward([&](ISupportProvider& provider) { provider.ShowPrefilledConversation(prefillText); });
}

void WexelSupport::OnTokenReceived(const std::string& token) {
    Forward([&](ISupportProvider& provider) { provider.RegisterPushToken(token); });
}

void WexelSupport::OnFCMMessageReceived(const std::map<std::string, std::string>& data) {
    // Every message is forwarded unfiltered; the strategy decides whether it concerns its service.
    Forward([&](ISupportProvider& provider) { provider.HandleFcmPushNotification(data); });
}

void WexelSupport::LeaveBreadcrumb(const std::string& breadCrumb) {
    Forward([&](ISupportProvider& provider) { provider.LeaveBreadcrumb(breadCrumb); });
}

} // namespace Axle
