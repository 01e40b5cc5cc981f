/*
 * Tests the backend facade, which forwards requests to an installed backend and gives failure
 * answers itself when there is none. RecordingBackend writes forwarded calls down as short strings
 * and answers from values the test has set. Install() hands one to the facade and returns a
 * reference to it, through which a test changes answers, raises log-in events and reads the calls.
 * Callbacks run before the request returns, so results can be compared right after it without
 * stepping the world.
 */
#include "Plugins/WexelBackend/WexelBackend.h"

#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

namespace Axle {
namespace {

using Backend = WexelBackend::IBackend;

/// A backend that writes down each call and answers from what the test put in it.
class RecordingBackend : public Backend {
public:
    std::vector<std::string> calls;
    // Tests call these two events directly to play a log-in outcome, with no log-in request before
    // it.
    Event<bool> logInSuccess;
    Event<WexelBackend::AuthenticationError, const WexelBackend::PublicPlayerData&, const ValueMap&> logInFailure;
    // Read on each IsLoggedIn call, so a test can change the state after the backend is installed.
    bool loggedIn = true;
    // Shared by GetPlayerData and Execute. Without a value the caller receives none, which is
    // different from an empty map.
    std::optional<ValueMap> answer;

    // The handler is stored as it comes, so whatever the facade registers here runs when the test
    // raises logInSuccess.
    void AddLogInSuccess(WexelBackend::LogInSuccessHandler handler) override { logInSuccess.Add(std::move(handler)); }
    void RemoveLogInSuccess(const WexelBackend::LogInSuccessHandler& handler) override { logInSuccess.Remove(handler); }
    void AddLogInFailure(WexelBackend::LogInFailureHandler handler) override { logInFailure.Add(std::move(handler)); }
    void RemoveLogInFailure(const WexelBackend::LogInFailureHandler& handler) override { logInFailure.Remove(handler); }
    // Handlers for connection and user changes are dropped, so this backend cannot raise those
    // events.
    void AddConnectionStateChanged(Delegate<bool>) override {}
    void RemoveConnectionStateChanged(const Delegate<bool>&) override {}
    void AddUserChanged(Delegate<const std::string&>) override {}
    void RemoveUserChanged(const Delegate<const std::string&>&) override {}
    void Connect() override { calls.push_back("Connect"); }
    void LogInWithDeviceId(const std::string& id) override { calls.push_back("DeviceId " + id); }
    void LogInWithFacebook(const std::string& token, bool allowSwitch, bool allowConnect) override {
        calls.push_back(fmt::format("Facebook {} {} {}", token, allowSwitch, allowConnect));
    }
    // Records the player id and the timestamp alone, so a test using this string says nothing
    // about the other arguments.
    void LogInWithGameCenter(const std::string& playerId, const std::string&, const std::string&, const std::string&,
                             std::int64_t timestamp, const std::string&, bool, bool) override {
        calls.push_back(fmt::format("GameCenter {} {}", playerId, timestamp));
    }
    void LogInWithAppleSignIn(const std::string& code, const std::string& client, bool noNew) override {
        calls.push_back(fmt::format("Apple {} {} {}", code, client, noNew));
    }
    void LogInWithPlayGameServices(const std::string& token, bool, bool) override {
        calls.push_back("PlayGames " + token);
    }
    void LogInWithCredentials(const std::string& user, const std::string&) override {
        calls.push_back("Credentials " + user);
    }
    // Writes nothing down and leaves its callback uncalled, so a test cannot wait for an answer
    // from it.
    void RegisterAccount(const std::string&, const std::string&, const std::string&,
                         WexelBackend::BoolCallback) override {}
    void RegisterForPushNotifications(const std::string& token, WexelBackend::BoolCallback done) override {
        calls.push_back("Push " + token);
        // Answers true before returning, unlike the facade without a backend, which answers false.
        done(true);
    }
    void UnregisterForPushNotifications(WexelBackend::BoolCallback done) override {
        calls.push_back("Unpush");
        done(true);
    }
    void GetSecurePlayerData(WexelBackend::SecurePlayerDataCallback done) override {
        // The answer is fixed and does not depend on the answer field. The request is not recorded
        // either, so it is missing from the expected call lists.
        done(WexelBackend::SecurePlayerData{.UserId = "secure"});
    }
    void GetPlayerData(WexelBackend::PlayerDataCallback done) override { done(answer); }
    void SetPlayerData(const ValueMap& data, WexelBackend::BoolCallback done) override {
        calls.push_back(fmt::format("SetData {}", data.size()));
        done(true);
    }
    void UpdatePlayerData(const ValueMap& upsert, const std::vector<std::string>& remove,
                          WexelBackend::BoolCallback done) override {
        calls.push_back(fmt::format("UpdateData {} {}", upsert.size(), remove.size()));
        done(true);
    }
    // The failure callback is ignored, since this backend has no failing path. The timeout is
    // written as it arrives, which makes the facade's choice of default visible.
    void Execute(const std::string& name, const ValueMap& data, WexelBackend::SuccessCallback success,
                 WexelBackend::FailureCallback, float timeout) override {
        calls.push_back(fmt::format("Execute {} {} {}", name, data.size(), timeout));
        // Callers may pass no success callback, and several tests do, so it is checked before the
        // call.
        if (success) {
            success(answer);
        }
    }
    void LogOut() override { calls.push_back("LogOut"); }
    void Disconnect() override {}
    void Reconnect() override {}
    std::string UserId() const override { return "server-user"; }
    bool IsConnected() const override { return true; }
    bool IsLoggedIn() const override { return loggedIn; }
};

class WexelBackendTest : public WorldTest {
protected:
    WexelBackend& Facade() { return *WexelBackend::Get(); }
    RecordingBackend& Install() {
        auto backend = std::make_unique<RecordingBackend>();
        // Taken before the move, because the local pointer is empty afterwards. The facade owns
        // the backend from then on, so the reference holds only while the facade keeps it.
        RecordingBackend& kept = *backend;
        Facade().Init(std::move(backend));
        return kept;
    }
};

TEST_F(WexelBackendTest, WithoutABackendThePlayerIsOutAndEveryRequestFailsAtOnce) {
    EXPECT_FALSE(Facade().IsLoggedIn());
    EXPECT_FALSE(Facade().IsConnected());
    EXPECT_EQ(Facade().UserId(), "");

    std::vector<std::string> outcomes;
    // With no backend the failure callback is called at once with code -1 and a text, and the
    // success callback stays silent.
    Facade().Execute(
        "GetUserProfile", ValueMap{}, [&](const auto&) { outcomes.push_back("success"); },
        [&](std::int32_t code, const std::string& text) { outcomes.push_back(fmt::format("{} {}", code, text)); });
    // Both callbacks are null, so the failure has nowhere to go. It must neither crash nor add an
    // outcome.
    Facade().Execute("Heartbeat", nullptr, nullptr);
    // Builds a callback that puts its own name before the result. The name is moved into the
    // returned lambda, which outlives this call, while outcomes is held by reference and must
    // outlive the callbacks.
    const auto record = [&](std::string name) {
        return [&outcomes, name = std::move(name)](bool ok) { outcomes.push_back(fmt::format("{} {}", name, ok)); };
    };
    Facade().RegisterForPushNotifications("token", record("push"));
    Facade().UnregisterForPushNotifications(record("unpush"));
    Facade().SetPlayerData(ValueMap{}, record("set"));
    Facade().UpdatePlayerData(ValueMap{}, {"a"}, record("update"));
    Facade().GetPlayerData([&](const auto& data) { outcomes.push_back(data ? "data" : "no data"); });
    Facade().GetSecurePlayerData([&](const auto& data) { outcomes.push_back(data ? "secure" : "no secure"); });
    // Log-in and log-out take no callback, so here they just have to return without effect.
    Facade().LogInWithDeviceId("device");
    Facade().LogOut();

    // The order matches the order of the calls, because each request is answered before the next
    // is made.
    EXPECT_THAT(outcomes, testing::ElementsAre("-1 No backend is installed", "push false", "unpush false", "set false",
                                               "update false", "no data", "no secure"));
}

TEST_F(WexelBackendTest, ExecuteReplacesATimeoutThatIsNotAboveZeroWithTheDefault) {
    RecordingBackend& backend = Install();
    // 0 and -1 are not above zero and become the default of 30000, while 5 is passed through
    // unchanged.
    for (const float timeout : {0.0f, -1.0f, 5.0f}) {
        Facade().Execute("GetXPromoEvents", nullptr, nullptr, timeout);
    }
    Facade().SetDefaultTimeout(250.0f);
    // Given no timeout, this call uses the new default of 250. The 1 in its record counts the
    // top-level key userProfile, although the map inside it is empty.
    Facade().Execute("SetUserProfile", ValueMap{{"userProfile", Value(ValueMap{})}}, nullptr, nullptr);
    EXPECT_THAT(backend.calls,
                testing::ElementsAre("Execute GetXPromoEvents 0 30000", "Execute GetXPromoEvents 0 30000",
                                     "Execute GetXPromoEvents 0 5", "Execute SetUserProfile 1 250"));
}

TEST_F(WexelBackendTest, AnInstalledBackendAnswersTheQueriesAndTakesEveryForwardedRequest) {
    RecordingBackend& backend = Install();
    EXPECT_TRUE(Facade().IsLoggedIn());
    EXPECT_TRUE(Facade().IsConnected());
    EXPECT_EQ(Facade().UserId(), "server-user");
    // The facade asks the backend on each query and keeps no copy, so the change shows in the next
    // call.
    backend.loggedIn = false;
    EXPECT_FALSE(Facade().IsLoggedIn());

    std::vector<bool> answers;
    const auto keep = [&](bool ok) { answers.push_back(ok); };
    Facade().LogInWithDeviceId("d1");
    Facade().LogInWithFacebook("test-code", true, true);
    // 1234567890123 does not fit in 32 bits, so finding it intact in the record shows that the
    // timestamp passes through the facade at full width.
    Facade().LogInWithGameCenter("p", "n", "u", "s", 1234567890123, "salt", false, false);
    Facade().LogInWithAppleSignIn("code", "client", true);
    Facade().LogInWithPlayGameServices("pgs", true, false);
    Facade().LogInWithCredentials("me", "secret");
    // The four requests from here to UpdatePlayerData share this callback, which gives the four
    // true answers expected below.
    Facade().RegisterForPushNotifications("tok", keep);
    Facade().UnregisterForPushNotifications(keep);
    Facade().SetPlayerData(ValueMap{{"a", Value(1)}}, keep);
    // Two entries to write and one key to remove, recorded as "UpdateData 2 1".
    Facade().UpdatePlayerData(ValueMap{{"a", Value(1)}, {"b", Value(2)}}, {"c"}, keep);
    Facade().LogOut();
    std::string secureUser;
    // The answer is dereferenced without a check, which is valid because RecordingBackend answers
    // this request with a value.
    Facade().GetSecurePlayerData([&](const auto& data) { secureUser = data->UserId; });

    EXPECT_THAT(backend.calls,
                testing::ElementsAre("DeviceId d1", "Facebook test-code true true", "GameCenter p 1234567890123",
                                     "Apple code client true", "PlayGames pgs", "Credentials me", "Push tok", "Unpush",
                                     "SetData 1", "UpdateData 2 1", "LogOut"));
    EXPECT_THAT(answers, testing::ElementsAre(true, true, true, true));
    EXPECT_EQ(secureUser, "secure");
}

TEST_F(WexelBackendTest, AnAnswerThatIsNoneReachesTheCallerAsNone) {
    RecordingBackend& backend = Install();
    backend.answer = ValueMap{{"events", Value(ValueList{Value("a")})}};
    std::vector<std::string> seen;
    // Keeps none apart from an empty map, which would read "0 keys". The count is of keys, so a
    // list of values under "events" still gives "1 keys".
    const auto note = [&](const std::optional<ValueMap>& answer) {
        seen.push_back(answer ? fmt::format("{} keys", answer->size()) : "none");
    };
    Facade().Execute("GetXPromoEvents", note, nullptr, 5.0f);
    // From here the backend succeeds with none, and the success callback must still run and
    // receive exactly that.
    backend.answer.reset();
    Facade().Execute("Heartbeat", ValueMap{}, note, nullptr);
    EXPECT_THAT(seen, testing::ElementsAre("1 keys", "none"));
}

TEST_F(WexelBackendTest, TheBackendsLogInOutcomesReachTheFacadesListeners) {
    RecordingBackend& backend = Install();
    // Raised before a listener exists, this must pass quietly. It is not kept for later, as the
    // first entry heard is the false one raised below.
    backend.logInSuccess(true); // nobody listens yet
    std::vector<std::string> heard;
    Facade().ServerLogInSuccess.Add([&](bool newUser) { heard.push_back(fmt::format("in {}", newUser)); });
    Facade().ServerLogInFail.Add([&](WexelBackend::AuthenticationError error,
                                     const WexelBackend::PublicPlayerData& player, const ValueMap& answer) {
        heard.push_back(fmt::format("fail {} {} {}", static_cast<int>(error), player.UserId, answer.size()));
    });
    backend.logInSuccess(false);
    // The error, the player and the answer map must arrive together: SwitchDisallowed prints as 2,
    // the player id as "other", and the map has one key.
    backend.logInFailure(WexelBackend::AuthenticationError::SwitchDisallowed, {.UserId = "other"},
                         ValueMap{{"reason", Value("switch")}});
    EXPECT_THAT(heard, testing::ElementsAre("in false", "fail 2 other 1"));
}

} // namespace
} // namespace Axle
