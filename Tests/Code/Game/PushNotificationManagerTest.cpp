/*
 * Drives the push manager from both of its sides: the static platform callbacks that report device
 * registration, and a backend double that holds each request until the test answers it. Outcomes
 * are gathered as words in one list, so a test can check their order across all the manager's
 * events. The last test adds the game settings object, which links the two sides by asking for a
 * backend registration when the device is registered.
 */
#include "Code/Game/PushNotificationManager.h"

#include "Code/Game/GameSettings.h"
#include "Tests/Code/Game/Player/GiftBackendDouble.h"
#include "Tests/Support/WorldTest.h"

#include <gmock/gmock.h>

namespace Axle {
namespace {

/// A logged-in backend that keeps the push requests and their callbacks for the test to answer.
class PushBackendDouble : public GiftBackendDouble {
public:
    void RegisterForPushNotifications(const std::string& deviceToken, WexelBackend::BoolCallback callback) override {
        registered.push_back(deviceToken);
        // There is one slot for both kinds of request, so a new request replaces an unanswered
        // one. Tests answer each request before making the next.
        pending = std::move(callback);
    }
    void UnregisterForPushNotifications(WexelBackend::BoolCallback callback) override {
        ++unregistrations;
        pending = std::move(callback);
    }
    /// Answers the latest request once.
    void Answer(bool success) { std::exchange(pending, {})(success); }

    std::vector<std::string> registered;
    int unregistrations = 0;
    WexelBackend::BoolCallback pending;
};

class PushNotificationManagerTest : public WorldTest {
protected:
    PushBackendDouble& InstallBackend() {
        auto backend = std::make_unique<PushBackendDouble>();
        // The reference is taken before ownership moves to WexelBackend. Moving the unique_ptr
        // leaves the object where it is, so the reference holds for as long as the backend is
        // kept.
        PushBackendDouble& kept = *backend;
        WexelBackend::Get()->Init(std::move(backend));
        return kept;
    }
    /// Hears every outcome list of the manager as a word.
    void Listen(PushNotificationManager& manager) {
        // Only the fact of the registration is noted, not the token. The handlers capture the
        // fixture, whose list must outlive the manager's events.
        manager.DeviceRegistrationSucceeded().Add([this](const std::string&) { heard.emplace_back("device"); });
        manager.DeviceRegistrationFailed().Add([this] { heard.emplace_back("device failed"); });
        manager.DeviceUnregistrationSucceeded().Add([this] { heard.emplace_back("device gone"); });
        manager.DeviceUnregistrationFailed().Add([this] { heard.emplace_back("device stays"); });
        manager.BackendRegistrationSucceeded().Add([this] { heard.emplace_back("backend"); });
        manager.BackendRegistrationFailed().Add([this] { heard.emplace_back("backend failed"); });
        manager.BackendUnregistrationSucceeded().Add([this] { heard.emplace_back("backend gone"); });
        manager.BackendUnregistrationFailed().Add([this] { heard.emplace_back("backend stays"); });
    }

