#pragma once

#include "Plugins/WexelCore/WexelSingleton.h"
#include "Plugins/WexelSupport/ISupportProvider.h"
#include "Plugins/WexelSupport/WexelSupportConfiguration.h"

#include <map>
#include <memory>
#include <string>

namespace Axle {

class SupportProvider;

/// The front door to customer support: FAQs, conversations, the player's log-in, push tokens and messages, and
/// breadcrumbs, all forwarded to the one provider that Initialize makes. Forwarding before Initialize does nothing.
/// It also drives the device's support service once a frame. Main thread only.
class WexelSupport : public WexelSingleton<WexelSupport> {
public:
    /// Keeps the configuration, makes its provider, and follows the player's id from then on.
    void Initialize(const WexelSupportConfiguration& configuration);
    /// Makes and initialises the descriptor's strategy, unless one is active: that one stays, and the refusal is
    /// logged.
    void InitializeProvider(std::shared_ptr<const SupportProvider> supportProvider);

    void SetUserId(const std::string& userId);
    /// Empty before Initialize.
    std::string GetActiveProviderName() const;
    void Login(const std::string& userId, const std::string& userName, const std::string& email);
    void ShowFAQ();
    void ShowFAQSection(const std::string& section);
    void ShowFAQQuestion(const std::string& question);
    void ShowConversation();
    void ShowPrefillConversation(const std::string& prefillText);
    /// A push registration token of the device.
    void OnTokenReceived(const std::string& token);
    void OnFCMMessageReceived(const std::map<std::string, std::string>& data);
    void LeaveBreadcrumb(const std::string& breadCrumb);

    const WexelSupportConfiguration& Configuration() const { return m_configuration; }

protected:
    void OnUpdate() override;

private:
    template <class Call>
    void Forward(const Call& call);

    const std::string m_logSection = "WexelSupport :: ";
    WexelSupportConfiguration m_configuration;
    std::unique_ptr<ISupportProvider> m_supportProvider;
    /// The descriptor that the active provider came from.
    std::shared_ptr<const SupportProvider> m_activeDescriptor;
};

} // namespace Axle
