#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Routine.h"

#include <functional>
#include <memory>

namespace Axle {

class AppTrackingAuthorization;
class ConsentFlowDebugOptions;
class IAgeGate;
class IRegionRestrictions;
struct CMPRestrictionsModel;

/// Stands between launch and the game: while the game's object is still inactive it fetches the region's rules,
/// chooses the age gate, age storage and consent platform from them and from its switches, runs the consent
/// manager's flow to its end and only then activates the game's object. A player below the region's minimum age
/// never gets past it in that launch. Its object lives for the whole process.
class ConsentFlow : public Component {
public:
    AXLE_FIELDS(m_ageGateObject, m_appTracking, m_main, m_consentDebugMenu, m_applyRegionRestrictions,
                m_alwaysDisplayAgeGate, m_forceAppstoreAgeRangeFlow, m_debugLogs)
    AXLE_METHODS(Reset, SetConsentDebugMenu)

    /// The object with the age screen's picker.
    Ref<SceneObject> m_ageGateObject;
    /// The platform's app-tracking permission, handed to the consent manager.
    Ref<AppTrackingAuthorization> m_appTracking;
    /// The game's object, inactive until the flow is done.
    Ref<SceneObject> m_main;
    /// The age gate's debug panel; may be absent.
    Ref<ConsentFlowDebugOptions> m_consentDebugMenu;
    /// Ask the backend for the region's rules; otherwise fixed rules apply.
    bool m_applyRegionRestrictions = true;
    /// Remember no age and show at least a self-declared gate everywhere.
    bool m_alwaysDisplayAgeGate = false;
    /// Ask the store's age signals whatever the region says.
    bool m_forceAppstoreAgeRangeFlow = false;
    bool m_debugLogs = false;

    /// Forgets what the consent manager stored, for the debug panel.
    void Reset();
    /// Shows or hides the debug panel; showing it copies the three switches onto it, for display only.
    void SetConsentDebugMenu(bool enable);
    /// One step that sets a mock store age of 0, unverified, when none is set yet.
    Routine DoDebug();
    bool IsDone() const { return m_done; }

    /// Lets a program for tests start the game without asking: while `skip` answers true, the flow settles at once
    /// on the rules of a region that asks nothing (no region request, no age gate, no consent dialog, the rules of
    /// 18 and over) and stores no age. Set before the first world; the shipped game never sets it, so it always asks.
    static void SetSkipRule(std::function<bool()> skip);
    static bool IsSkipping();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Routine Run();
    /// The region's rules: from the backend, or the fixed ones.
    std::shared_ptr<IRegionRestrictions> MakeRegionStrategy() const;
    /// The picker under the rules' gate type, or no gate; the switches may widen what the region asks.
    std::shared_ptr<IAgeGate> ChooseAgeGate(const CMPRestrictionsModel& rules) const;

    bool m_done = false;
};

} // namespace Axle
