/*
 * Checks how PlayerLevel turns XP into levels, what it saves and which events it routes. SetXP
 * takes the cost of a level off as often as it fits, routes each level reached and then stores
 * what is left. The fixture writes each routed event as its code and number, so the tests can
 * check order as well as values. Load reads the prefs, so a second Load in the same test starts
 * from what the first one saved.
 */
#include "Code/Game/Player/PlayerLevel.h"

#include "Code/Game/GameEventCode.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {
namespace {

class PlayerLevelTest : public WorldTest {
protected:
    PlayerLevelTest() {
        // Listens to all events of the GameEventCode type; the cast needs each of them to carry an
        // int.
        EventRouter::Global().AddHandlerForType(EventRouter::Handler2([this](EventValue value, const std::any& data) {
                                                    routed.push_back(
                                                        fmt::format("{} {}", value.value, std::any_cast<int>(data)));
                                                }),
                                                typeid(GameEventCode));
    }

    Ref<PlayerLevel> Load(std::string json = R"({"PlayerLevel": {}})") {
        Ref<PlayerLevel> level = Spawn(std::move(json))->Find<PlayerLevel>();
        level->LoadFromPrefs();
        return level;
    }
    // The -100 marks a key that was never saved, as no test here saves that number.
    static int Saved(const std::string& key) { return WexelPlayerPrefs::GetInt(key, -100, true); }

    /// "0 500" is the XP event with 500, "1 6" the level event with 6.
    std::vector<std::string> routed;
};

TEST_F(PlayerLevelTest, AFreshInstallStartsAtLevelFiveQuietly) {
    const Ref<PlayerLevel> level = Load();
    EXPECT_EQ(level->Level(), 5);
    EXPECT_EQ(level->XP(), 0);
    EXPECT_TRUE(routed.empty());
    // Loading the defaults writes nothing to the prefs.
    EXPECT_EQ(Saved("PlayerLevel"), -100);
}

TEST_F(PlayerLevelTest, XPRaisesOneLevelPerStepThenRoutesTheRest) {
    const Ref<PlayerLevel> level = Load();
    // At 1000 XP a level, 2500 pays for two levels, 5 to 7, and leaves 500. Both levels are routed
    // before the single XP event.
    level->SetXP(2500);
    EXPECT_EQ(level->Level(), 7);
    EXPECT_EQ(level->XP(), 500);
    EXPECT_THAT(routed, testing::ElementsAre("1 6", "1 7", "0 500"));
    EXPECT_EQ(Saved("PlayerLevel"), 7);
    EXPECT_EQ(Saved("PlayerXP"), 500);

    routed.clear();
    level->SetXP(500);
    EXPECT_TRUE(routed.empty()) << "unchanged XP routes nothing";
    // The new value replaces the old one and isn't added to it: 1500 pays for one level and leaves
    // 500.
    level->SetXP(1500);
    EXPECT_EQ(level->Level(), 8);
    EXPECT_EQ(level->XP(), 500);
    level->SetXP(-40);
    EXPECT_EQ(level->Level(), 8) << "negative XP lowers no level";
    // The negative value is saved as it is, not raised to 0.
    EXPECT_EQ(Saved("PlayerXP"), -40);

    Restart();
    EXPECT_EQ(Load()->Level(), 8);
}

TEST_F(PlayerLevelTest, LevelsBelowTheStartOrUnchangedAreIgnored) {
    const Ref<PlayerLevel> level = Load();
    // 4 lies below the starting level and 5 is the current one, so neither routes an event.
    level->SetLevel(4);
    level->SetLevel(5);
    EXPECT_TRUE(routed.empty());
    level->SetLevel(9);
    level->SetXP(300);
    routed.clear();
    // Clearing goes back to level 5 and 0 XP, routes both, and saves these values; the keys aren't
    // removed, or Saved would give -100.
    level->ClearFromPrefs();
    EXPECT_THAT(routed, testing::ElementsAre("1 5", "0 0"));
    EXPECT_EQ(Saved("PlayerLevel"), 5);
    EXPECT_EQ(Saved("PlayerXP"), 0);
}

TEST_F(PlayerLevelTest, APurchaseEarnsXPAndAnAuthoredStepOfZeroRaisesNothing) {
    const Ref<PlayerLevel> level = Load();
    // The spawned part hears the purchase without being called directly: 1200 XP pays for one
    // level and leaves 200.
    TruckServices::PurchaseXPEarned()(1200);
    EXPECT_EQ(level->Level(), 6);
    EXPECT_EQ(level->XP(), 200);

    // A step of 0 would fit into any XP without end, so it must raise nothing: the 50 stays whole
    // and the level remains the 6 saved by the first part.
    const Ref<PlayerLevel> flat = Load(R"({"PlayerLevel": {"defaultNextLevelXP": 0}})");
    flat->SetXP(50);
    EXPECT_EQ(flat->Level(), 6) << "the saved level is shared";
    EXPECT_EQ(flat->XP(), 50);
}

} // namespace
} // namespace Axle
