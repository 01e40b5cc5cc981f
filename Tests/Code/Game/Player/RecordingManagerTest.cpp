/*
 * Checks how the recording manager turns start and stop requests into service calls, and the
 * answers into callbacks, button events and an apology popup. Asking and answering are separate
 * steps: the fake service only logs the request, and the test raises the started, stopped or
 * preview event when it wants the answer to arrive. The fixture gathers button events in one list
 * and callback outcomes in another, so order and number can be compared exactly. The manager's
 * replies depend on whether the service says it is recording, which the tests set by hand.
 */
#include "Code/Game/Player/RecordingManager.h"

#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelBroadcast/WexelBroadcast.h"
#include "Tests/Support/WorldTest.h"

#include <gmock/gmock.h>

#include <any>

namespace Axle {
namespace {

/// A recording service that writes down what it is asked and answers only when the test raises the facade's events.
class TestRecordingService : public IBroadcastProvider {
public:
    // Tests set this directly. The start and stop calls below only log, so a start does not turn
    // it on and a stop does not turn it off.
    bool recording = false;
    std::vector<std::string> calls;

    EBroadcastProvider Id() const override { return EBroadcastProvider::k_eEveryPlay; }
    bool IsActive() const override { return true; }
    void OnFacadeCreated() override {}
    void OnFacadeDestroyed() override {}
    void OnFocusChanged(bool) override {}
    bool IsAvailable() override { return true; }
    bool IsMicrophoneEnabled() override { return false; }
    bool IsRecording() override { return recording; }
    bool IsBroadcastingAvailable() override { return false; }
    bool IsBroadcasting() override { return false; }
    bool IsPaused() override { return false; }
    // The argument becomes part of the logged text, so one list of strings shows both which call
    // came and how it was asked.
    void StartRecording(bool mic) override { calls.push_back(mic ? "start with mic" : "start"); }
    void StopRecording(bool preview) override { calls.push_back(preview ? "stop and preview" : "stop"); }
    void DiscardRecording() override { calls.emplace_back("discard"); }
    void PreviewRecording() override { calls.emplace_back("preview"); }
    void ShowBroadcastUI(bool) override {}
    void StartBroadcast() override {}
    void StopBroadcast() override {}
    void PauseBroadcast() override {}
    void ResumeBroadcast() override {}
};

/// Keeps the confirmation popups that were asked for.
class TestPopups : public StageServices::IPopups {
public:
    struct Confirmation {
        std::string title;
        std::string body;
        std::function<void()> onConfirm;
    };
    std::vector<Confirmation> confirmations;

    // Left empty because these tests look only at confirmations.
    void OpenNotEnoughPremium(const std::string&, std::int32_t, std::int32_t, std::function<void()>,
                              std::function<void()>, const std::string&) override {}
    void OpenConfirmation(const std::string& title, const std::string& body, std::function<void()> onConfirm) override {
        confirmations.push_back({title, body, std::move(onConfirm)});
    }
};

class RecordingManagerTest : public WorldTest {
protected:
    // The language sheet, the service and the popups are in place before the manager is spawned.
    // The {0} in the first text takes the translated reason, so a storage error reads "Could not
    // record: the phone is full".
    RecordingManagerTest() {
        Resources::Provide("Languages/Sheets/Main.tsv", "Key\tEN\nRECORD_FAILED\tCould not record: {0}\n"
                                                        "RECORD_FAILED_INSUFFICIENT_STORAGE\tthe phone is full\n"
                                                        "RECORD_FAILED_UNKNOWN\tnobody knows why\n");
        WexelBroadcast::Get()->AddProvider(&service);
        StageServices::SetPopups(&popups);
        const Ref<SceneObject> player = Spawn(R"({"RecordingManager": {}})");
        manager = player->Find<RecordingManager>();
        // Both events land in one list, so their order relative to each other can be checked. The
        // payload is cast only for the preview button, since the cast throws when the value is not
        // a bool. A false payload is written as "preview button 0".
        EventRouter::Global().AddHandlerForValues(
            EventRouter::Handler2([this](EventValue value, const std::any& shown) {
                routed.push_back(value == EventValue(UIEventCode::ShowPreviewButton)
                                     ? "preview button " + std::to_string(std::any_cast<bool>(shown))
                                     : "toggle record button");
            }),
            std::array{EventValue(UIEventCode::ToggleRecordButton), EventValue(UIEventCode::ShowPreviewButton)});
    }
    // The popups are a member too, so the stage services must drop their address before it goes.
    // The facade is destroyed only if it still exists.
    ~RecordingManagerTest() override {
        StageServices::SetPopups(nullptr);
        // The facade tells its providers when it goes, and this one is a member that goes before the World.
        if (WexelBroadcast::Exists()) {
            WexelBroadcast::Get()->Owner().DestroyNow();
        }
    }

