/*
 * Tests a stage's records, lock, purchase, checkpoints, unlock texts and leaderboards on a small
 * library of three stages, and then the order of the shipped ones. The tests act through StageInfo
 * and StageLibrary and look for the result in the stored preferences, in the log, or in
 * StageDoubles, which supplies the current truck, the owned trucks and the balances and collects
 * the unlock reports. Records and locks share the preferences, so a distance set on Hills can open
 * Canyon.
 */
#include "Code/Game/Level/StageInfo.h"

#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/StageDoubles.h"
#include "Tests/Support/WorldTest.h"

#include <algorithm>
#include <limits>

namespace Axle {
namespace {

// The best time of a stage that has no record; a real time compares below it.
constexpr float k_never = std::numeric_limits<float>::infinity();

/// Hills is free with three ghosts and two checkpoints; Canyon costs 3000 and opens with 1500 m on Hills in a
/// Monster or by owning the Monster; Ridge costs 1000 and has no rule.
constexpr const char* k_library = R"({"StageLibrary": {"stages": ["Hills", "Canyon", "Ridge"]}, "children": {
    "Hills": {"StageInfo": {"name": "Hills", "cost": 0, "checkpoints": [[500, 10], [1200, 20]],
        "ghosts": [[800, 90, "Micro", "", false], [2000, 70, "Micro", "", true], [2000, 60, "Monster", "", true]]}},
    "Canyon": {"StageInfo": {"name": "Canyon", "cost": 3000, "requiredVehicles": ["Monster"],
        "unlockCriteria": [{"stage": "Hills", "targetValue": 1500, "criterionType": "Distance",
                            "vehicle": "Tractor,Monster"}]}},
    "Ridge": {"StageInfo": {"name": "Ridge", "cost": 1000}}}})";

// The doubles are a member, so they stand before the constructor's body spawns the library that
// asks them for trucks and money.
class StageInfoTest : public WorldTest {
protected:
    StageInfoTest() { Load(); }
    // Spawns the library anew and points the three references at it. It has to run again after a
    // Restart, before the stages are used.
    void Load() {
        m_library = Spawn(k_library)->Find<StageLibrary>();
        m_hills = m_library->FindStageByName("Hills");
        m_canyon = m_library->FindStageByName("Canyon");
    }

    StageDoubles m_game;
    Ref<StageLibrary> m_library;
    Ref<StageInfo> m_hills;
    Ref<StageInfo> m_canyon;
};

TEST_F(StageInfoTest, RecordsLiveUnderTheStageAndTruckKeysAndSurviveARestart) {
    m_game.truckType = "Monster";
    m_game.prestigeLevel = 2;
    m_hills->SetBestTime(61.5f);
    m_hills->SetBestDistance(2000);
    m_hills->SetCurrentVehicleBestTime(62.0f);
    m_hills->SetVehicleBestDistance("Micro", 0, 900);
    m_hills->SetRuns(4);
    // After this the library and the doubles are new, so the values below can come from nowhere
    // but the preferences.
    Restart();
    StageDoubles game;
    Load();
    // A key is the stage's name, then the truck and its prestige level where the record belongs to
    // one, then the kind of record. Level 2 of the Monster gives "HillsMonster2", while level 0 of
    // the Micro adds no digit and gives "HillsMicro". Stored records are found by these exact
    // texts.
    EXPECT_EQ(WexelPlayerPrefs::GetFloat("HillsBestTime"), 61.5f);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("HillsBestDistace"), 2000);
    EXPECT_EQ(WexelPlayerPrefs::GetFloat("HillsMonster2BestTime"), 62.0f);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("HillsMicroBestDistace"), 900);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("HillsTrackCompletions"), 4);
    EXPECT_EQ(m_hills->GetVehicleBestTime("Monster"), 62.0f) << "the best over prestige levels";
    EXPECT_TRUE(m_hills->IsCompletedInVehicle("Monster"));
    EXPECT_EQ(m_canyon->BestTime(), k_never);
    // The Monster has a time and counts; the Micro has a distance of 900 and no time, and does
    // not.
    EXPECT_EQ(m_hills->VehiclesCompletedCount(), 1);
}

