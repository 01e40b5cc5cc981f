#pragma once

#include "Engine/Scene/Component.h"

#include <string_view>

namespace Axle {

/// Turns moments of play into achievement reports at 100 to every game service. The two counters it needs are
/// saved before anything is reported, so a count's report is never repeated even when a service refuses it.
class AchievementManager : public Component {
public:
    AXLE_FIELDS()

    static constexpr std::string_view k_levelsCompleteKey = "LevelsComplete";
    static constexpr std::string_view k_wexelGhostsBeatenKey = "WexelGhostsBeaten";

    /// A stage finished for the first time.
    void LevelComplete();
    /// A built-in ghost overtaken.
    void WexelGhostBeaten();
    /// Fuel picked up on an empty tank.
    void RefuelWhenEmpty();
    /// After a truck was bought: both army trucks unlocked is an achievement.
    void TruckPurchased();

private:
    static std::int32_t Count(std::string_view key);
    static void Report(std::string_view name);
};

} // namespace Axle