    // The label says which request was answered, which matters when a later callback replaces an
    // earlier one. A label missing from the list means that callback was not run.
    std::function<void(bool)> Note(std::string what) {
        return [this, what = std::move(what)](bool outcome) {
            answers.push_back(what + " " + (outcome ? "true" : "false"));
        };
    }
    static void Started(bool success, RecordError error) { (*WexelBroadcast::OnRecordingStarted)(success, error); }
    // The error is Failed even for a successful stop, so a test that expects "true" also shows
    // that the manager goes by the flag and not by the error.
    static void Stopped(bool success) { (*WexelBroadcast::OnRecordingStopped)(success, RecordError::Failed); }
    static void PreviewClosed() { (*WexelBroadcast::OnPreviewFinished)({"share"}); }

    TestRecordingService service;
    TestPopups popups;
    Ref<RecordingManager> manager;
    std::vector<std::string> routed;
    std::vector<std::string> answers;
};

TEST_F(RecordingManagerTest, AStartIsAskedOnceAndItsAnswerReachesTheCallerOnce) {
    EXPECT_TRUE(manager->StartRecording(Note("first")));
    EXPECT_TRUE(manager->StartRecording(Note("second"))) << "still unanswered, so not recording";
    Started(true, RecordError::None);
    // The first event used up the pending callback, so this repeat finds none and adds no second
    // answer.
    Started(true, RecordError::None);
    EXPECT_THAT(service.calls, testing::ElementsAre("start with mic", "start with mic"));
    EXPECT_THAT(answers, testing::ElementsAre("second true")) << "the new start replaced the pending callback";
    service.recording = true;
    // Once the service reports a recording, the start is refused through the return value and does
    // not reach the service, so the call count stays at 2.
    EXPECT_FALSE(manager->StartRecording(Note("third")));
    EXPECT_EQ(service.calls.size(), 2U);
    EXPECT_TRUE(popups.confirmations.empty());
}

TEST_F(RecordingManagerTest, ARefusedStartApologisesWithItsReasonAndConfirmingFailsTheCaller) {
    manager->StartRecording(Note("start"));
    // A refusal does not reach the caller directly. The popup opens first, and the button event
    // and the false answer both wait until it is confirmed.
    Started(false, RecordError::InsufficientStorage);
    ASSERT_EQ(popups.confirmations.size(), 1U);
    EXPECT_EQ(popups.confirmations[0].title, "POPUP_SORRY");
    // The body arrives already translated, with the reason filled in and a leading ~, while the
    // title is still a bare key.
    EXPECT_EQ(popups.confirmations[0].body, "~Could not record: the phone is full");
    EXPECT_TRUE(answers.empty()) << "the caller waits for the player";
    popups.confirmations[0].onConfirm();
    EXPECT_THAT(routed, testing::ElementsAre("toggle record button"));
    EXPECT_THAT(answers, testing::ElementsAre("start false"));
}

TEST_F(RecordingManagerTest, EachErrorHasItsReasonAndADeclinedStartOnlyFlipsTheButton) {
    // An empty reason means that no popup is due, and only a start the user declined has none.
    // Errors without a text of their own share the unknown reason, and so does None.
    const std::vector<std::pair<RecordError, std::optional<std::string_view>>> reasons{
        {RecordError::Interrupted, "RECORD_FAILED_INTERRUPTED"},
        {RecordError::InsufficientStorage, "RECORD_FAILED_INSUFFICIENT_STORAGE"},
        {RecordError::Failed, "RECORD_FAILED_FAILED"},
        {RecordError::FailedToStart, "RECORD_FAILED_FAILED_TO_START"},
        {RecordError::Disabled, "RECORD_FAILED_DISABLED"},
        {RecordError::UserDeclined, std::nullopt},
        {RecordError::Unknown, "RECORD_FAILED_UNKNOWN"},
        {RecordError::ContentResize, "RECORD_FAILED_UNKNOWN"},
        {RecordError::SystemDormancy, "RECORD_FAILED_UNKNOWN"},
        {RecordError::None, "RECORD_FAILED_UNKNOWN"},
    };
    for (const auto& [error, reason] : reasons) {
        EXPECT_EQ(RecordingManager::ReasonKey(error), reason) << static_cast<int>(error);
    }
    manager->StartRecording(Note("start"));
    Started(false, RecordError::ContentResize);
    ASSERT_EQ(popups.confirmations.size(), 1U);
    EXPECT_EQ(popups.confirmations[0].body, "~Could not record: nobody knows why");
    // The first popup is left unconfirmed, so "start" stays unanswered and the new request takes
    // over the pending callback. That is why "again false" is the only answer at the end.
    manager->StartRecording(Note("again"));
    Started(false, RecordError::UserDeclined);
    EXPECT_EQ(popups.confirmations.size(), 1U) << "no popup for a declined start";
    EXPECT_THAT(routed, testing::ElementsAre("toggle record button"));
    EXPECT_THAT(answers, testing::ElementsAre("again false"));
}

TEST_F(RecordingManagerTest, WithoutMenusARefusedStartFailsTheCallerAtOnce) {
    StageServices::SetPopups(nullptr);
    // With nobody to show the popup, the refusal does at once what confirming would have done: it
    // flips the button and answers false. Without this the caller would wait forever.
    manager->StartRecording(Note("start"));
    Started(false, RecordError::Failed);
    EXPECT_THAT(routed, testing::ElementsAre("toggle record button"));
    EXPECT_THAT(answers, testing::ElementsAre("start false"));
}

TEST_F(RecordingManagerTest, StoppingAsksTheServiceAsTheActionSays) {
    // Nothing is being recorded, so the stop is refused by its return value. The "idle" callback
    // is dropped and does not show up among the answers below.
    EXPECT_FALSE(manager->StopRecording(RecordingManager::StopRecordingAction::Clear, Note("idle")));
    EXPECT_TRUE(service.calls.empty());
    service.recording = true;
    // Clear becomes a plain stop followed by a discard, whereas Preview is a single stop that asks
    // the service to show the recording. The service still counts as recording after the first
    // stop, so the second is accepted too.
    EXPECT_TRUE(manager->StopRecording(RecordingManager::StopRecordingAction::Clear, Note("clear")));
    Stopped(true);
    EXPECT_TRUE(manager->StopRecording(RecordingManager::StopRecordingAction::Preview, Note("preview")));
    Stopped(true);
    EXPECT_THAT(service.calls, testing::ElementsAre("stop", "discard", "stop and preview"));
    EXPECT_THAT(answers, testing::ElementsAre("clear true", "preview true"));
    PreviewClosed();
    EXPECT_TRUE(routed.empty()) << "only a stop that keeps the recording hears the preview";
}

TEST_F(RecordingManagerTest, TheEndOfAKeptRecordingsPreviewHidesItsButtonAndDiscardsWhileEnabled) {
    service.recording = true;
    manager->SetRecordingEnabled(true);
    manager->StopRecording(RecordingManager::StopRecordingAction::None, Note("end of run"));
    Stopped(true);
    PreviewClosed();
    // The first end of the preview hides the button and discards the recording. The repeat must do
    // nothing, or both lists would hold a second entry.
    PreviewClosed();
    EXPECT_THAT(service.calls, testing::ElementsAre("stop", "discard"));
    EXPECT_THAT(routed, testing::ElementsAre("preview button 0"));

    manager->StopRecording(RecordingManager::StopRecordingAction::None, Note("switched off"));
    Stopped(true);
    // Recording is switched off between the stop and the end of the preview. The button is still
    // hidden, but the discard is skipped because the setting is looked at when the preview ends.
    manager->SetRecordingEnabled(false);
    PreviewClosed();
    EXPECT_THAT(service.calls, testing::ElementsAre("stop", "discard", "stop")) << "nothing discarded";
    EXPECT_THAT(routed, testing::ElementsAre("preview button 0", "preview button 0"));
    EXPECT_THAT(answers, testing::ElementsAre("end of run true", "switched off true"));
}

TEST_F(RecordingManagerTest, AFailedStopWhileEnabledDropsThePreviewAndFlipsTheButton) {
    service.recording = true;
    manager->SetRecordingEnabled(true);
    manager->StopRecording(RecordingManager::StopRecordingAction::None, Note("stop"));
    Stopped(false);
    // A failed stop leaves no recording to preview, so this event must not hide the button or
    // discard anything.
    PreviewClosed();
    EXPECT_THAT(routed, testing::ElementsAre("toggle record button"));
    EXPECT_THAT(answers, testing::ElementsAre("stop false"));
    EXPECT_THAT(service.calls, testing::ElementsAre("stop"));
}

// Kept apart from the fixture above so that no service is added to the facade.
class RecordingWithoutServiceTest : public WorldTest {};

TEST_F(RecordingWithoutServiceTest, AStartIsNeverAnsweredAndAStopIsRefused) {
    TestPopups popups;
    StageServices::SetPopups(&popups);
    const Ref<SceneObject> player = Spawn(R"({"Player": {}, "RecordingManager": {}})");
    // The manager is reached through the player here, which also checks that the player finds the
    // part on its own object.
    RecordingManager& idle = *player->Find<Player>()->GetRecordingManager();
    std::vector<bool> answers;
    // True means only that no recording was running. With no service to answer, the callback stays
    // pending through the steps that follow.
    EXPECT_TRUE(idle.StartRecording([&](bool started) { answers.push_back(started); }));
    Step(3);
    EXPECT_FALSE(idle.StopRecording(RecordingManager::StopRecordingAction::None,
                                    [&](bool stopped) { answers.push_back(stopped); }));
    idle.DiscardRecording();
    // Taking the facade away must not change the replies: a stop is still refused and a start
    // still accepted, and both cope with an empty callback.
    WexelBroadcast::Get()->Owner().DestroyNow();
    EXPECT_FALSE(idle.StopRecording(RecordingManager::StopRecordingAction::Clear, {})) << "nor without the facade";
    EXPECT_TRUE(idle.StartRecording({}));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(popups.confirmations.empty());
    // The popups are a local here, so their address must be withdrawn before the test returns.
    StageServices::SetPopups(nullptr);
}

} // namespace
} // namespace Axle
