/*
 * Takes a level through its race flow, from the clock, rewards and finish to restarts, quitting,
 * loops and ghosts, with a test truck that is mostly put in place rather than driven. A test
 * builds a flat race, starts it, moves the truck, steps a few frames so the level notices, and
 * reads the outcome from the level, the truck, the wallet or the screen switches. Wallet, dealer
 * and screen switcher are global, so the doubles install themselves and are taken out again on
 * destruction. For a ghost, the replay must be stored first and the level reset afterwards, which
 * brings in the opponent.
 */
#include "Code/Game/GameEventCode.h"
#include "Code/Game/Level/ILoopLane.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/ReplayManager.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/Level/LevelFixture.h"
#include "Tests/Code/Game/WalletDouble.h"

namespace Axle {

/// Sets the race clock to a moment that frames of 0.02 s do not reach.
class LevelTestAccess {
public:
    // Writes the raw time that RaceTime later cuts to hundredths, so a test can pick a value
    // between two of them.
    static void SetClock(Level& level, float seconds) { level.m_raceTime = seconds; }
};

namespace {

/// A wallet that keeps what it was paid.
struct PaidWallet : NeutralWallet {
    // Each payment is kept as text, quantity then currency, such as "25 Premium", so one
    // comparison checks the amount, the currency and the number of payments.
    std::vector<std::string> credits;
    void Credit(CurrencyAmount amount, bool, bool) override {
        credits.push_back(fmt::format("{} {}", amount.Quantity(), amount.Name()));
    }
};

/// A loop that only remembers the collider sets it was given.
struct LoopDouble : ILoopLane {
    Vec3 start{100.0f, 0.0f, 0.0f};
    Vec3 end{140.0f, 0.0f, 0.0f};
    // Index 0 is the player's set and index 1 the opponent's; true stands for the way in and false
    // for the way out.
    bool states[2]{true, true};
    Vec3 StartPos() const override { return start; }
    Vec3 EndPos() const override { return end; }
    bool State(bool player) const override { return states[player ? 0 : 1]; }
    void SetState(bool player, bool state) override { states[player ? 0 : 1] = state; }
};

/// A dealer that knows the test truck, so that a ghost recorded in it names it again.
struct TestTruckDealer : StageServices::IDealer {
    TestTruckDealer() { StageServices::SetDealer(this); }
    ~TestTruckDealer() override { StageServices::SetDealer(nullptr); }
    // A copy would clear the global dealer when it was destroyed, while the first one was still in
    // use.
    TestTruckDealer(const TestTruckDealer&) = delete;
    TestTruckDealer& operator=(const TestTruckDealer&) = delete;
    std::vector<std::string> TruckNames() const override { return {"Test"}; }
    std::optional<std::int32_t> TruckId(const std::string& name) const override {
        // Must stay the inverse of TruckName: "Test" gives 1 and 1 gives "Test". Any other name or
        // id yields nothing, which is how a truck counts as unknown.
        return name == "Test" ? std::optional<std::int32_t>(1) : std::nullopt;
    }
    std::optional<std::string> TruckName(std::int32_t id) const override {
        return id == 1 ? std::optional<std::string>("Test") : std::nullopt;
    }
    bool IsTruckUnlocked(const std::string& /*name*/) const override { return true; }
    void SetTruckPurchased(const std::string& /*name*/, bool /*purchased*/) override {}
    std::string LocalisedTruckName(const std::string& name) const override { return "~" + name; }
    int MaxPrestigeLevel(const std::string& /*name*/) const override { return 3; }
};

class LevelFlowTest : public LevelTest {
protected:
    LevelFlowTest() { IWallet::SetCurrent(&wallet); }
    // The wallet is a member, so the global pointer to it is cleared before the member itself is
    // destroyed.
    ~LevelFlowTest() override { IWallet::SetCurrent(nullptr); }

    /// Flat ground 310 m long with the finish line at 200; the first checkpoint becomes a fuel can.
    Ref<Level> MakeRace() {
        // Three hills of 100 m and two checkpoints of 5 m make the 310 m, so the sections start at
        // 0, 100, 105, 205 and 210.
        const Ref<Level> level = MakeTrack(
            {Hill(100.0f), R"({ "type": "Checkpoint" })", Hill(100.0f), R"({ "type": "Checkpoint" })", Hill(100.0f)});
        // End checkpoint 1 is the second of the two, counted from zero. The stage also brings
        // rewards of 25 at 100 and at 300 m.
        level->SetStageInfo(MakeStage(1));
        Step();
        return level;
    }

