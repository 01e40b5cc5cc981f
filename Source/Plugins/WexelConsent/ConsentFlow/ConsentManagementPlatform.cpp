/*
 * Turns a request for consent into calls on the consent platform, and the platform's answers into
 * privacy settings. A run stores its callbacks and processors, then starts the platform, or opens
 * the dialog at once if the platform has already started in this launch. With or without a dialog,
 * a successful answer ends in OnConsentUpdated, which writes the tracking entries, requests the
 * framework's data and reports completion. In the editor, or without a platform instance, the run
 * ends at once and writes no entries.
 */
#include "Plugins/WexelConsent/ConsentFlow/ConsentManagementPlatform.h"

#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <algorithm>

namespace Axle {

namespace {

using ConsentPlatform::TcfEntry;

/// A weak handle on the driver for callbacks that may outlive it.
template <class Action>
auto Guarded(const std::shared_ptr<ConsentManagementPlatform*>& self, Action action) {
    // The driver holds the only lasting strong handle, so once it is destroyed the lock fails and
    // a late answer is dropped. The locked handle keeps the stored pointer alive, not the driver
    // itself.
    return [weak = std::weak_ptr<ConsentManagementPlatform*>(self), action](auto&&... arguments) {
        if (const std::shared_ptr<ConsentManagementPlatform*> alive = weak.lock()) {
            action(**alive, std::forward<decltype(arguments)>(arguments)...);
        }
    };
}

// Returns a pointer into the given vector, valid only while that vector is unchanged, or null if
// the id is absent. With duplicate ids the first entry counts.
const TcfEntry* FindEntry(const std::vector<TcfEntry>& entries, int id) {
    const auto found = std::find_if(entries.begin(), entries.end(), [id](const TcfEntry& e) { return e.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

/// True only for an answer that is known and given; a missing entry counts as refused.
bool Given(const TcfEntry* entry) {
    return entry && entry->consent.value_or(false);
}

bool GivenByInterest(const TcfEntry* entry) {
    return entry && entry->legitimateInterestConsent.value_or(false);
}

} // namespace

void ConsentManagementPlatform::StartConsentFlow(const ConsentConfiguration& configuration, OnComplete onComplete,
                                                 std::function<void()> onFailure) {
    // Stored before the platform is touched, because the editor path and the path without an
    // instance call back before this method returns.
    m_onComplete = std::move(onComplete);
    m_onFailure = std::move(onFailure);
    m_dataProcessors = configuration.DataProcessors ? configuration.DataProcessors->GetDataProcessingServices()
                                                    : decltype(m_dataProcessors)();
    m_disableAndroidBackButton = configuration.DisableAndroidBackButton;
    InitAndShowConsentManagerIfNeeded(configuration.ForceCMPDialog);
}

void ConsentManagementPlatform::InitAndShowConsentManagerIfNeeded(bool force) {
    // Reports no changes and no dialog, so a flow in the editor goes on without a consent
    // platform.
    if (DeviceProfile::IsEditor()) {
        if (m_onComplete) {
            m_onComplete(false, false);
        }
        return;
    }
    if (m_hasBeenInitialized) {
        DisplayConsentDialog();
        return;
    }
    if (!ConsentPlatform::HasInstance()) {
        if (m_onFailure) {
            m_onFailure();
        }
        return;
    }
    ConsentPlatform::Initialize(Guarded(m_self,
                                        [force](ConsentManagementPlatform& driver, bool shouldCollectConsent,
                                                const std::vector<ConsentPlatform::ServiceConsent>& consents) {
                                            // Set only on success, so after an error the next run
                                            // tries to start the platform again instead of opening
                                            // a dialog.
                                            driver.m_hasBeenInitialized = true;
                                            driver.DebugLog("ready, should collect consent: " +
                                                            std::string(shouldCollectConsent ? "yes" : "no"));
                                            if (force || shouldCollectConsent) {
                                                driver.DisplayConsentDialog();
                                            } else {
                                                // The answers the platform already holds are applied
                                                // even though no dialog opens, so the tracking
                                                // entries are written on this path too.
                                                driver.OnConsentUpdated(consents, false, false);
                                            }
                                        }),
                                Guarded(m_self, [](ConsentManagementPlatform& driver, const std::string& error) {
                                    WexelCore::LogError("WP Consent init error " + error);
                                    if (driver.m_onFailure) {
                                        driver.m_onFailure();
                                    }
                                }));
}

void ConsentManagementPlatform::DisplayConsentDialog() {
    // Comes before the check for an open dialog, so a repeated call still passes the current back
    // button setting on.
    ConsentPlatform::SetAndroidBackButtonDisabled(m_disableAndroidBackButton);
    // A run begun while the dialog is open shows no second one. Its callbacks have already
    // replaced the earlier ones, so the open dialog's answer goes to the newer run.
    if (m_consentDialogActive) {
        return;
    }
    m_consentDialogActive = true;
    DebugLog("showing the first layer");
    ConsentPlatform::ShowFirstLayer(
        Guarded(m_self, [](ConsentManagementPlatform& driver, ConsentPlatform::Interaction interaction,
                           const std::vector<ConsentPlatform::ServiceConsent>& consents) {
            // Cleared before completion is reported, so a callback that starts another run can
            // open the dialog again.
            driver.m_consentDialogActive = false;
            driver.OnConsentUpdated(consents, interaction != ConsentPlatform::Interaction::NoInteraction, true);
        }));
}

void ConsentManagementPlatform::OnConsentUpdated(const std::vector<ConsentPlatform::ServiceConsent>& consents,
                                                 bool changesMade, bool shown) {
    for (const ConsentPlatform::ServiceConsent& consent : consents) {
        // Services are matched by template id, not by name. One without a processor is logged and
        // skipped, and the rest are still applied.
        const auto processor =
            std::find_if(m_dataProcessors.begin(), m_dataProcessors.end(), [&consent](const auto& candidate) {
                return candidate->GetTemplateId() == consent.templateId;
            });
        if (processor == m_dataProcessors.end()) {
            WexelCore::LogWarning("WP Consent :: Unhandled DPS " + consent.dataProcessor + " -- Template id " +
                                  consent.templateId);
            continue;
        }
        // The sense is inverted: a status of true means consent, so the limit is written as false.
        Privacy::SetLimitTrackingEnabled((*processor)->GetName(), !consent.status);
    }
    // The advert flags follow whenever the framework's data arrives; the run does not wait for it.
    ConsentPlatform::GetTCFData(&ApplyTcfData);
    if (m_onComplete) {
        m_onComplete(changesMade, shown);
    }
}

// Static, so an answer that arrives after the driver is gone needs no guard.
void ConsentManagementPlatform::ApplyTcfData(const ConsentPlatform::TcfData& data) {
    const TcfEntry* vendor = FindEntry(data.vendors, ConsentPlatform::k_advertVendorId);
    const TcfEntry* measure = FindEntry(data.purposes, 7);
    // With purpose 1 and the vendor given, a refused purpose 7 still yields true if its legitimate
    // interest is given. A refused or missing vendor makes both flags false.
    const bool adUserData =
        Given(FindEntry(data.purposes, 1)) && (Given(measure) || GivenByInterest(measure)) && Given(vendor);
    // Legitimate interest does not count here: purposes 3 and 4 both need consent.
    const bool personalisedAds =
        Given(FindEntry(data.purposes, 3)) && Given(FindEntry(data.purposes, 4)) && Given(vendor);
    PrivacyConsent::SetAdUserSettings(personalisedAds, adUserData);
}

// Does nothing before the platform has started. The driver's own started flag is left alone, so a
// later run in the same launch opens the dialog directly.
void ConsentManagementPlatform::ResetCMPData() {
    if (ConsentPlatform::HasInstance() && ConsentPlatform::IsInitialized()) {
        ConsentPlatform::ClearUserSession();
    }
}

void ConsentManagementPlatform::DebugLog(const std::string& message) const {
    if (m_debugLogs) {
        WexelCore::Log("ConsentManagementPlatform::" + message);
    }
}

} // namespace Axle
