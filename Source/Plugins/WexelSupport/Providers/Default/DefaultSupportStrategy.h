/*
 * Declares the strategy that stands in for a real support service by logging, with an override for
 * each call of the interface. Its one field is constant, so nothing carries over from one call to
 * the next.
 */
#pragma once

#include "Plugins/WexelSupport/ISupportProvider.h"

namespace Axle {

/// The provider of the editor: each call only writes a log line.
class DefaultSupportStrategy : public ISupportProvider {
public:
    // This is the strategy's own name; the descriptor that makes it goes by "DefaultSupport",
    // which is the name matched against settings assets.
    std::string GetProviderName() const override { return "Editor"; }
    void Initialize(std::shared_ptr<const SupportProviderConfiguration> configuration) override;
    void SetUserId(const std::string& userId) override;
    void RegisterPushToken(const std::string& token) override;
    void HandleFcmPushNotification(const std::map<std::string, std::string>& pushData) override;
    void Login(const std::string& userId, const std::string& userName, const std::string& email) override;
    void ShowFAQ() override;
    void ShowFAQSection(const std::string& section) override;
    void ShowFAQQuestion(const std::string& question) override;
    void ShowConversation() override;
    void ShowPrefilledConversation(const std::string& prefillText) override;
    void LeaveBreadcrumb(const std::string& breadCrumb) override;

private:
    const std::string m_logSection = "WexelSupport - Editor Provider :: ";
};

} // namespace Axle