TEST_F(StageInfoTest, AStageUnlocksOnceWhenItsRuleIsMetOrItsTruckIsOwned) {
    EXPECT_FALSE(m_hills->IsLocked()) << "free";
    EXPECT_TRUE(m_canyon->IsLocked());
    EXPECT_TRUE(m_library->FindStageByName("Ridge")->IsLocked()) << "no rule opens it but buying";

    // Canyon's rule asks for 1500 m in a Tractor or a Monster, so this meets it exactly: the
    // target itself is enough.
    m_hills->SetVehicleBestDistance("Monster", 3, 1500); // the second truck, at its top prestige level
    EXPECT_FALSE(m_canyon->IsLocked());
    // Asked a second time on purpose: the single report below shows that a repeated question does
    // not announce the unlock again.
    EXPECT_FALSE(m_canyon->IsLocked());
    EXPECT_EQ(m_game.unlockReports, std::vector<std::string>{"Canyon:unlocked"});
    EXPECT_EQ(WexelPlayerPrefs::GetInt("CanyonIsPurchased"), StageInfo::k_unlocked);
    // Unlocking and buying share one stored key with different values, so a stage opened by its
    // rule does not pass for a bought one.
    EXPECT_FALSE(m_canyon->IsPurchased());

    // Locking alone would not last: with 1500 m still stored for the Monster, the rule would open
    // Canyon again.
    m_canyon->DebugLock();
    m_hills->SetVehicleBestDistance("Monster", 3, 0); // the developer lock clears only the overall distance
    EXPECT_TRUE(m_canyon->IsLocked());
    m_game.unlockedTrucks.insert("Monster");
    EXPECT_FALSE(m_canyon->IsLocked());
}

TEST_F(StageInfoTest, BuyingChecksPremiumAndRecordsThePurchase) {
    // Canyon costs 3000: a balance one short is refused, and one equal to the cost is enough. Its
    // unlock rule is unmet here, so a stage can be bought while still locked.
    m_game.balances["Premium"] = 2999;
    EXPECT_EQ(m_canyon->CanPurchase(), StageInfo::StagePurchaseResult::NotEnoughCurrency);
    m_game.balances["Premium"] = 3000;
    EXPECT_EQ(m_canyon->CanPurchase(), StageInfo::StagePurchaseResult::ReadyToProcess);
    m_canyon->Purchase();
    EXPECT_TRUE(m_canyon->IsPurchased());
    EXPECT_EQ(m_game.balances["Premium"], 3000) << "the caller takes the money";
    EXPECT_EQ(m_game.unlockReports, std::vector<std::string>{"Canyon:bought"});
}

TEST_F(StageInfoTest, CheckpointsPayOnceInOrder) {
    EXPECT_EQ(m_hills->GetNextCheckpointDistance(), 500);
    m_hills->CheckpointPassed();
    EXPECT_EQ(m_hills->GetNextCheckpointDistance(), 1200);
    m_hills->CheckpointPassed();
    EXPECT_EQ(m_hills->GetNextCheckpointDistance(), StageInfo::k_noCheckpoint);
    // Both checkpoints are spent, so this third call pays nothing and logs a line. The balance
    // stays at 10 + 20 = 30.
    m_hills->CheckpointPassed();
    EXPECT_EQ(m_game.balances["Premium"], 30);
    EXPECT_EQ(Logged("StageInfo.CheckpointPassed called with no active checkpoint"), 1);
    // Hills has checkpoints 0 and 1; an index past them gives a reward of 0.
    EXPECT_EQ(m_hills->GetCheckpointReward(5), 0);
}

TEST_F(StageInfoTest, UnlockTextsNameTheirTrucksAndTimes) {
    // The text key comes back as the text here, which shows the wording chosen: the rule names two
    // trucks, hence the plural.
    EXPECT_EQ(m_canyon->UnlockCriteria()[0].GetDisplayString(), "UNLOCK_DISTANCE_VEHICLES");
    UnlockCriterion time;
    time.m_criterionType = UnlockCriterion::CriterionType::Time;
    // Shown as 1:15, since the fraction of a second is dropped; rounding would give 1:16.
    time.m_targetValue = 75.9f;
    time.m_vehicle = "Micro";
    EXPECT_EQ(time.GetDisplayString("~Monster"), "UNLOCK_TIME_VEHICLE_OR_OWN");
    // Three trucks are more than a text can name: that is logged, and the wording without trucks
    // is used.
    time.m_vehicle = "A,B,C";
    EXPECT_EQ(time.GetDisplayString(), WexelCore::LocaliseFormat("UNLOCK_TIME", "", "1:15"));
    EXPECT_EQ(Logged("Unlock criteria can use at most 2 vehicles"), 1);
    EXPECT_FALSE(time.IsSatisfied()) << "no stage";
}

