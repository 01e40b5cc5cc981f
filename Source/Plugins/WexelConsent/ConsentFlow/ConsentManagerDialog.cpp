/*
 * Runs the app-tracking prompt and the consent dialog as routines that poll once a frame until a
 * callback has answered. Each routine shares a small step record with its callbacks, which fill it
 * in, and the routine then reads it to tell its caller the outcome. The callbacks also update the
 * manager's session flags, and the dialog's success callback counts the dialogs shown. The dialog
 * step has a time-out, so there the first of success, failure and time-out decides the result.
 * Reset clears the stored age, consent answers, region data and preference keys.
 */
#include "Engine/Base/Console.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Time.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

// The app-tracking and consent-dialog steps, and what the manager forgets on a reset.

namespace Axle {

namespace {

/// What the platform's callbacks report. Shared with them, since one may arrive after the step gave up waiting.
struct CmpStep {
    // Set by the first outcome, be it success, failure or time-out. Callbacks that find it set do
    // nothing.
    bool done = false;
    // Stays false after a failure or a time-out, and also when the step was skipped because no
    // dialog is needed.
    bool initialised = false;
    bool shown = false;
    bool changed = false;
};

/// The answer of the app-tracking prompt, shared with its callback for the same reason.
struct AttStep {
    bool done = false;
    // Left at its defaults, no prompt shown and status not determined, when the platform needs no
    // permission.
    ATTAuthorisationFlowInfo info;
};

} // namespace

Routine ConsentManager::StartDisplayATT(std::function<void(const ATTAuthorisationFlowInfo&)> onComplete) {
    Console::Log("Consent Flow StartDisplayATT");
    const auto step = std::make_shared<AttStep>();
    if (Axle::AppTrackingAuthorization::IsAppTrackingPermissionRequired()) {
        // The answer may come after the manager is gone, so the callback reaches it through this
        // Ref and tests it first.
        const Ref<ConsentManager> self(this);
        Axle::AppTrackingAuthorization::RequestAppTrackingAuthorization(
            [step, self](Axle::AppTrackingAuthorization::ATTrackingManagerAuthorizationStatus status) {
                step->done = true;
                step->info = {true, status};
                if (ConsentManager* manager = self.Get()) {
                    manager->m_appTrackingRequestedThisSession = true;
                }
            });
        // There is no time-out here: the routine resumes only once the callback has set done.
        while (!step->done) {
            co_await NextFrame();
        }
    }
    if (onComplete) {
        onComplete(step->info);
    }
}

void ConsentManager::DisplayATTDialog(std::function<void(const ATTAuthorisationFlowInfo&)> onComplete) {
    StartRoutine(StartDisplayATT(std::move(onComplete)));
}

Routine ConsentManager::StartCMPFlow(bool forceShowCMP, bool allowBackButton,
                                     std::function<void(const CMPFlowInfo&)> complete) {
    Console::Log("Consent Flow StartCMPFlow");
    const auto step = std::make_shared<CmpStep>();
    // m_cmpProvider must be set by now. In the editor, or where no dialog is required, the step
    // goes straight to complete with InitSucceeded false and leaves the session flags alone.
    if (m_cmpProvider->IsCmpRequired() && !DeviceProfile::IsEditor()) {
        // Where a platform asks for app tracking, a refusal (HasDeniedATT) would be weighed here; none of this
        // build's platforms asks, so every path leaves CMPIgnoredAsATTDenied clear.
        ConsentConfigurationBuilder builder;
        const ConsentConfiguration& configuration = builder.WithProvider(m_cmpProvider)
                                                        .ForceCMPDialog(forceShowCMP)
                                                        .DisableAndroidBackButton(!allowBackButton)
                                                        .Vendors(m_dataProcessors)
                                                        .Build();
        const Ref<ConsentManager> self(this);
        m_consentManagementPlatform.StartConsentFlow(
            configuration,
            [step, self](bool changed, bool wasShown) {
                ConsentManager* manager = self.Get();
                // An answer that comes after the time-out is dropped. Otherwise it would clear the
                // failure flag and raise the seen count after the caller had been told that the
                // start failed.
                if (step->done || !manager) {
                    return;
                }
                Console::Log("CMP flow complete.");
                *step = {true, true, wasShown, changed};
                manager->m_cmpRequestedThisSession = true;
                // Clears a failure left by an earlier run, since the dialog can be asked for again
                // in the same session.
                manager->m_cmpFailedToInitialize = false;
                manager->m_cmpIgnoredAsATTDenied = false;
                if (wasShown) {
                    Preferences::SetInt(k_CMPSeenCountPrefsKey, CMPSeenCount() + 1);
                }
            },
            [step, self] {
                ConsentManager* manager = self.Get();
                if (step->done || !manager) {
                    return;
                }
                Console::Log("CMP flow failed to initialize.");
                step->done = true;
                manager->MarkCMPFailed();
            });
        const double startedAt = Time::RealNow();
        while (!step->done) {
            // An open dialog waits for the player however long it takes; only a silent start times out.
            if (!m_consentManagementPlatform.IsDialogActive() &&
                Time::RealNow() - startedAt >= k_CMPInitTimeoutSeconds) {
                Console::Log("CMP flow timed out initializing.");
                step->done = true;
                MarkCMPFailed();
                break;
            }
            co_await NextFrame();
        }
    }
    if (complete) {
        complete({step->initialised, m_cmpIgnoredAsATTDenied, step->shown, step->changed});
    }
}

// Returns without waiting for the player; complete runs later, from the routine. The first
// argument forces the dialog.
void ConsentManager::DisplayCMPDialog(std::function<void(const CMPFlowInfo&)> complete, bool allowBackButton) {
    StartRoutine(StartCMPFlow(true, allowBackButton, std::move(complete)));
}

// May run before the strategies exist, hence the null checks. The session flags and the age band's
// rules in memory are left as they are.
void ConsentManager::Reset() {
    if (m_age) {
        m_age->Reset();
    }
    m_consentManagementPlatform.ResetCMPData();
    if (m_regionRestrictions) {
        m_regionRestrictions->Reset();
    }
    Preferences::DeleteKey(k_hasSeenAgeGatePrefsKey);
    Preferences::DeleteKey(k_CMPSeenCountPrefsKey);
    WexelPlayerPrefs::DeleteKey(std::string(k_CCPAEnabledPrefsKey), false);
}

} // namespace Axle
