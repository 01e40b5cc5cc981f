/*
 * Tests the broadcast facade, which hands queries and commands to the providers picked by a flag
 * mask. RecordingProvider writes each call into one list shared between providers, with its id
 * number in front, so the order across providers can be checked. TwoServiceBroadcast adds two
 * active providers and an inactive one to those the facade already has. The first two tests use
 * the plain facade and ReplayKitProvider, which record nothing on this platform.
 */
#include "Plugins/WexelBroadcast/WexelBroadcast.h"

#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {
namespace {

/// A recording service that writes down what it is asked and answers a recording request with its event.
class RecordingProvider : public IBroadcastProvider {
public:
    // The list is kept by reference and has to outlive the provider. Calls() returns a static
    // list, which does.
    RecordingProvider(EBroadcastProvider id, bool active, std::vector<std::string>& calls)
        : m_id(id), m_active(active), m_calls(calls) {}

    bool recording = false;

    EBroadcastProvider Id() const override { return m_id; }
    bool IsActive() const override { return m_active; }
    void OnFacadeCreated() override { Note("created"); }
    void OnFacadeDestroyed() override { Note("destroyed"); }
    void OnFocusChanged(bool focused) override { Note(fmt::format("focus {}", focused)); }
    bool IsAvailable() override { return Asked("available", true); }
    bool IsMicrophoneEnabled() override { return Asked("mic", false); }
    bool IsRecording() override { return Asked("recording", recording); }
    bool IsBroadcastingAvailable() override { return Asked("broadcastAvailable", false); }
    bool IsBroadcasting() override { return Asked("broadcasting", false); }
    bool IsPaused() override { return Asked("paused", false); }
    // Raises the started event inside the call and reports success, while StopRecording reports a
    // failure, so a listener's entries for the two can be told apart.
    void StartRecording(bool mic) override {
        Note(fmt::format("start {}", mic));
        (*WexelBroadcast::OnRecordingStarted)(true, RecordError::None);
    }
    void StopRecording(bool preview) override {
        Note(fmt::format("stop {}", preview));
        (*WexelBroadcast::OnRecordingStopped)(false, RecordError::InsufficientStorage);
    }
    void DiscardRecording() override { Note("discard"); }
    void PreviewRecording() override { Note("preview"); }
    void ShowBroadcastUI(bool autoStart) override { Note(fmt::format("ui {}", autoStart)); }
    void StartBroadcast() override { Note("startBroadcast"); }
    void StopBroadcast() override { Note("stopBroadcast"); }
    void PauseBroadcast() override { Note("pause"); }
    void ResumeBroadcast() override { Note("resume"); }

private:
    void Note(const std::string& call) { m_calls.push_back(fmt::format("{} {}", static_cast<int>(m_id), call)); }
    // Notes the query before answering, so even a false answer leaves a trace of who was asked.
    bool Asked(const std::string& query, bool answer) {
        Note(query);
        return answer;
    }

