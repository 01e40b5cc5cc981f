/*
 * Fills an end-of-run leaderboard and checks its order, its overtake rewards and its report of
 * being done. PopulateButtons builds a local list from the stage's ghosts and the player's best,
 * so that best has to be set before it. RefreshEntries then asks the backend for rows and merges
 * the ghosts into them; TableBackend answers from a table keyed by the call's name, which a test
 * fills beforehand. Without a backend the local list stays.
 */
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/UI/Elements/MenuCommon.h"
#include "Code/Game/UI/Elements/UILeaderboard.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelSocial/WexelSocial.h"
#include "Tests/Code/Game/StageDoubles.h"
#include "Tests/Code/Game/UI/ResultsDoubles.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

// Builds one row in the shape of the server's answer. The shown name is the id with "~" in front,
// so "ann" becomes "~ann". Rows that fall short of the stage's 2000 m are given a time of 0.
Value Row(std::int32_t rank, const char* id, std::int32_t distance, float time, std::int32_t vehicle) {
    return Value(ValueMap{{"rank", Value(rank)},
                          {"userId", Value(std::string(id))},
                          {"userName", Value(std::string("~") + id)},
                          {"distanceCovered", Value(distance)},
                          {"timeTaken", Value(time)},
                          {"vehicleId", Value(vehicle)}});
}

class LeaderboardTest : public WorldTest {
protected:
    void SetUp() override {
        // The ghosts stand in rising order of distance, so index 0 is the 900 m one and index 2
        // the finished one. Six rows are enough for the longest list here, three ghosts and three
        // server rows.
        const Ref<SceneObject> panel = Spawn(R"({"children": {
            "Stage": {"StageInfo": {"name": "TestHills", "distance": 2000, "cost": 0, "ghosts": [
                {"distance": 900, "truckType": "Micro"}, {"distance": 1500, "truckType": "Micro"},
                {"distance": 2000, "time": 95.2, "completedStage": true, "truckType": "Micro"}]}},
            "Board": {"RectTransform": {}, "UILeaderboard": {"isEndOfRun": true}, "children": {
                "Row#1": {"extends": "_LeaderboardRow"}, "Row#2": {"extends": "_LeaderboardRow"},
                "Row#3": {"extends": "_LeaderboardRow"}, "Row#4": {"extends": "_LeaderboardRow"},
                "Row#5": {"extends": "_LeaderboardRow"}, "Row#6": {"extends": "_LeaderboardRow"}}}}})");
        m_stage = panel->FindChild("Stage")->Find<StageInfo>();
        m_board = panel->FindChild("Board")->Find<UILeaderboard>();
        m_board->OnEndResultsLeaderboardDone = [this] { ++m_done; };
        auto backend = std::make_unique<TableBackend>();
        // The pointer is taken before the move hands the backend over to WexelBackend. Tests set
        // answers and read calls through it, and it must not be used once another Init has
        // replaced the backend.
        m_backend = backend.get();
        WexelBackend::Get()->Init(std::move(backend));
    }

    // Writes each entry as its rank and name, or as its rank and "G" with the ghost's index, as in
    // "2 G2" or "4 ~me". A negative ghost index means that the entry is no ghost.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        const Leaderboard& board = *m_board->Board();
        for (int i = 0; i < board.NumEntries(); ++i) {
            const Leaderboard::LeaderboardEntry& entry = board.GetEntry(i);
            names.push_back(
                std::to_string(entry.m_rank) + " " +
                (entry.m_wexelGhostIndex >= 0 ? "G" + std::to_string(entry.m_wexelGhostIndex) : entry.m_name));
        }
        return names;
    }

    StageDoubles m_game;
    RecordingServices m_services;
    TableBackend* m_backend = nullptr;
    Ref<StageInfo> m_stage;
    Ref<UILeaderboard> m_board;
    int m_done = 0;
};

TEST_F(LeaderboardTest, TheLocalBoardPlacesThePlayersBestAmongTheBuiltInGhosts) {
    m_stage->SetBestDistance(1200);
    m_board->PopulateButtons(*m_stage, StageInfo::k_neverFinished, 1000, 3);
    const Leaderboard& board = *m_board->Board();
    // Three ghosts and the player make four entries. Positions count from 0, so index 2 is third
    // place.
    ASSERT_EQ(board.NumEntries(), 4);
    EXPECT_EQ(board.PlayerIndex(), 2) << "below the 2000 m and 1500 m ghosts, above the 900 m one";
    EXPECT_TRUE(board.GetEntry(2).m_isPlayer);
}

