#pragma once

#include "Plugins/WexelConsent/Age/AgeGateAdultVerified.h"
#include "Plugins/WexelConsent/Age/AgeSignals.h"

#include <memory>

namespace Axle {

/// The age that the store declares, without a screen of its own. When the store cannot say, a contingency gate
/// takes over and answers from then on; without one the player counts as the youngest band. Enforced, only a lower
/// bound of exactly 18 counts as an adult; otherwise any shared age does.
class AgeGateAppStoreDeclaredStrategy final : public IAgeGate, public IAgeGateWithContingency {
public:
    explicit AgeGateAppStoreDeclaredStrategy(bool enforceAppStoreDeclaredAge)
        : m_enforceAppStoreDeclaredAge(enforceAppStoreDeclaredAge) {}

    bool ShouldShowAgeGate() const override { return true; }
    bool HasSelectedAge() const override;
    AgeGroup GetAgeGroup() const override;
    void Dismiss() override;
    void Show() override;
    std::string GetAgeSource() const override;
    bool ForceDisplay() const override { return true; }
    void SetContingencyStrategy(std::shared_ptr<IAgeGate> contingency) override {
        m_contingency = std::move(contingency);
    }

private:
    void OnRequestComplete(bool success, int lowerBounds, AgeSignals::AgeRangeRequestState state);

    bool m_enforceAppStoreDeclaredAge;
    AgeGroup m_ageGroup = AgeGroup::None;
    std::shared_ptr<IAgeGate> m_contingency;
    bool m_usingContingency = false;
    /// Lets a late answer find out whether the gate still exists.
    std::shared_ptr<AgeGateAppStoreDeclaredStrategy*> m_self = std::make_shared<AgeGateAppStoreDeclaredStrategy*>(this);
};

} // namespace Axle
