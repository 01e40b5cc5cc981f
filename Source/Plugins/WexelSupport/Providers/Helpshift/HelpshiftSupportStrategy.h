#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/Value.h"
#include "Plugins/WexelSupport/Configurations/SupportProviderConfiguration.h"
#include "Plugins/WexelSupport/ISupportProvider.h"

#include <mutex>
#include <vector>

namespace Axle {

/// The provider over the device's customer support service. Every configuration map is built anew for the call that
/// passes it, and listeners of UpdateMetadata may add tags and custom metadata to it.
class HelpshiftSupportStrategy : public ISupportProvider {
public:
    using MetadataListener = Delegate<ValueMap&, std::vector<std::string>&>;

    /// Safe to call from any thread; the listeners run on the main thread, in the order added.
    static void AddMetadataListener(MetadataListener listener);
    static void RemoveMetadataListener(const MetadataListener& listener);

    std::string GetProviderName() const override { return "HelpShift"; }
    void Initialize(std::shared_ptr<const SupportProviderConfiguration> configuration) override;
    void SetUserId(const std::string& userId) override;
    void RegisterPushToken(const std::string& token) override;
    /// Only messages whose "origin" is exactly "Helpshift" are handed on.
    void HandleFcmPushNotification(const std::map<std::string, std::string>& pushData) override;
    /// Needs all three.
    void Login(const std::string& userId, const std::string& userName, const std::string& email) override;
    void ShowFAQ() override;
    void ShowFAQSection(const std::string& section) override;
    void ShowFAQQuestion(const std::string& question) override;
    void ShowConversation() override;
    void ShowPrefilledConversation(const std::string& prefillText) override;
    void LeaveBreadcrumb(const std::string& breadCrumb) override;

    /// The map passed with installs and sheets.
    ValueMap BuildConfigMap() const;

private:
    void Error(const std::string& message) const;

    const std::string m_logSection = "WexelSupport - Helpshift Provider :: ";
    /// Empty when the settings were absent or of another provider.
    std::shared_ptr<const HelpShiftSupportConfiguration> m_configuration;
};

} // namespace Axle