TEST_F(LeaderboardTest, TheServerListTakesTheGhostsBetweenItsRowsAndPaysForAFriendOvertakenInThisRun) {
    // The best is now 1100 m and was 1000 m before the run. A row between the two, such as bob's
    // 1050 m, was overtaken in this run; the 900 m ghost was already behind.
    m_stage->SetBestDistance(1100);
    m_board->PopulateButtons(*m_stage, StageInfo::k_neverFinished, 1000, 3);
    m_backend->answers["GetLeaderboard"] = ValueMap{
        {"leaderboardData",
         Value(ValueMap{{"playerId", Value(std::string("me"))},
                        {"entries", Value(ValueList{Row(1, "ann", 2000, 80.0f, 1), Row(2, "me", 1100, 0.0f, 1),
                                                    Row(3, "bob", 1050, 0.0f, 2), Row(4, "cy", 500, 0.0f, 99)})}})}};
    m_board->RefreshEntries();
    EXPECT_EQ(m_backend->calls.front().name, "GetLeaderboard");
    EXPECT_EQ(m_backend->calls.front().data.Find("scopeSize")->AsInt(), 10);
    // The ranks are counted anew after the merge: bob comes from the server as third and ends up
    // fifth. Both ann and ghost 2 covered 2000 m, and her time of 80 beats its 95.2.
    EXPECT_THAT(Names(), testing::ElementsAre("1 ~ann", "2 G2", "3 G1", "4 ~me", "5 ~bob", "6 G0"))
        << "the 900 m ghost goes in before the 500 m row, which is dropped for its unknown truck";
    EXPECT_EQ(Logged("Vehicle ID '99' wasn't found, ignoring leaderboard entry with username '~cy'"), 1);
    EXPECT_EQ(m_board->Board()->GetEntry(4).m_wasOvertaken, true) << "bob's 1050 m beat the player's 1000 m before";
    EXPECT_FALSE(m_board->Board()->GetEntry(1).m_wasOvertaken);
    EXPECT_THAT(m_services.told, testing::Contains("finished 3 board 3"));
    EXPECT_EQ(m_done, 1);

    const Ref<UILeaderboardEntry> bob = m_board->LeaderboardEntries()[4];
    ASSERT_TRUE(bob->OvertakeReward());
    std::vector<Menus::Sound> sounds;
    Menus::SetSoundPlayer([&](Menus::Sound sound) { sounds.push_back(sound); });
    bob->OnCollectButtonPressed();
    // The sound player holds a reference to the local list, so it is taken out before that list
    // goes out of scope.
    Menus::SetSoundPlayer({});
    EXPECT_THAT(sounds, testing::ElementsAre(Menus::Sound::CollectOnResults));
    // The second press comes before the balance is read, so 250 is the sum after both presses.
    bob->OnCollectButtonPressed();
    EXPECT_EQ(m_game.balances["MicroCoins"], 250) << "a passed row pays once";
    EXPECT_FALSE(m_board->Board()->GetEntry(4).m_wasOvertaken) << "nor on the board's next showing";
}

TEST_F(LeaderboardTest, WithoutABackendTheLocalListStaysAndThePanelIsDone) {
    // An empty pointer leaves the game without a backend. The refresh then has nobody to ask, yet
    // it must still report that it is done, or whoever waits for the callback would wait on.
    WexelBackend::Get()->Init(std::unique_ptr<TableBackend>());
    m_board->PopulateButtons(*m_stage, StageInfo::k_neverFinished, 0, 2);
    m_board->RefreshEntries();
    // No best distance was set, so the list holds the three ghosts and no entry for the player.
    EXPECT_EQ(m_board->Board()->NumEntries(), 3);
    EXPECT_EQ(m_done, 1);
    EXPECT_THAT(m_services.told, testing::Contains("finished 2 local 0"));
}

TEST_F(LeaderboardTest, OnlyTheFirstSignInWhileShownRefreshesTheBoardAndPaysTheIncentive) {
    const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get();
    ASSERT_TRUE(social);
    m_board->PopulateButtons(*m_stage, StageInfo::k_neverFinished, 0, 2);
    social->NetworkLoginSuccess("GooglePlayGames");
    EXPECT_TRUE(m_backend->calls.empty()) << "a panel that is not shown does not listen";
    // Listening for sign-ins begins here, which is why the same event had no effect before.
    m_board->OnWillTransitionIn();
    social->NetworkLoginSuccess("GooglePlayGames");
    ASSERT_EQ(m_backend->calls.size(), 1u);
    EXPECT_EQ(m_backend->calls.front().name, "GetLeaderboard");
    EXPECT_EQ(m_game.GetBalance("Premium"), 100);
    social->NetworkLoginSuccess("GooglePlayGames");
    EXPECT_EQ(m_backend->calls.size(), 1u) << "the incentive is paid once, for good";
    EXPECT_EQ(m_game.GetBalance("Premium"), 100);
    // Pairs with OnWillTransitionIn, so the board no longer listens to the shared social object
    // when the test ends.
    m_board->OnWillTransitionOut();
}

TEST_F(LeaderboardTest, ARowOfAnUnknownGhostIndexShowsNoReward) {
    // The entry names ghost 7, but SetData below receives values for three ghosts. The row has to
    // offer nothing instead of reading past the end of that list.
    Leaderboard::LeaderboardEntry entry(3, "~stranger", 0.0f, 700, false, 7, false, "", "Micro", true, 0, "", 0, false,
                                        false);
    const Ref<UILeaderboardEntry> row = m_board->LeaderboardEntries()[0];
    row->SetData(entry, {100, 200, 300}, 250);
    EXPECT_FALSE(row->OvertakeReward());
    EXPECT_FALSE(row->Owner().FindChild("Collect")->IsActive());
}

} // namespace
} // namespace Axle
