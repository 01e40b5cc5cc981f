/*
 * Covers the traffic of the gift's ready time with the backend in both directions, and the
 * manager's section in the debug panel. Uploads go from the manager through GiftBackendDouble,
 * which records the call and answers at once or later, and end in outcomes. In the other direction
 * a Player heartbeat passes the server's time to the manager on the same object.
 */
#include "Code/Game/Player/Player.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Tests/Code/Game/Player/GiftBackendDouble.h"
#include "Tests/Code/Game/Player/GiftTestFixture.h"

namespace Axle {
namespace {

class GiftUploadTest : public GiftTest {
protected:
    // The backend takes ownership of the double; the reference returned is valid only as long as
    // that double stays installed.
    GiftBackendDouble& Install() {
        auto backend = std::make_unique<GiftBackendDouble>();
        GiftBackendDouble& kept = *backend;
        WexelBackend::Get()->Init(std::move(backend));
        return kept;
    }
    void Upload() {
        manager->StartUploadGiftDateTime([this](bool taken) { outcomes.push_back(taken); });
    }
    std::vector<bool> outcomes;
};

TEST_F(GiftUploadTest, WithoutALoggedInBackendTheUploadReportsFalseAtOnceAndSendsNothing) {
    Start(ListOf({600}));
    // No frame is run after this, so the false must arrive within the call itself.
    Upload();
    EXPECT_THAT(outcomes, testing::ElementsAre(false));
}

TEST_F(GiftUploadTest, TheReadyTimeGoesToGiftTimeAndTheAnswerIsReported) {
    GiftBackendDouble& backend = Install();
    GiftManager& gifts = Start(ListOf({600}));
    Upload();
    // The first upload used the double's default answer, success; only the second is refused.
    backend.answer = GiftBackendDouble::Answer::Failure;
    Upload();
    EXPECT_THAT(outcomes, testing::ElementsAre(true, false));
    ASSERT_EQ(backend.calls.size(), 2u);
    EXPECT_EQ(backend.calls[0].name, "GiftTime");
    const Value* sent = backend.calls[0].data.Find("time");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(DateTime::Parse(sent->AsText()), gifts.GiftTimer());
}

TEST_F(GiftUploadTest, TheUploadWaitsFrameByFrameForALateAnswer) {
    GiftBackendDouble& backend = Install();
    Start(ListOf({600}));
    backend.answer = GiftBackendDouble::Answer::Later;
    Upload();
    // Three frames pass with the callbacks kept and unanswered, and no outcome may be reported.
    // After the answer, one more frame lets the upload notice it.
    Step(3);
    EXPECT_TRUE(outcomes.empty());
    backend.pendingSuccess(ValueMap{});
    Step();
    EXPECT_THAT(outcomes, testing::ElementsAre(true));
}

TEST_F(GiftUploadTest, WithoutAReadyTimeNothingIsSent) {
    GiftBackendDouble& backend = Install();
    Start(ListOf({600})).RemoveGiftTimer();
    Upload();
    EXPECT_THAT(outcomes, testing::ElementsAre(false));
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(GiftUploadTest, AHeartbeatWithAGiftTimeSetsTheReadyTimeAndTheButton) {
    GiftBackendDouble& backend = Install();
    // Going through Text drops the fraction of a second, so the time can be compared exactly
    // later. The first 23 characters of the ISO text end after the milliseconds, as in
    // 2020-01-31T08:15:30.250, and the Z follows. Being 30 s in the past, it makes the button
    // ready.
    const DateTime due = *DateTime::Parse((Now() - TimeSpan::FromSeconds(30)).Text());
    // The server's own form, to the millisecond.
    backend.reply = ValueMap{{"GiftTime", Value(due.IsoText().substr(0, 23) + "Z")}};
    manager = Spawn(R"({"GiftManager": {}, "Player": {}})")->Find<GiftManager>();
    Step();
    // Drops the events of the first frame, so that only the heartbeat's own event is left to
    // check.
    buttonEvents.clear();
    manager->Owner().Find<Player>()->PerformHeartbeat();
    Step();
    EXPECT_EQ(backend.calls.at(0).name, "Heartbeat");
    EXPECT_EQ(manager->GiftTimer(), due);
    EXPECT_THAT(buttonEvents, testing::ElementsAre(true));
}

TEST_F(GiftUploadTest, TheDebugSectionComesAndGoesWithTheManager) {
    DebugPanel::Create();
    Step();
    Start(ListOf({600}));
    const auto names = [] {
        std::vector<std::string> found;
        for (const DebugPanel::DebugSection& section : DebugPanel::Get()->Sections()) {
            // Name and priority are joined so that one comparison checks both.
            found.push_back(section.sName + " " + std::to_string(section.priority));
        }
        return found;
    };
    EXPECT_THAT(names(), testing::Contains("Gifts 90"));
    for (const DebugPanel::DebugSection& section : DebugPanel::Get()->Sections()) {
        if (section.sName == "Gifts") {
            section.callback(); // draws outside a GUI frame without failing
        }
    }
    manager->Owner().Destroy();
    // The section is looked for only after a frame has passed since the owner was destroyed.
    Step();
    EXPECT_THAT(names(), testing::Not(testing::Contains("Gifts 90")));
}

} // namespace
} // namespace Axle
