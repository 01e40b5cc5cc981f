/*
 * Follows a heartbeat from Player to the backend and on to the places its answer feeds: the gift
 * part on the same object, the upgrade cooldown and the season-end sink. AnsweringBackend looks up
 * a prepared answer by function name and calls back at once, while HeartbeatTestGifts stands in
 * for the gift manager and keeps the times it is given. A test sets the answers first, then calls
 * Beat, which runs two frames before it reports.
 */
#include "Code/Game/Player/IPlayerGifts.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Player/PlayerComponent.h"
#include "Code/Game/Player/PlayerServices.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Support/LoggedInBackend.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

/// A gift part that records the timers the heartbeat hands it.
class HeartbeatTestGifts : public PlayerComponent, public IPlayerGifts {
public:
    void LoadFromPrefs() override {}
    void ClearFromPrefs() override {}
    // Every time is kept, so a test can also tell that none was handed over.
    void SetGiftTimer(DateTime timer) override { timers.push_back(timer); }
    void ApplyLatestABTestData() override {}
    std::vector<DateTime> timers;
};
// Registration lets Spawn create this part from its name in the JSON text.
AXLE_REGISTER(HeartbeatTestGifts, Component);

namespace {

/// A logged-in backend that answers every function at once with the answer set for it, or fails it.
class AnsweringBackend : public LoggedInBackend {
public:
    // Three cases: no entry fails with code 500, an entry of nullopt succeeds without data, and a
    // map succeeds with that data.
    std::map<std::string, std::optional<ValueMap>> answers;
    std::vector<std::pair<std::string, ValueMap>> calls;

    void Execute(const std::string& name, const ValueMap& data, WexelBackend::SuccessCallback success,
                 WexelBackend::FailureCallback failure, float) override {
        // Recorded before the lookup, so refused calls are listed too.
        calls.emplace_back(name, data);
        const auto found = answers.find(name);
        if (found == answers.end()) {
            failure(500, "unknown");
        } else {
            success(found->second);
        }
    }
};

class PlayerHeartbeatTest : public WorldTest {
protected:
    PlayerHeartbeatTest() {
        auto made = std::make_unique<AnsweringBackend>();
        // The plain pointer is taken before ownership moves to WexelBackend, as made is empty
        // afterwards.
        backend = made.get();
        WexelBackend::Get()->Init(std::move(made));
        // The gift part has to sit on the player's own object, where the tests look for it again
        // through Owner.
        player = Spawn(R"({"HeartbeatTestGifts": {}, "Player": {}})")->Find<Player>();
        PlayerServices::SetEliteSeasonEndSink([this](DateTime end) { seasonEnds.push_back(end); });
    }

    bool Beat() {
        std::optional<bool> heard;
        player->PerformHeartbeat([&](bool answered) { heard = answered; });
        Step(2);
        // No callback at all counts as false, the same as a failed heartbeat.
        return heard.value_or(false);
    }

    AnsweringBackend* backend = nullptr;
    Ref<Player> player;
    std::vector<DateTime> seasonEnds;
};

TEST_F(PlayerHeartbeatTest, AnAnswerSetsTheGiftTimerCooldownAndSeasonFromExactServerTimes) {
    // The first and last times carry milliseconds and must arrive with them: .250 as 250 and .007
    // as 7. The cooldown leaves them out and is refused, yet the season end is still taken, so one
    // bad key doesn't stop the others.
    backend->answers["Heartbeat"] = ValueMap{{"GiftTime", Value("2020-01-31T08:15:30.250Z")},
                                             {"W2EUpgradeCooldownTime", Value("2020-01-31T08:15:30Z")},
                                             {"EliteSeasonEnd", Value("2021-02-03T04:05:06.007Z")}};
    EXPECT_TRUE(Beat());
    const auto& timers = player->Owner().Find<HeartbeatTestGifts>()->timers;
    ASSERT_EQ(timers.size(), 1U);
    EXPECT_EQ(timers[0], *DateTime::FromParts(2020, 1, 31, 8, 15, 30, 250));
    EXPECT_FALSE(player->W2UpgradeCooldownTime()) << "no milliseconds: refused";
    EXPECT_THAT(TakeExceptions(), testing::ElementsAre(testing::HasSubstr("'W2EUpgradeCooldownTime' is not")));
    EXPECT_THAT(seasonEnds, testing::ElementsAre(*DateTime::FromParts(2021, 2, 3, 4, 5, 6, 7)));
    EXPECT_EQ(backend->calls.at(0).first, "Heartbeat");
    // The heartbeat sends no data of its own.
    EXPECT_TRUE(backend->calls.at(0).second.empty());
}

TEST_F(PlayerHeartbeatTest, AFailedOrEmptyAnswerChangesNothing) {
    EXPECT_FALSE(Beat()) << "the backend fails it";
    // Success without data is still an answer: Beat gives true, although there is nothing to
    // apply.
    backend->answers["Heartbeat"] = std::nullopt;
    EXPECT_TRUE(Beat());
    // A number is no date text, so the key is logged as one exception and no timer reaches the
    // gift part.
    backend->answers["Heartbeat"] = ValueMap{{"GiftTime", Value(12)}};
    EXPECT_TRUE(Beat()) << "a bad key is skipped, the heartbeat still succeeds";
    EXPECT_TRUE(player->Owner().Find<HeartbeatTestGifts>()->timers.empty());
    EXPECT_EQ(TakeExceptions().size(), 1U);
}

TEST_F(PlayerHeartbeatTest, ANewCooldownIsUploadedWithItsEnd) {
    // An empty map is enough for the upload to succeed; without this entry the backend would
    // refuse it.
    backend->answers["W2EUpgradeCooldownTime"] = ValueMap{};
    player->ResetW2UpgradeCooldownTime();
    Step(2);
    ASSERT_EQ(backend->calls.size(), 1U);
    EXPECT_EQ(backend->calls[0].first, "W2EUpgradeCooldownTime");
    const Value* time = backend->calls[0].second.Find("time");
    ASSERT_NE(time, nullptr);
    // Both sides are compared as text, because the sent time has been through its text form.
    EXPECT_EQ(DateTime::Parse(time->AsText())->Text(), player->W2UpgradeCooldownTime()->Text());
}

} // namespace
} // namespace Axle
