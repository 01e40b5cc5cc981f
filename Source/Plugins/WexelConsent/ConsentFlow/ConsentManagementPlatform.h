#pragma once

#include "Platform/ConsentPlatform/ConsentPlatform.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentConfiguration.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Axle {

/// Drives the consent platform for the consent manager: starts it, shows its dialog when it or the caller asks,
/// turns each service's answer into the registry's limit-tracking entry of the processor with that template id, and
/// the framework's purposes and vendor into the registry's two advert flags. The platform's callbacks arrive on the
/// main thread; a run's callbacks replace the previous run's.
class ConsentManagementPlatform {
public:
    using OnComplete = std::function<void(bool changesMade, bool shown)>;

    ConsentManagementPlatform() = default;
    ConsentManagementPlatform(const ConsentManagementPlatform&) = delete;
    ConsentManagementPlatform& operator=(const ConsentManagementPlatform&) = delete;

    /// Runs the platform once for this configuration; exactly one of the callbacks is called, unless it never
    /// answers.
    void StartConsentFlow(const ConsentConfiguration& configuration, OnComplete onComplete,
                          std::function<void()> onFailure);
    bool IsDialogActive() const { return m_consentDialogActive; }
    /// Asks the platform to forget the player's choices, once it has started.
    void ResetCMPData();
    void DebugLog(const std::string& message) const;

    void SetDebugLogs(bool verbose) { m_debugLogs = verbose; }
    /// Cleared at each launch, so that the first run of a launch starts the platform.
    void ClearInitialized() { m_hasBeenInitialized = false; }
    bool HasBeenInitialized() const { return m_hasBeenInitialized; }

    /// The registry's advert flags from the framework's data: purposes 1 and 7 (or its legitimate interest) with the
    /// vendor allow the use of the player's data for adverts; purposes 3 and 4 with the vendor personalise them.
    static void ApplyTcfData(const ConsentPlatform::TcfData& data);

private:
    void InitAndShowConsentManagerIfNeeded(bool force);
    void DisplayConsentDialog();
    void OnConsentUpdated(const std::vector<ConsentPlatform::ServiceConsent>& consents, bool changesMade, bool shown);

    bool m_debugLogs = false;
    bool m_hasBeenInitialized = false;
    std::vector<std::shared_ptr<IDataProcessor>> m_dataProcessors;
    OnComplete m_onComplete;
    std::function<void()> m_onFailure;
    bool m_consentDialogActive = false;
    bool m_disableAndroidBackButton = false;
    /// Lets the platform's late answers find out whether this driver still exists.
    std::shared_ptr<ConsentManagementPlatform*> m_self = std::make_shared<ConsentManagementPlatform*>(this);
};

} // namespace Axle