    EBroadcastProvider m_id;
    bool m_active;
    std::vector<std::string>& m_calls;
};

std::vector<std::string>& Calls() {
    // Static, so the entries written while a facade is being destroyed can still be read
    // afterwards.
    static std::vector<std::string> calls;
    return calls;
}

/// A facade with two working services and one that is switched off.
class TwoServiceBroadcast : public WexelBroadcast {
public:
    RecordingProvider first{EBroadcastProvider::k_eReplayKit, true, Calls()};
    RecordingProvider second{EBroadcastProvider::k_eEveryPlay, true, Calls()};
    // The value 4 is a bit of its own beside 1 and 2, so it would show up in ProvidersActive if
    // this provider were counted.
    RecordingProvider off{static_cast<EBroadcastProvider>(4), false, Calls()};

protected:
    std::vector<IBroadcastProvider*> ProviderFields() override {
        auto fields = WexelBroadcast::ProviderFields();
        // Handed over in the order 2, 4, 1. The tests hear 1 before 2, so the order of calls
        // follows the flags and not this list.
        fields.insert(fields.end(), {&second, &off, &first});
        return fields;
    }
};
AXLE_REGISTER(TwoServiceBroadcast, WexelBroadcast);

constexpr auto k_all = EBroadcastProvider::k_eAll;

class WexelBroadcastTest : public WorldTest {
protected:
    // The list outlives each test, so it is emptied before the next one starts.
    WexelBroadcastTest() { Calls().clear(); }
};

TEST_F(WexelBroadcastTest, OnThisPlatformNothingRecordsAndNoEventIsRaised) {
    WexelBroadcast& facade = *WexelBroadcast::Get();
    int events = 0;
    WexelBroadcast::OnRecordingStarted->Add([&](bool, RecordError) { ++events; });
    WexelBroadcast::OnRecordingStopped->Add([&](bool, RecordError) { ++events; });
    // No provider is active here, so even the mask for all of them picks none: queries answer
    // false and commands raise no event.
    EXPECT_EQ(facade.ProvidersActive(), EBroadcastProvider::k_eNone);
    EXPECT_FALSE(facade.IsRecording(k_all));
    EXPECT_FALSE(facade.IsAvailable(k_all));
    EXPECT_FALSE(facade.IsMicrophoneEnabled(k_all));
    facade.StartRecording(true, k_all);
    facade.StopRecording(true, k_all);
    facade.PreviewRecording(k_all);
    EXPECT_EQ(events, 0);
}

TEST_F(WexelBroadcastTest, TheInactiveProviderAnswersFalseAndLogsItsAnswersWhenAsked) {
    ReplayKitProvider provider;
    provider.m_replayKitLogging = true;
    // Starts as true, so finding false later proves that PreviewRecording raised the event with
    // false.
    bool shown = true;
    WexelBroadcast::OnShowPreview->Add([&](bool show) { shown = show; });
    EXPECT_FALSE(provider.IsActive());
    EXPECT_FALSE(provider.IsRecording());
    EXPECT_FALSE(provider.IsCameraEnabled());
    // Called directly, as no facade is involved. It logs its line although the provider says it is
    // not active.
    provider.OnFacadeCreated();
    provider.PreviewRecording();
    EXPECT_FALSE(shown);
    EXPECT_EQ(Logged("WexelBroadcast[ReplayKit]: Is Recording = 'False'."), 1);
    EXPECT_EQ(Logged("WexelBroadcast[ReplayKit]: Is ReplayKit camera enabled = 'False'."), 1);
    EXPECT_EQ(Logged("WexelBroadcast[ReplayKit]: ReplayKit enabled."), 1);
    // The flag is read at each query, so switching it off silences the next one at once.
    provider.m_replayKitLogging = false;
    provider.IsPaused();
    EXPECT_EQ(Logged("Is Paused"), 0);
}

TEST_F(WexelBroadcastTest, AMaskSelectsItsProvidersAndEveryOneOfThemIsAsked) {
    const Ref<TwoServiceBroadcast> facade = Make<TwoServiceBroadcast>();
    // The switched-off service never hears anything, not even of the facade's creation.
    EXPECT_THAT(Calls(), testing::ElementsAre("1 created", "2 created"));
    // The flags 1 and 2 combine to 3, and the 4 of the switched-off provider is missing.
    EXPECT_EQ(static_cast<int>(facade->ProvidersActive()), 3);
    Calls().clear();

    // Only the second provider is recording, so a mask with just the first answers false, and the
    // mask for all answers true because one of them does.
    facade->second.recording = true;
    EXPECT_FALSE(facade->IsRecording(EBroadcastProvider::k_eReplayKit));
    EXPECT_TRUE(facade->IsRecording(k_all));
    // The first provider already says yes, but the second is still asked, as the list below shows.
    // A query does not stop at the first true.
    EXPECT_TRUE(facade->IsAvailable(k_all));
    // An empty mask asks nobody and answers false, so there is no "paused" entry below.
    EXPECT_FALSE(facade->IsPaused(EBroadcastProvider::k_eNone));
    EXPECT_THAT(Calls(),
                testing::ElementsAre("1 recording", "1 recording", "2 recording", "1 available", "2 available"));
}

TEST_F(WexelBroadcastTest, CommandsReachTheSelectedProvidersInFlagOrderAndTheirEventsReachTheGame) {
    const Ref<TwoServiceBroadcast> facade = Make<TwoServiceBroadcast>();
    // Drops the two "created" entries, so the list below starts with the first command.
    Calls().clear();
    std::vector<std::string> heard;
    WexelBroadcast::OnRecordingStarted->Add([&](bool ok, RecordError error) {
        heard.push_back(fmt::format("started {} {}", ok, static_cast<int>(error)));
    });
    WexelBroadcast::OnRecordingStopped->Add([&](bool ok, RecordError error) {
        heard.push_back(fmt::format("stopped {} {}", ok, static_cast<int>(error)));
    });

    // The provider raises its event during this call, and the listeners above hear it through the
    // facade's shared events.
    facade->StartRecording(true, EBroadcastProvider::k_eEveryPlay);
    facade->StopRecording(false, EBroadcastProvider::k_eEveryPlay);
    facade->ShowBroadcastUI(true, k_all);
    facade->PauseBroadcast(EBroadcastProvider::k_eReplayKit);
    // Focus changes and destruction take no mask, so both active providers hear them and the
    // switched-off one does not.
    Application::SetFocused(false);
    // Destroys the owner immediately, so the "destroyed" entries are in the list before it is
    // compared.
    facade->Owner().DestroyNow();

    EXPECT_THAT(Calls(), testing::ElementsAre("2 start true", "2 stop false", "1 ui true", "2 ui true", "1 pause",
                                              "1 focus false", "2 focus false", "1 destroyed", "2 destroyed"));
    // The listeners receive the provider's result unchanged: None prints as 0, and
    // InsufficientStorage as -5805.
    EXPECT_THAT(heard, testing::ElementsAre("started true 0", "stopped false -5805"));
}

} // namespace
} // namespace Axle
