#pragma once

#include "Engine/Scene/Routine.h"
#include "Plugins/WexelConsent/Age/IAgeGate.h"
#include "Plugins/WexelConsent/Age/IAgeRestrictions.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentFlowConfiguration.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManagementPlatform.h"
#include "Plugins/WexelCore/Components/AppTrackingAuthorization.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <functional>
#include <memory>

namespace Axle {

/// What the consent dialog's step came to.
struct CMPFlowInfo {
    bool InitSucceeded = false;
    bool IgnoredAsATTDenied = false;
    bool PopUpShown = false;
    bool ChangesMade = false;
};

/// What the app-tracking step came to.
struct ATTAuthorisationFlowInfo {
    using Status = AppTrackingAuthorization::ATTrackingManagerAuthorizationStatus;
    bool PopUpShown = false;
    Status AuthorizationStatus = Status::ATTrackingManagerAuthorizationStatusNotDetermined;

    bool ConsentGiven() const { return AuthorizationStatus == Status::ATTrackingManagerAuthorizationStatusAuthorized; }
    bool ConsentDenied() const { return AuthorizationStatus == Status::ATTrackingManagerAuthorizationStatusDenied; }
};

/// The kind of region the flow ended up in, told from the strategies it chose.
enum class ConsentRegion { UK = 0, EUEEA = 1, ROW = 2 };

/// Owns the consent strategies for the whole process and runs the consent flow at start-up: the age gate, the
/// age band's rules, the region's rules and the consent dialog, whose outcome goes into the consent registry.
/// Afterwards the game asks it what the player may consent to. Main thread only.
class ConsentManager : public WexelSingleton<ConsentManager> {
public:
    AXLE_FIELDS()

    static constexpr std::string_view k_hasSeenAgeGatePrefsKey = "HasSeenAgeGate";
    static constexpr std::string_view k_CMPSeenCountPrefsKey = "CMPSeenCount";
    static constexpr std::string_view k_CCPAEnabledPrefsKey = "CCPAEnabled";
    /// Real seconds that the consent platform may take to start while no dialog shows.
    static constexpr double k_CMPInitTimeoutSeconds = 10.0;

    void Initialize(const ConsentFlowConfiguration& configuration);
    /// The whole flow; onComplete runs at its end. It waits without limit on the age gate, the app-tracking prompt
    /// and an open dialog. Each callback may be empty.
    Routine StartConsentFlow(std::function<void()> onComplete, std::function<void(const CMPFlowInfo&)> onCmpComplete,
                             std::function<void(const ATTAuthorisationFlowInfo&)> onAttShown = {});
    /// Shows the consent dialog again, whatever was seen before.
    void DisplayCMPDialog(std::function<void(const CMPFlowInfo&)> complete, bool allowBackButton);
    /// Asks for the app-tracking permission where the platform has the prompt.
    void DisplayATTDialog(std::function<void(const ATTAuthorisationFlowInfo&)> onComplete);
    void EnableCCPA(bool isEnabled);
    /// Forgets the age, the dialog's answers and the region's cache.
    void Reset();
    /// Kept for callers of the older flow: the region's cache is the region strategy's own.
    void ResetCMPRegionCheckCache() {}

    /// The rules of the player's band; empty until the flow has settled the band.
    const IAgeRestrictions* AgeRestrictions() const { return m_ageRestrictionsStrategy.get(); }
    void SetAgeGroupRules(AgeGroup group) { m_ageRestrictionsStrategy = AgeRestrictionsFor(group); }
    const IAge* Age() const { return m_age.get(); }
    const IAgeGate* AgeGate() const { return m_ageGate.get(); }
    const IRegionRestrictions* RegionRestrictions() const { return m_regionRestrictions.get(); }
    const ICmpProvider* CmpProvider() const { return m_cmpProvider.get(); }
    /// The services that process the player's data; empty before Initialize.
    const IDataProcessingServices* DataProcessingServices() const { return m_dataProcessors.get(); }
    const Ref<Axle::AppTrackingAuthorization>& AppTrackingAuthorization() const { return m_appTracking; }
    ConsentManagementPlatform& Platform() { return m_consentManagementPlatform; }
    AgeGroup SelectedAgeGroup() const;
    Axle::ConsentRegion ConsentRegion() const;
    bool CanResurfaceCMP() const;
    /// True only where the platform asks for app tracking and the player refused it.
    bool HasDeniedATT() const;
    static int CMPSeenCount();
    static bool HasSeenAgeGate();
    static bool HasSeenAgeGateBefore() { return HasSeenAgeGate(); }
    static void WriteHasSeenAgeGate(bool seen);
    static bool CCPAEnabled();

    /// The strategies' type names, for the debug panel; "None" for a missing region strategy.
    std::string AgeRestrictionImpl() const;
    std::string AgeGateImpl() const;
    std::string AgeStorageImpl() const;
    std::string RegionRestrictionImpl() const;

    bool AppTrackingRequestedThisSession() const { return m_appTrackingRequestedThisSession; }
    void SetAppTrackingRequestedThisSession(bool value) { m_appTrackingRequestedThisSession = value; }
    bool CMPRequestedThisSession() const { return m_cmpRequestedThisSession; }
    void SetCMPRequestedThisSession(bool value) { m_cmpRequestedThisSession = value; }
    bool CMPFailedToInitialize() const { return m_cmpFailedToInitialize; }
    void SetCMPFailedToInitialize(bool value) { m_cmpFailedToInitialize = value; }
    bool CMPIgnoredAsATTDenied() const { return m_cmpIgnoredAsATTDenied; }
    void SetCMPIgnoredAsATTDenied(bool value) { m_cmpIgnoredAsATTDenied = value; }

    /// True when the live manager's rules restrict the player; false before any rules are settled.
    static bool IsPlayerAgeRestricted();

protected:
    void OnCreate() override;

private:
    Routine StartAgeGateFlow(std::function<void(AgeGroup)> complete);
    void ApplyAgeRestrictions();
    void ApplyRegionRestrictions();
    Routine StartDisplayATT(std::function<void(const ATTAuthorisationFlowInfo&)> onComplete);
    Routine StartCMPFlow(bool forceShowCMP, bool allowBackButton, std::function<void(const CMPFlowInfo&)> complete);
    void MarkCMPFailed();

    ConsentManagementPlatform m_consentManagementPlatform;
    Ref<Axle::AppTrackingAuthorization> m_appTracking;
    std::shared_ptr<IAgeGate> m_ageGate;
    std::shared_ptr<IAge> m_age;
    std::shared_ptr<IDataProcessingServices> m_dataProcessors;
    std::shared_ptr<ICmpProvider> m_cmpProvider;
    std::shared_ptr<IRegionRestrictions> m_regionRestrictions;
    std::unique_ptr<IAgeRestrictions> m_ageRestrictionsStrategy;
    bool m_appTrackingRequestedThisSession = false;
    bool m_cmpRequestedThisSession = false;
    bool m_cmpFailedToInitialize = false;
    bool m_cmpIgnoredAsATTDenied = false;
};

} // namespace Axle
