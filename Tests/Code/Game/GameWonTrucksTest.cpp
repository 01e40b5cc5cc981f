/*
 * The tests check how two trucks are won without being bought, one by finishing a stage and one by
 * tapping a promotion. A win starts from a live condition, a finished stage or a received event,
 * and is then stored in the preferences, where it holds even after the condition is gone. Being
 * unlocked this way never counts as purchased. A truck's saved state is read directly to see when
 * the win is recorded.
 */
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Truck/Dealer.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/GameFixture.h"

namespace Axle {
namespace {

/// The shipped dealer's two trucks that can be won: the Monster Rod on the desert stage, the Open Classic through
/// the "axle-rally-cup" promotion.
class GameWonTrucksTest : public GameTest {
protected:
    // The item has to exist, since the result is dereferenced unchecked. The reference points into
    // the current game's dealer, so it is fetched again after a restart.
    static const DealerItem& Truck(std::string_view name) { return *Game::Dealer()->GetItem(name); }
    // The default of -100 means that nothing has been saved for the truck.
    static int Saved(const std::string& key) { return WexelPlayerPrefs::GetInt(key, -100, true); }
};

TEST_F(GameWonTrucksTest, FinishingTheDesertStageWinsTheMonsterRod) {
    Started();
    const DealerItem& rod = Truck("MonsterRod");
    EXPECT_FALSE(rod.IsXPromo());
    EXPECT_FALSE(rod.IsUnlocked());
    EXPECT_FALSE(rod.ShowUnlocked());

    const Ref<StageInfo> desert = Game::StageLibrary()->FindStageByName("Desert1");
    EXPECT_EQ(rod.WinConditionText(), "Finish " + desert->DisplayName() + " to win it");
    EXPECT_EQ(Truck("Hauler").WinConditionText(), "");
    // A best distance can be set without reaching the end, so it must not count as a finish. A
    // best time exists only for a completed run.
    desert->SetBestDistance(1800);
    EXPECT_FALSE(rod.IsUnlocked()) << "only a finish wins it";
    desert->SetBestTime(131.5f);
    EXPECT_TRUE(rod.ShowUnlocked()) << "the garage flags the new truck";
    EXPECT_TRUE(rod.IsUnlocked());
    EXPECT_EQ(Saved("MonsterRodIsPurchased"), DealerItem::k_unlocked);
    EXPECT_FALSE(rod.IsPurchased());

    // The developer lock clears the stage's finish, after which the stored win still holds.
    rod.DebugLock();
    EXPECT_FALSE(desert->IsCompleted());
    EXPECT_TRUE(rod.IsUnlocked());
}

TEST_F(GameWonTrucksTest, ATruckWonOnAStageThatDoesNotExistIsNeverWon) {
    Open();
    DealerItem lost;
    lost.m_name = "Lost";
    lost.m_isWinnable = true;
    lost.m_cost = {"Premium", 100};
    lost.m_winCriterion.m_criterionType = UnlockCriterion::CriterionType::Completed;
    lost.m_winStage = "Nowhere";
    // The truck is added after opening and before the first frames, so the check made at start-up
    // comes across it.
    Game::Dealer()->Items().push_back(lost);
    Step(2);
    EXPECT_EQ(Logged("Dealer: Lost is won on a stage that does not exist: Nowhere"), 1);
    // The library's fallback stage must not stand in: finishing it wins nothing.
    Game::StageLibrary()->Stages().front()->SetBestTime(90.0f);
    EXPECT_FALSE(Game::Dealer()->GetItem("Lost")->IsUnlocked());
}

TEST_F(GameWonTrucksTest, AClickOnTheRallyPromotionHandsOverTheOpenClassicForGood) {
    Game& game = Started();
    const DealerItem& classic = Truck("OpenClassic");
    EXPECT_TRUE(classic.IsXPromo());
    EXPECT_EQ(classic.WinConditionText(), "Tap our promotion to claim it");
    EXPECT_FALSE(classic.IsUnlocked());

    // An unknown name and an empty one are both tried, and the saved state stays at the -100
    // default, so neither leaves a trace.
    game.ClaimCrossPromotion("axle-hill-climb");
    game.ClaimCrossPromotion("");
    EXPECT_FALSE(classic.IsUnlocked()) << "another promotion wins nothing";
    EXPECT_EQ(Saved("OpenClassicIsPurchased"), -100);

    game.ClaimCrossPromotion("axle-rally-cup");
    EXPECT_EQ(Saved("OpenClassicIsPurchased"), DealerItem::k_unlocked) << "recorded at the click";
    EXPECT_TRUE(classic.ShowUnlocked());
    EXPECT_FALSE(Truck("MonsterRod").IsUnlocked());

    // The received event is not carried over to the next run, so after this restart only the
    // stored state can keep the truck unlocked.
    Restart();
    Game& again = Started();
    EXPECT_FALSE(again.HasXPromoEvent("axle-rally-cup"));
    EXPECT_TRUE(Truck("OpenClassic").IsUnlocked()) << "the stored win outlives the event";
    EXPECT_FALSE(Truck("OpenClassic").IsPurchased());
}

TEST_F(GameWonTrucksTest, TheDeveloperUnlockOfTheOpenClassicIsItsEvent) {
    Game& game = Started();
    const DealerItem& classic = Truck("OpenClassic");
    classic.DebugUnlock();
    EXPECT_TRUE(game.HasXPromoEvent("axle-rally-cup"));
    EXPECT_TRUE(classic.CanUnlock());
    // Locking takes the event away again and the truck closes with it. The Monster Rod stays open
    // after the same call because its win had already been stored.
    classic.DebugLock();
    EXPECT_FALSE(classic.CanUnlock());
    EXPECT_FALSE(classic.IsUnlocked());
}

} // namespace
} // namespace Axle
