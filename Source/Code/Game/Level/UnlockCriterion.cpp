/*
 * Tests a stage's recorded progress against a target, words that condition for the player, and
 * forces it on or off for debugging. The criterion type picks the branch in each of these, so a
 * new type needs a case in all of them and a text key at its index. The test reads the stage's
 * bests, overall or per truck, and the debug methods write bests that the test reads.
 */
#include "Code/Game/Level/UnlockCriterion.h"

#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/Split.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({UnlockCriterion::kCriterionStrings[0], UnlockCriterion::kCriterionStrings[1],
                               UnlockCriterion::kCriterionStrings[2], UnlockCriterion::kCriterionStrings[3]});
} // namespace
} // namespace Axle

namespace Axle {
namespace {

constexpr std::size_t k_maxVehicles = 2;
constexpr int k_secondsPerMinute = 60;

// No text gives a list of size 0, which GetDisplayString needs to tell a criterion without trucks
// from one with a single truck.
std::vector<std::string> SplitTrucks(const std::string& list) {
    return list.empty() ? std::vector<std::string>() : SplitAt(list, ',');
}

// Gives empty text for an index past the end or when there is no dealer, so GetDisplayString can
// ask for trucks 0 and 1 without checking the count.
std::string LocalisedTruck(const std::vector<std::string>& trucks, std::size_t index) {
    const StageServices::IDealer* dealer = StageServices::Dealer();
    return index < trucks.size() && dealer ? dealer->LocalisedTruckName(trucks[index]) : std::string();
}

} // namespace

// Limits are inclusive: a target of 90 seconds is met by a best of 90, and a target of 500 metres
// by a best of 500. When trucks are named, one of them meeting the target is enough.
bool UnlockCriterion::IsSatisfied() const {
    if (!m_stage) {
        return false;
    }
    if (m_vehicle.empty()) {
        switch (m_criterionType) {
        case CriterionType::Completed: return m_stage->IsCompleted();
        case CriterionType::Time: return m_stage->BestTime() <= m_targetValue;
        case CriterionType::Distance: return m_targetValue <= static_cast<float>(m_stage->BestDistance());
        case CriterionType::XPromo: return false;
        }
        return false;
    }
    for (const std::string& truck : SplitTrucks(m_vehicle)) {
        if (IsSatisfiedBy(truck)) {
            return true;
        }
    }
    return false;
}

// Dereferences m_stage unchecked; IsSatisfied has already returned when it is null.
bool UnlockCriterion::IsSatisfiedBy(const std::string& truck) const {
    switch (m_criterionType) {
    case CriterionType::Completed: return m_stage->IsCompletedInVehicle(truck);
    case CriterionType::Time: return m_stage->GetVehicleBestTime(truck) <= m_targetValue;
    case CriterionType::Distance: return m_targetValue <= static_cast<float>(m_stage->GetVehicleBestDistance(truck));
    case CriterionType::XPromo: return false;
    }
    return false;
}

std::string UnlockCriterion::GetDisplayString(const std::string& orOwnVehicle) const {
    const std::vector<std::string> trucks = SplitTrucks(m_vehicle);
    // The enum value is the array index, so kCriterionStrings must stay in the order of
    // CriterionType.
    std::string key(UnlockCriterion::kCriterionStrings[static_cast<std::size_t>(m_criterionType)]);
    // With more than two trucks the error is logged and the key keeps no truck suffix, but a text
    // is still returned.
    if (trucks.size() > k_maxVehicles) {
        Console::Error("Unlock criteria can use at most 2 vehicles");
    } else if (trucks.size() == 2) {
        key += "_VEHICLES";
    } else if (trucks.size() == 1) {
        key += "_VEHICLE";
    }
    std::string secondTruck = LocalisedTruck(trucks, 1);
    // The suffixes add up: a time criterion with one truck and an own-truck alternative gives
    // UNLOCK_TIME_VEHICLE_OR_OWN. The alternative then takes the fourth format argument, where a
    // second truck would go.
    if (!orOwnVehicle.empty()) {
        key += "_OR_OWN";
        secondTruck = orOwnVehicle;
    }
    const std::string stage = m_stage ? m_stage->DisplayName() : std::string();
    std::string target;
    if (m_criterionType == CriterionType::Time) {
        // Fractions are cut off and seconds padded to two digits: 125.7 becomes 125, shown as
        // 2:05.
        const int seconds = static_cast<int>(m_targetValue);
        target = std::to_string(seconds / k_secondsPerMinute) + ":" + (seconds % k_secondsPerMinute < 10 ? "0" : "") +
                 std::to_string(seconds % k_secondsPerMinute);
    } else {
        target = ToText(FormatArgument(m_targetValue));
    }
    return WexelCore::LocaliseFormat(key, stage, target, LocalisedTruck(trucks, 0), secondTruck);
}

// For a time criterion the target itself is stored as the best time, which passes because the
// comparison in IsSatisfied includes equality.
void UnlockCriterion::DebugUnlock() const {
    switch (m_criterionType) {
    case CriterionType::Time:
    case CriterionType::Completed:
        if (m_stage) {
            m_stage->SetBestTime(m_targetValue);
        }
        break;
    case CriterionType::Distance:
        if (m_stage) {
            m_stage->SetBestDistance(static_cast<std::int32_t>(m_targetValue));
        }
        break;
    case CriterionType::XPromo:
        if (StageServices::IGame* game = StageServices::Game()) {
            game->AddXPromoEvent(m_xpromoEvent);
        }
        break;
    }
}

// StageInfo::DebugLock calls this for each criterion before it resets the purchase state. Without
// a stage or a game service there is nothing to clear and the call does nothing.
void UnlockCriterion::DebugLock() const {
    switch (m_criterionType) {
    case CriterionType::Time:
    case CriterionType::Completed:
        if (m_stage) {
            m_stage->SetBestTime(StageInfo::k_neverFinished);
        }
        break;
    case CriterionType::Distance:
        if (m_stage) {
            m_stage->SetBestDistance(0);
        }
        break;
    case CriterionType::XPromo:
        if (StageServices::IGame* game = StageServices::Game()) {
            game->RemoveXPromoEvent(m_xpromoEvent);
        }
        break;
    }
}

} // namespace Axle
