#include "Engine/Base/Console.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Time.h"
#include "Platform/ConsentPlatform/ConsentPlatform.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

// The consent dialog's step and what the manager forgets on a reset.

namespace Axle {

namespace {

/// What the platform's callbacks report. Shared with them, since one may arrive after the step gave up waiting.
struct CmpStep {
    bool done = false;
    bool initialised = false;
    bool shown = false;
    bool changed = false;
    bool failed = false;
    bool timedOut = false;
};

} // namespace

Routine ConsentManager::StartCMPFlow(bool forceShowCMP, bool allowBackButton,
                                     std::function<void(const CMPFlowInfo&)> complete) {
    Console::Log("Consent Flow StartCMPFlow");
    const auto step = std::make_shared<CmpStep>();
    if (m_cmpProvider->IsCmpRequired() && !DeviceProfile::IsEditor()) {
        const std::weak_ptr<CmpStep> weak = step;
        ConsentPlatform::Initialize(
            m_dataProcessors->Names(),
            [weak, forceShowCMP, allowBackButton](bool shouldCollectConsent) {
                const std::shared_ptr<CmpStep> waiting = weak.lock();
                if (!waiting || waiting->done) {
                    return;
                }
                waiting->initialised = true;
                if (!shouldCollectConsent && !forceShowCMP) {
                    waiting->done = true;
                    return;
                }
                ConsentPlatform::ShowDialog(allowBackButton, [weak](bool changed) {
                    if (const std::shared_ptr<CmpStep> open = weak.lock()) {
                        open->done = true;
                        open->shown = true;
                        open->changed = changed;
                    }
                });
            },
            [weak](const std::string& error) {
                if (const std::shared_ptr<CmpStep> waiting = weak.lock(); waiting && !waiting->done) {
                    WexelCore::LogWarning("[ConsentFlow] " + error);
                    waiting->done = true;
                    waiting->failed = true;
                }
            });
        const double startedAt = Time::RealNow();
        while (!step->done) {
            if (!ConsentPlatform::IsDialogShowing() && Time::RealNow() - startedAt >= k_CMPInitTimeoutSeconds) {
                Console::Log("CMP flow timed out initializing.");
                step->done = true;
                step->failed = true;
                step->timedOut = true;
                break;
            }
            co_await NextFrame();
        }
        m_cmpRequestedThisSession = true;
        if (step->failed) {
            if (!step->timedOut) {
                Console::Log("CMP flow failed to initialize.");
            }
            MarkCMPFailed();
        } else {
            Console::Log("CMP flow complete.");
            m_cmpFailedToInitialize = false;
            if (step->shown) {
                Preferences::SetInt(k_CMPSeenCountPrefsKey, CMPSeenCount() + 1);
            }
            ApplyConsentChoices();
        }
    }
    if (complete) {
        complete({step->initialised && !step->failed, false, step->shown, step->changed});
    }
}

void ConsentManager::ApplyConsentChoices() {
    // A processor that the player did not accept carries the GDPR restriction.
    for (const std::string& name : m_dataProcessors->Names()) {
        Privacy::SetGDPREnabled(name, !ConsentPlatform::HasConsent(name));
    }
    const bool adverts = ConsentPlatform::HasConsent("AppLovin");
    PrivacyConsent::SetAdUserSettings(adverts, adverts);
    PrivacyConsent::InformListenersOfChange();
}

void ConsentManager::DisplayCMPDialog(std::function<void(const CMPFlowInfo&)> complete, bool allowBackButton) {
    StartRoutine(StartCMPFlow(true, allowBackButton, std::move(complete)));
}

void ConsentManager::Reset() {
    if (m_age) {
        m_age->Reset();
    }
    ConsentPlatform::Reset();
    if (m_regionRestrictions) {
        m_regionRestrictions->Reset();
    }
    Preferences::DeleteKey(k_hasSeenAgeGatePrefsKey);
    Preferences::DeleteKey(k_CMPSeenCountPrefsKey);
    WexelPlayerPrefs::DeleteKey(std::string(k_CCPAEnabledPrefsKey), false);
}

} // namespace Axle
