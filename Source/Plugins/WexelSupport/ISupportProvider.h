/*
 * Sets out the calls that the support facade makes on whichever service is active, so that the
 * facade needs no concrete type to forward to. Apart from the name the calls return nothing, which
 * leaves each implementation to deal with bad input and failures itself.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

namespace Axle {

class SupportProviderConfiguration;

/// One customer support service behind the support facade.
class ISupportProvider {
public:
    // Virtual because the facade owns and destroys its strategy through a pointer to this type.
    virtual ~ISupportProvider() = default;
    virtual std::string GetProviderName() const = 0;
    /// The settings may be absent, or of another provider's type.
    virtual void Initialize(std::shared_ptr<const SupportProviderConfiguration> configuration) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void RegisterPushToken(const std::string& token) = 0;
    virtual void HandleFcmPushNotification(const std::map<std::string, std::string>& pushData) = 0;
    virtual void Login(const std::string& userId, const std::string& userName, const std::string& email) = 0;
    virtual void ShowFAQ() = 0;
    virtual void ShowFAQSection(const std::string& section) = 0;
    virtual void ShowFAQQuestion(const std::string& question) = 0;
    virtual void ShowConversation() = 0;
    virtual void ShowPrefilledConversation(const std::string& prefillText) = 0;
    virtual void LeaveBreadcrumb(const std::string& breadCrumb) = 0;
};

} // namespace Axle