    std::vector<std::string> heard;
};

// Covers the static state that outlives a single manager. The newest manager takes over both the
// platform pointer and the options' pointer, and each must be empty again once no manager lives.
TEST_F(PushNotificationManagerTest, TheLatestLiveManagerHearsThePlatformAndServesTheOptions) {
    const Ref<PushNotificationManager> first = Make<PushNotificationManager>();
    EXPECT_EQ(PushNotificationManager::Platform::ms_mgr->Get(), first.Get());
    EXPECT_EQ(GameSettings::PushRegistration(), first.Get());
    const Ref<PushNotificationManager> second = Make<PushNotificationManager>();
    // Destroying the older manager must not clear pointers that already lead to the newer one.
    first->Owner().DestroyNow();
    EXPECT_EQ(PushNotificationManager::Platform::ms_mgr->Get(), second.Get()) << "the older one's end changes nothing";
    EXPECT_EQ(GameSettings::PushRegistration(), second.Get());
    second->Owner().DestroyNow();
    EXPECT_FALSE(*PushNotificationManager::Platform::ms_mgr);
    EXPECT_EQ(GameSettings::PushRegistration(), nullptr);
    // The platform can call at a time when no manager exists. Such calls must neither fail nor be
    // kept for the next manager.
    PushNotificationManager::Platform::OnRegistered("late-token");
    PushNotificationManager::Platform::OnUnregisterFailed("late");
    const Ref<PushNotificationManager> third = Make<PushNotificationManager>();
    EXPECT_FALSE(third->DeviceToken()) << "what came while none lived is dropped";
}

TEST_F(PushNotificationManagerTest, TheTokenFollowsThePlatformAndIsNeverLogged) {
    PushNotificationManager& manager = *Make<PushNotificationManager>();
    Listen(manager);
    PushNotificationManager::Platform::OnRegistered("secret-token-1");
    EXPECT_EQ(manager.DeviceToken(), "secret-token-1");
    PushNotificationManager::Platform::OnUnregistered();
    // Only a failed registration drops the token. A successful or failed unregistration leaves it
    // in place, so the backend can still be asked about it.
    EXPECT_EQ(manager.DeviceToken(), "secret-token-1") << "unregistering keeps the token";
    PushNotificationManager::Platform::OnUnregisterFailed("busy");
    PushNotificationManager::Platform::OnRegisterFailed("no service");
    EXPECT_FALSE(manager.DeviceToken());
    EXPECT_THAT(heard, testing::ElementsAre("device", "device gone", "device stays", "device failed"));
    // Searches the log for the token text itself, so adding the token to any message on this path
    // breaks the test.
    EXPECT_EQ(Logged("secret-token-1"), 0);
    EXPECT_EQ(Logged("Push: Device unregistered"), 1);
    EXPECT_EQ(Logged("Push: Device registration fail"), 1);
    // The platform layer and the manager each log under their own prefix, which is why one
    // unregistration gives two different lines.
    EXPECT_EQ(Logged("Push[Android]: Unregistered"), 1);
    EXPECT_EQ(Logged("Push[Android]: Unregister failed, error=busy"), 1);
    EXPECT_EQ(Logged("Push[Android]: Register failed, error=no service"), 1);
}

// Checks the two conditions one at a time: first a token without a login, then a login without a
// token.
TEST_F(PushNotificationManagerTest, TheBackendIsAskedOnlyWhileLoggedInWithAToken) {
    PushNotificationManager& manager = *Make<PushNotificationManager>();
    Listen(manager);
    manager.OnDeviceRegistered("token-a");
    EXPECT_FALSE(manager.RegisterWithBackend()) << "no backend, so not logged in";
    EXPECT_FALSE(manager.UnregisterWithBackend());
    PushBackendDouble& backend = InstallBackend();
    manager.OnDeviceRegistrationFail();
    EXPECT_FALSE(manager.RegisterWithBackend()) << "logged in, but the failure dropped the token";
    EXPECT_FALSE(manager.UnregisterWithBackend());
    // Gives a request that was wrongly put off to a later frame the chance to reach the double
    // before the checks.
    Step(2);
    EXPECT_TRUE(backend.registered.empty());
    EXPECT_EQ(backend.unregistrations, 0);
    EXPECT_EQ(Logged("Push: Register with backend"), 0);
    // A refused request shows only in the false return value. No backend failure is reported, as
    // nothing was asked.
    EXPECT_THAT(heard, testing::ElementsAre("device", "device failed"));
}

TEST_F(PushNotificationManagerTest, BackendRequestsReportTheirAnswerAndASilentBackendLeavesThemWaiting) {
    PushBackendDouble& backend = InstallBackend();
    PushNotificationManager& manager = *Make<PushNotificationManager>();
    Listen(manager);
    manager.OnDeviceRegistered("token-b");
    // Drops the "device" word from the registration above, so that the list holds backend outcomes
    // only.
    heard.clear();

    // True means that the request went out, not that it succeeded: the second registration below
    // also returns true and then ends in "backend failed".
    ASSERT_TRUE(manager.RegisterWithBackend());
    EXPECT_THAT(backend.registered, testing::ElementsAre("token-b"));
    Step(5);
    EXPECT_TRUE(heard.empty()) << "nothing until the backend answers";
    backend.Answer(true);
    Step();
    ASSERT_TRUE(manager.RegisterWithBackend());
    backend.Answer(false);
    Step();
    ASSERT_TRUE(manager.UnregisterWithBackend());
    backend.Answer(true);
    Step();
    ASSERT_TRUE(manager.UnregisterWithBackend());
    backend.Answer(false);
    Step();
    // The answers were true, false, true, false, so each of the four outcome lists is heard
    // exactly once, in the order of the requests.
    EXPECT_THAT(heard, testing::ElementsAre("backend", "backend failed", "backend gone", "backend stays"));
    // The line is logged for each request whatever its answer, hence two for one success and one
    // failure.
    EXPECT_EQ(Logged("Push: Register with backend"), 2);
    EXPECT_EQ(Logged("Push: Unregister with backend"), 2);
    EXPECT_EQ(Logged("token-b"), 0);
}

TEST_F(PushNotificationManagerTest, ADeviceRegistrationMakesTheOptionsRegisterWithTheBackend) {
    PushBackendDouble& backend = InstallBackend();
    Make<PushNotificationManager>();
    Spawn(R"({"GameSettings": {}})");
    // Lets the settings object start up and find the manager before the platform reports a token.
    Step();
    PushNotificationManager::Platform::OnRegistered("token-c");
    // The test never calls RegisterWithBackend itself. The request reaches the double within the
    // platform callback, without a frame in between.
    EXPECT_THAT(backend.registered, testing::ElementsAre("token-c"));
    backend.Answer(true);
    Step();
    EXPECT_EQ(Logged("Push device registration succeeded"), 1);
    EXPECT_EQ(Logged("Push backend registration succeeded"), 1);
    PushNotificationManager::Platform::OnRegisterFailed("gone");
    EXPECT_EQ(Logged("Push device registration failed!"), 1);
}

} // namespace
} // namespace Axle