    void PutTruckAt(float x, bool dead = false) {
        Truck().ResetPosition({x, 1.2f}, true);
        // Set before the frames below, so the level never sees the truck alive at the new place
        // when it should be dead.
        Truck().dead = dead;
        // The lanes read where the frame before left the truck.
        Step(2);
    }

    /// Records a short run of the player's truck and stores it as the stage's social ghost, 40 m in 30 s.
    void StoreGhost(Level& level) {
        level.SetupRace();
        level.StartRace();
        // A failed assertion leaves only this helper, not the test that called it; the test would
        // go on without a stored ghost.
        ASSERT_TRUE(DriveUntil([&] { return Truck().PlayerPosition() > 40.0f; }));
        // The race is ended before the recorder's data is read, so the stored run is a complete
        // one.
        level.FinishRace();
        const Ref<ReplayManager> replays = Spawn(R"({ "ReplayManager": {} })")->Find<ReplayManager>();
        // "Test" here is the stage's name as MakeStage sets it, and the version is the stage's
        // own, so the replay belongs to the stage being raced.
        replays->SetTrackReplay("Test",
                                ReplayDescription(40, 30.0f, "Ghost", ReplayType::Social,
                                                  level.GetStageInfo()->m_version, level.PlayerRaceRecorder()->Data()));
    }

