#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Scene/Declare.h"

#include <array>
#include <string>
#include <string_view>

namespace Axle {

class StageInfo;

/// The condition that unlocks a stage, or wins a truck: a time, a distance or a finish on a stage, perhaps with one
/// of one or two trucks, or a cross-promotion.
class UnlockCriterion {
public:
    enum class CriterionType { Time = 0, Distance = 1, Completed = 2, XPromo = 3 };

    static constexpr std::array<std::string_view, 4> kCriterionStrings{"UNLOCK_TIME", "UNLOCK_DISTANCE",
                                                                       "UNLOCK_COMPLETE", "UNLOCK_XPROMO"};

    AXLE_FIELDS(m_stage, m_targetValue, m_criterionType, m_xpromoEvent, m_vehicle)

    /// A criterion without a stage is never met; a cross-promotion is never met here.
    bool IsSatisfied() const;
    /// The localised unlock text; orOwnVehicle, when not empty, names a truck whose ownership also unlocks.
    std::string GetDisplayString(const std::string& orOwnVehicle = {}) const;
    CriterionType Type() const { return m_criterionType; }
    const std::string& XPromoEvent() const { return m_xpromoEvent; }
    void DebugUnlock() const;
    void DebugLock() const;

    /// The stage whose progress is tested.
    Ref<StageInfo> m_stage;
    /// Seconds for a time, metres for a distance.
    float m_targetValue = 0;
    CriterionType m_criterionType = CriterionType::Distance;
    std::string m_xpromoEvent;
    /// Empty, or one or two truck names separated by a comma.
    std::string m_vehicle;

private:
    bool IsSatisfiedBy(const std::string& truck) const;
};

} // namespace Axle
