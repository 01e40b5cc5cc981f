#pragma once

#include "Engine/Scene/Routine.h"
#include "Plugins/WexelConsent/Age/IAgeRestrictions.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <functional>
#include <memory>

namespace Axle {

/// Owns the consent strategies for the whole process and runs the consent flow at start-up: the age gate, the
/// age band's rules, the region's rules and the consent dialog. Afterwards the game asks it what the player may
/// consent to. Main thread only.
class ConsentManager : public WexelSingleton<ConsentManager> {
public:
    AXLE_FIELDS()

    /// The rules of the player's band; empty until the flow has settled the band.
    const IAgeRestrictions* AgeRestrictions() const { return m_ageRestrictionsStrategy.get(); }
    void SetAgeGroupRules(AgeGroup group) { m_ageRestrictionsStrategy = AgeRestrictionsFor(group); }

    /// True when the live manager's rules restrict the player; false before any rules are settled.
    static bool IsPlayerAgeRestricted();

protected:
    void OnCreate() override;

private:
    std::unique_ptr<IAgeRestrictions> m_ageRestrictionsStrategy;
};

} // namespace Axle
