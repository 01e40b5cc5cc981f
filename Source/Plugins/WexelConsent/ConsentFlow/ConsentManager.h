#pragma once

#include "Engine/Scene/Routine.h"
#include "Plugins/WexelConsent/Age/IAgeGate.h"
#include "Plugins/WexelConsent/Age/IAgeRestrictions.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentStrategies.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <functional>
#include <memory>

namespace Axle {

/// The strategies that the start-up flow chose, handed to the consent manager.
struct ConsentFlowConfiguration {
    std::shared_ptr<IAgeGate> AgeGate;
    std::shared_ptr<IAge> Age;
    std::shared_ptr<DataProcessors> Processors;
    std::shared_ptr<ICmpProvider> CmpProvider;
    std::shared_ptr<IRegionRestrictions> RegionRestrictions;
    bool VerboseLogging = false;
};

/// What the consent dialog's step came to.
struct CMPFlowInfo {
    bool InitSucceeded = false;
    bool IgnoredAsATTDenied = false;
    bool PopUpShown = false;
    bool ChangesMade = false;
};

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
    /// The whole flow; onComplete runs at its end. It waits without limit on the age gate and an open dialog.
    Routine StartConsentFlow(std::function<void()> onComplete, std::function<void(const CMPFlowInfo&)> onCmpComplete);
    /// Shows the consent dialog again, whatever was seen before.
    void DisplayCMPDialog(std::function<void(const CMPFlowInfo&)> complete, bool allowBackButton);
    void EnableCCPA(bool isEnabled);
    /// Forgets the age, the dialog's answers and the region's cache.
    void Reset();

    /// The rules of the player's band; empty until the flow has settled the band.
    const IAgeRestrictions* AgeRestrictions() const { return m_ageRestrictionsStrategy.get(); }
    void SetAgeGroupRules(AgeGroup group) { m_ageRestrictionsStrategy = AgeRestrictionsFor(group); }
    const IAge* Age() const { return m_age.get(); }
    const IAgeGate* AgeGate() const { return m_ageGate.get(); }
    const IRegionRestrictions* RegionRestrictions() const { return m_regionRestrictions.get(); }
    const ICmpProvider* CmpProvider() const { return m_cmpProvider.get(); }
    /// The services that process the player's data; empty before Initialize.
    const DataProcessors* DataProcessingServices() const { return m_dataProcessors.get(); }
    AgeGroup SelectedAgeGroup() const;
    bool CanResurfaceCMP() const;
    static int CMPSeenCount();
    static bool HasSeenAgeGate();
    static bool CCPAEnabled();

    bool CMPRequestedThisSession() const { return m_cmpRequestedThisSession; }
    bool CMPFailedToInitialize() const { return m_cmpFailedToInitialize; }

    /// True when the live manager's rules restrict the player; false before any rules are settled.
    static bool IsPlayerAgeRestricted();

protected:
    void OnCreate() override;

private:
    Routine StartAgeGateFlow(std::function<void(AgeGroup)> complete);
    void ApplyAgeRestrictions();
    void ApplyRegionRestrictions();
    Routine StartCMPFlow(bool forceShowCMP, bool allowBackButton, std::function<void(const CMPFlowInfo&)> complete);
    void ApplyConsentChoices();
    void MarkCMPFailed();

    std::shared_ptr<IAgeGate> m_ageGate;
    std::shared_ptr<IAge> m_age;
    std::shared_ptr<DataProcessors> m_dataProcessors;
    std::shared_ptr<ICmpProvider> m_cmpProvider;
    std::shared_ptr<IRegionRestrictions> m_regionRestrictions;
    std::unique_ptr<IAgeRestrictions> m_ageRestrictionsStrategy;
    bool m_verboseLogging = false;
    bool m_cmpRequestedThisSession = false;
    bool m_cmpFailedToInitialize = false;
};

} // namespace Axle