TEST_F(StageInfoTest, AFreshBoardIsTheThreeGhostsStrongestFirstThenThePlayer) {
    Leaderboard& board = m_hills->GetLeaderboard();
    ASSERT_EQ(board.NumEntries(), 3);
    // The longer distance ranks first and the shorter time breaks a tie: ghosts 2 and 1 both reach
    // 2000 m, in 60 and 70 seconds, and ghost 0 stops at 800 m.
    EXPECT_EQ(board.GetEntry(0).m_wexelGhostIndex, 2);
    EXPECT_EQ(board.GetEntry(2).m_wexelGhostIndex, 0);
    EXPECT_EQ(board.GetEntry(0).m_name, "GHOST_NAME_2");

    m_hills->SetBestDistance(2000);
    m_hills->SetBestTime(65);
    // The board is built again to take in the records just set. With 2000 m in 65 seconds the
    // player falls between the ghosts of 60 and 70, at index 1.
    Leaderboard& seeded = m_hills->CreateLeaderboard();
    ASSERT_EQ(seeded.NumEntries(), 4);
    EXPECT_EQ(seeded.PlayerIndex(), 1);
    EXPECT_EQ(seeded.GetEntry(1).m_name, WexelCore::Localise("LEADERBOARD_YOU"));
    EXPECT_EQ(m_hills->GetVIPLeaderboard().Name(), "HillsVIP");
}

TEST_F(StageInfoTest, TheFirstStageNeverCountsAsANewUnlock) {
    EXPECT_EQ(m_library->GetUnlockedItems(), 0);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("HillsShowUnlocked"), 1) << "its marker was cleared";
    // Owning the Monster opens Canyon, which is at index 1 and so is found both to the right of 0
    // and to the left of 2.
    m_game.unlockedTrucks.insert("Monster");
    EXPECT_EQ(m_library->GetUnlockItemsRight(0), 1);
    EXPECT_EQ(m_library->GetUnlockItemsLeft(2), 1);
    m_library->ClearUnlockedItems();
    EXPECT_EQ(m_library->GetUnlockedItems(), 0);
    // An unknown name gives the first stage and not null, so a caller cannot tell a missing stage
    // by a null check.
    EXPECT_EQ(m_library->FindStageByName("Nowhere"), m_hills);
}

TEST_F(StageInfoTest, EveryShippedStageAfterTheFirstOpensFromAnEarlierOne) {
    const Ref<StageLibrary> shipped = Resources::Load<StageLibrary>("Stages/StageLibrary");
    ASSERT_TRUE(shipped);
    const std::vector<Ref<StageInfo>>& stages = shipped->Stages();
    // With fewer than two stages the loop would have no unlock rule to check, and front() needs at
    // least one.
    ASSERT_GE(stages.size(), 2u);
    EXPECT_TRUE(stages.front()->m_unlockCriteria.empty()) << "the first stage is open";
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageInfo& stage = *stages[i];
        EXPECT_EQ(stage.m_name.find('_'), std::string::npos);
        EXPECT_EQ(stage.m_ghosts.size(), 3u) << stage.m_name;
        if (i == 0) {
            continue;
        }
        ASSERT_FALSE(stage.m_unlockCriteria.empty()) << stage.m_name;
        for (const UnlockCriterion& criterion : stage.m_unlockCriteria) {
            // Searches just the stages before this one: for index 2, those at 0 and 1. A rule that
            // points to its own stage, to a later one or to none is not found and fails.
            const auto earlier =
                std::find(stages.begin(), stages.begin() + static_cast<std::ptrdiff_t>(i), criterion.m_stage);
            EXPECT_NE(earlier, stages.begin() + static_cast<std::ptrdiff_t>(i))
                << stage.m_name << " opens from a stage the player meets first";
        }
    }
}

} // namespace
} // namespace Axle