    PaidWallet wallet;
};

TEST_F(LevelFlowTest, TheClockReadsInWholeHundredthsFromTheStart) {
    const Ref<Level> level = MakeRace();
    EXPECT_FALSE(level->HasRaceStarted());
    EXPECT_EQ(level->RaceTime(), 0.0f);
    level->StartRace();
    EXPECT_TRUE(level->HasRaceStarted());
    EXPECT_EQ(level->RaceTime(), 0.0f);
    // Cut and not rounded: 12.349 reads 12.34, where rounding would give 12.35. In the same way
    // 0.004 reads as zero.
    LevelTestAccess::SetClock(*level, 12.349f);
    EXPECT_FLOAT_EQ(level->RaceTime(), 12.34f);
    LevelTestAccess::SetClock(*level, 0.004f);
    EXPECT_EQ(level->RaceTime(), 0.0f);
}

TEST_F(LevelFlowTest, FiveSecondsAreReportedOncePerRace) {
    const Ref<Level> level = MakeRace();
    int reports = 0;
    LevelServices::RaceFiveSeconds().Add([&] { ++reports; });
    level->StartRace();
    // Eight seconds run well past the fifth, so a report repeated in later frames would show up in
    // the count.
    Advance(8.0);
    EXPECT_EQ(reports, 1);
    level->Reset();
    Advance(8.0);
    EXPECT_EQ(reports, 1) << "the clock stands still until the next start";
    level->StartRace();
    Advance(6.0);
    EXPECT_EQ(reports, 2);
}

TEST_F(LevelFlowTest, OneCheckpointRewardIsPaidARunAndTheNextIsArmedByARestart) {
    const Ref<Level> level = MakeRace();
    EXPECT_EQ(level->NextCheckpointDistance(), 100);
    PutTruckAt(100.0f);
    EXPECT_TRUE(wallet.credits.empty()) << "exactly at the line earns nothing";
    // The second placement is still beyond 100 m, so it would pay again if the reward were not
    // used up by the first.
    PutTruckAt(101.0f);
    PutTruckAt(150.0f);
    EXPECT_EQ(wallet.credits, std::vector<std::string>{"25 Premium"});
    EXPECT_EQ(level->NextCheckpointDistance(), Level::k_noCheckpoint);
    // Past the 300 m reward as well, yet nothing is paid: a run pays one reward, and Reset arms
    // the one after it.
    PutTruckAt(350.0f);
    EXPECT_EQ(wallet.credits.size(), 1u) << "the second reward waits for the next run";
    level->Reset();
    EXPECT_EQ(level->NextCheckpointDistance(), 300);
}

TEST_F(LevelFlowTest, TheFinishIsPassedByALiveTruckBeyondTheLineAndHandedOnOnce) {
    const Ref<Level> level = MakeRace();
    ASSERT_EQ(level->CheckPointDistances(), std::vector<int>{200}) << "the first checkpoint became fuel";
    level->StartRace();
    PutTruckAt(200.0f);
    EXPECT_FALSE(level->PlayerHasFinished()) << "exactly on the line";
    // The same spot is tried dead and then alive, so only the truck's state can make the
    // difference.
    PutTruckAt(205.0f, true);
    EXPECT_FALSE(level->PlayerHasFinished()) << "dead past it";
    PutTruckAt(205.0f);
    EXPECT_TRUE(level->PlayerHasFinished());
    // The truck stays beyond the line for ten more frames, and the results screen must not be
    // shown again.
    Step(10);
    EXPECT_EQ(Switches("EndOfRunScreen"), 1);
    // A finish hands over the cause None, which differs from handing over no cause at all; an
    // empty optional would fail here.
    EXPECT_EQ(switches.back().cause, Player::CauseOfDeath::None);
    EXPECT_FLOAT_EQ(Truck().CourseDistance(), 310.0f);
    EXPECT_TRUE(Truck().cameraStopped);
    EXPECT_FALSE(level->PlayerRaceRecorder()->IsEnabled());
    const float clock = level->RaceTime();
    Step(5);
    EXPECT_GT(level->RaceTime(), clock) << "the clock goes on until the restart";
}

TEST_F(LevelFlowTest, TheResultsOfAFinishStoreTheClosedRecordingThatReplaysToTheLine) {
    const Ref<Level> level = MakeRace();
    Bytes stored;
    // Takes the place of the fixture's switcher, so the list of switches stays empty in this test.
    // Reading the data inside the callback checks that the recording is already closed when the
    // results screen is shown.
    LevelServices::SetScreenSwitcher([&](const std::string& screen, std::optional<Player::CauseOfDeath>) {
        if (screen == "EndOfRunScreen") {
            stored = level->PlayerRaceRecorder()->Data(); // what the results keep as the personal best
        }
    });
    level->SetupRace();
    level->StartRace();
    PutTruckAt(150.0f);
    Step(10);
    PutTruckAt(205.0f);
    Step(10);
    ASSERT_FALSE(stored.empty());

    RaceRecorder ghost;
    ghost.Deserialize(stored);
    // The two last samples are read below, at count - 1 and count - 2, so fewer than two would
    // index before the beginning.
    ASSERT_GE(ghost.NumSamples(), 2);
    const RaceRecorder::Sample& last = ghost.GetSample(ghost.NumSamples() - 1);
    EXPECT_EQ(last.m_time, std::numeric_limits<float>::infinity()) << "the closing sample of a finished run";
    const RaceRecorder::Sample& final = ghost.GetSample(ghost.NumSamples() - 2);
    EXPECT_GT(final.m_nearPos.x, 200.0f) << "the forced final sample stands past the line";
    // The closing sample repeats the pose of the one before it and differs by its infinite time,
    // so a replay comes to rest past the line.
    EXPECT_EQ(last.m_nearPos.x, final.m_nearPos.x);
}

TEST_F(LevelFlowTest, AStageWithoutAnEndCheckpointHasNoFinish) {
    const Ref<Level> level = MakeTrack({Hill(50.0f), R"({ "type": "Checkpoint" })", Hill(50.0f)});
    // An end checkpoint of 0 means no finish, even though the track has a checkpoint at 50 m and
    // the truck stands 30 m beyond it.
    level->SetStageInfo(MakeStage(0));
    PutTruckAt(80.0f);
    EXPECT_FALSE(level->PlayerHasFinished());
}

TEST_F(LevelFlowTest, ARestartPutsBothTrucksBackAndEmptiesTheRun) {
    const Ref<Level> level = MakeRace();
    level->SetupRace();
    level->StartRace();
    PutTruckAt(150.0f);
    level->SetNormalCurrencyCollected(40);
    // The coin is added by hand and already collected, so the restart has something to give back.
    // The currency and the finished flag are dirtied for the same reason.
    level->Sections()[0].m_coins.emplace_back().m_collected = true;
    Truck().finished = true;
    level->Reset();
    EXPECT_FALSE(level->HasRaceStarted());
    EXPECT_EQ(level->NormalCurrencyCollected(), 0);
    EXPECT_FALSE(level->Sections()[0].m_coins[0].m_collected);
    EXPECT_FALSE(Truck().HasFinished());
    EXPECT_EQ(Truck().NearPosition(), Vec2(Level::k_startX, Truck().SpawnHeight()));
    EXPECT_FALSE(Truck().Near().IsKinematic()) << "the player drives again";
}

TEST_F(LevelFlowTest, QuittingRoutesTheQuitBeforeShowingTheGarageAndThenRestarts) {
    const Ref<Level> level = MakeRace();
    std::vector<std::string> order;
    // Only two events are subscribed, so whatever is not the quit must be the reset.
    EventRouter::Global().AddHandlerForValues(
        EventRouter::Handler1([&](EventValue value) {
            order.push_back(value == EventValue(GameEventCode::Level_Quit) ? "quit" : "reset");
        }),
        std::array{EventValue(GameEventCode::Level_Quit), EventValue(GameEventCode::Level_Reset)});
    // Screens go into the same list as the events, which makes their order relative to each other
    // checkable.
    LevelServices::SetScreenSwitcher(
        [&](const std::string& screen, std::optional<Player::CauseOfDeath>) { order.push_back(screen); });
    bool held = false;
    LevelServices::ProfileSavesHeld().Add([&](bool hold) { held = hold; });
    level->StartRace();
    EXPECT_TRUE(held) << "profile saves wait while racing";
    level->OnQuit();
    EXPECT_EQ(order, (std::vector<std::string>{"quit", "VehicleSelectScreen", "reset"}));
    EXPECT_FALSE(held);
}

TEST_F(LevelFlowTest, TheFirstRaceEverIsRemembered) {
    const Ref<Level> level = MakeRace();
    // The key must be absent beforehand, or the value found after the start would prove nothing.
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("HasStartedARace", true));
    level->StartRace();
    EXPECT_EQ(WexelPlayerPrefs::GetInt("HasStartedARace", 0, true), 1);
    EXPECT_EQ(level->GetStageInfo()->Runs(), 1);
}

TEST_F(LevelFlowTest, TheDebugJumpMovesOneSectionAndStopsAtEitherEnd) {
    const Ref<Level> level = MakeRace();
    // The truck is in the first section already, so a step back stays there and lands at that
    // section's entry point.
    level->MovePlayer(-1);
    EXPECT_EQ(Truck().NearPosition(), Vec2(3.0f, 2.0f)) << "three into the first section, two above its start";
    // 250 m lies in the last section, which starts at 210; a step forward finds no further one and
    // lands at 210 + 3 = 213.
    PutTruckAt(250.0f);
    level->MovePlayer(1);
    EXPECT_EQ(Truck().NearPosition(), Vec2(213.0f, 2.0f)) << "three into the last";
    PutTruckAt(213.0f);
    level->MovePlayer(1);
    EXPECT_EQ(Truck().NearPosition(), Vec2(213.0f, 2.0f));
}

TEST_F(LevelFlowTest, AGhostOfAnUnknownTruckLeavesThePlayersTruckAlone) {
    const Ref<Level> level = MakeRace();
    // Kept as an address, because a truck built anew could have the same type and still be another
    // object.
    RaceTruckDouble* own = &Truck();
    level->ApplyReplayToPlayer(RaceRecorder::CreateBlankRace("Lorry", 0));
    EXPECT_EQ(&Truck(), own);
    EXPECT_EQ(m_player->GetTruck()->TruckType(), "Test");
    // The recorder is off even though the truck was left alone, so a failed replay does not record
    // the player instead.
    EXPECT_FALSE(level->PlayerRaceRecorder()->IsEnabled());
}

TEST_F(LevelFlowTest, LoopsShiftATruckInDepthAndOutsideThemItKeepsItsLane) {
    const Ref<Level> level = MakeRace();
    LoopDouble loop;
    // The level gets a bare pointer to a local. The loop is declared after the level reference and
    // goes first, so the list is emptied at the end of the test.
    level->SetLoopLanes({&loop});
    struct Case {
        float x;
        bool state;
        float z;
        bool interpolated;
    };
    // The fade is a smooth step over 15 m, with a full shift of 1.95. At 107.5 half the way gives
    // half the shift, 0.975. At 137 three of 15 metres are left, a share of 0.2, and 3 * 0.04 - 2
    // * 0.008 = 0.104, times 1.95 is 0.2028. The way in shifts towards larger z and the way out
    // towards smaller.
    const std::vector<Case> cases{
        {50.0f, true, -3.9f, true},              // before the loop
        {100.0f, true, -3.9f, true},             // exactly at its start: not inside
        {107.5f, true, -3.9f + 0.975f, false},   // halfway through the fade in
        {120.0f, true, -1.95f, false},           // the whole shift
        {137.0f, false, -3.9f - 0.2028f, false}, // the way out, three metres before the end
    };
    for (const Case& c : cases) {
        // Set anew for each case, since the level itself changes the state near the loop's ends.
        loop.states[0] = c.state;
        PutTruckAt(c.x);
        // The truck stands at the loop's start height plus its spawn height, within the unreduced two metres.
        EXPECT_NEAR(Truck().GetTransform().Position().z, c.z, 1e-3f) << c.x;
        // Interpolation is expected off just where the level shifts the truck in depth, and on
        // outside the loop.
        EXPECT_EQ(Truck().interpolation, c.interpolated) << c.x;
    }
    EXPECT_FALSE(loop.states[0]) << "within the last five metres the way-out set is forced";
    PutTruckAt(102.0f);
    EXPECT_TRUE(loop.states[0]) << "driving back out of the start gives the way in back";
    level->SetLoopLanes({});
}

TEST_F(LevelFlowTest, AStoredGhostDrivesTheOpponentInTheFarLaneFromTheStartAndARestartPutsItBack) {
    // Must be in place before the run is recorded, so that the ghost's truck can be named and
    // found again.
    TestTruckDealer dealer;
    const Ref<Level> level = MakeRace();
    level->SetupRace();
    EXPECT_FALSE(level->OpponentTruckController()) << "no replay, no opponent";
    StoreGhost(*level);
    // The replay was stored after the race had been set up, so it takes this restart to bring in
    // the opponent.
    level->Reset();
    auto* opponent = dynamic_cast<RaceTruckDouble*>(level->OpponentTruckController());
    ASSERT_TRUE(opponent);
    EXPECT_EQ(level->OpponentReplayDesc()->displayName(), "Ghost");
    EXPECT_EQ(Truck().NearPosition(), Vec2(Level::k_startX, Truck().SpawnHeight())) << "the player waits at the start";
    level->StartRace();
    EXPECT_TRUE(level->OpponentRaceRecorder()->IsEnabled());
    EXPECT_TRUE(opponent->gas) << "the ghost holds its gas while it replays";
    Step(50);
    EXPECT_GT(opponent->PlayerPosition(), Level::k_startX + 1.0f) << "the ghost follows its recording";
    EXPECT_NEAR(opponent->GetTransform().Position().z, Level::k_opponentLane, 1e-4f);

    level->Reset();
    // Compared by address: the restart reuses the opponent's truck rather than building another
    // for the same ghost.
    EXPECT_EQ(level->OpponentTruckController(), opponent) << "the same ghost's truck is kept";
    EXPECT_NEAR(opponent->PlayerPosition(), Level::k_startX, 0.05f) << "back on the first recorded pose, at the line";
    EXPECT_FALSE(opponent->gas);
    EXPECT_FALSE(level->OpponentRaceRecorder()->IsEnabled());
}

TEST_F(LevelFlowTest, AWatchedEliteReplayRestartsTheRaceASecondAfterItsLastSample) {
    TestTruckDealer dealer;
    const Ref<Level> level = MakeRace();
    StoreGhost(*level);
    level->Reset();
    // Set after the reset, as a restart ends the watching, and before the start, which is when the
    // camera and the recorder are switched.
    m_player->SetIsWatchingVIPReplay(true);
    level->StartRace();
    EXPECT_TRUE(Truck().cameraOnOpponent);
    EXPECT_FALSE(level->PlayerRaceRecorder()->IsEnabled()) << "nothing of the player is recorded";
    ASSERT_TRUE(StepUntil([&] { return level->OpponentRaceRecorder()->FinishedReplay(); }, 60.0));
    // 0.9 s and then 0.2 s more, 1.1 s in all, lie on either side of the one second pause.
    Advance(0.9);
    EXPECT_TRUE(level->HasRaceStarted()) << "the last pose stays in view for a second";
    Advance(0.2);
    EXPECT_FALSE(level->HasRaceStarted());
    EXPECT_FALSE(m_player->IsWatchingVIPReplay());
    EXPECT_FALSE(Truck().cameraOnOpponent) << "the camera follows the player again";
}

} // namespace
} // namespace Axle
