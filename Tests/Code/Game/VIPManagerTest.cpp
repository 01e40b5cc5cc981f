/*
 * Drives the VIPManager through selecting opponents, unlocking them, buying currency, refreshing
 * the board, downloading ghosts and the season timer. Doubles stand in for the popups, the store
 * and the backend; they write down each request and keep the callbacks, so a test presses buttons
 * and sends store results by hand. Events routed by the manager are turned into short strings,
 * which lets a test compare the exact sequence. An unlock may pass from popup to store to
 * purchase, and its loading action must run once at whichever point it ends.
 */
#include "Code/Game/VIPManager.h"

#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/PlayerServices.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Tests/Code/Game/StageDoubles.h"
#include "Tests/Support/LoggedInBackend.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

#include <chrono>

namespace Axle {
namespace {

using Entry = VIPManager::Entry;

/// A logged-in backend that answers each function with the table set for it, and fails the others.
class EliteBackendDouble : public LoggedInBackend {
public:
    // The presence of a name decides success, so an empty table is still a good answer and only a
    // missing name is a refusal.
    std::map<std::string, ValueMap> answers;
    std::vector<std::string> calls;

    // Calls back before it returns, so tests can check results right after the request without
    // stepping the world. The name is noted first, so refused calls are recorded too.
    void Execute(const std::string& name, const ValueMap&, WexelBackend::SuccessCallback success,
                 WexelBackend::FailureCallback failure, float) override {
        calls.push_back(name);
        const auto found = answers.find(name);
        if (found == answers.end()) {
            failure(500, "refused");
        } else {
            success(found->second);
        }
    }
};

/// The two popups and the store, writing down what they were asked; a popup's actions are kept to be pressed.
struct EliteDoubles : StageDoubles, StageServices::IPopups, StageServices::IStore {
    // Registers this one object as both popups and store; the destructor withdraws both, so no
    // global pointer outlives it.
    EliteDoubles() {
        StageServices::SetPopups(this);
        StageServices::SetStore(this);
    }
    ~EliteDoubles() override {
        StageServices::SetPopups(nullptr);
        StageServices::SetStore(nullptr);
    }

    // The id is noted even when the store refuses, which lets a test tell a refused purchase from
    // one that was never tried.
    bool StartPurchase(const std::string& productId) override {
        purchasesStarted.push_back(productId);
        return acceptPurchases;
    }
    void OpenNotEnoughPremium(const std::string& title, std::int32_t missingNormal, std::int32_t missingPremium,
                              std::function<void()> onConfirm, std::function<void()> onCancel,
                              const std::string& confirmTextKey) override {
        popups.push_back(fmt::format("NotEnough {} {} {} {}", title, missingNormal, missingPremium, confirmTextKey));
        // The actions stay here after they are called, so a test can press the same button twice
        // or press it late.
        confirm = std::move(onConfirm);
        cancel = std::move(onCancel);
    }
    // Replaces the confirm action only; the cancel action of an earlier popup stays as it was.
    void OpenConfirmation(const std::string& title, const std::string& body, std::function<void()> onConfirm) override {
        popups.push_back(fmt::format("Confirm {} {}", title, body));
        confirm = std::move(onConfirm);
    }
    bool IsStoreSetup() const override { return storeSetUp; }
    // Only counts the request. The listener hears nothing until the test calls it, which keeps the
    // waiting state open for checks.
    void RequestProductList(bool) override { ++listRequests; }
    std::vector<StageServices::StoreProduct> GetProductList() const override { return catalogue; }
    // The manager passes null to stop listening, so a null pointer here afterwards shows that it
    // has let go.
    void SetSetupListener(StageServices::IStoreListener* listener) override { setupListener = listener; }
    void SetPurchaseListener(StageServices::IStoreListener* listener) override { purchaseListener = listener; }

    bool acceptPurchases = true;
    bool storeSetUp = true;
    int listRequests = 0;
    // The order matters. The coin pack comes first and is large enough, but is not premium; the
    // small premium pack is too small; the large one is the first that fits.
    std::vector<StageServices::StoreProduct> catalogue{{"coin_pack_big", "coins.big", 5000},
                                                       {"premium_pack_small", "gems.small", 100},
                                                       {"premium_pack_large", "gems.large", 1000}};
    StageServices::IStoreListener* setupListener = nullptr;
    StageServices::IStoreListener* purchaseListener = nullptr;
    std::vector<std::string> popups;
    std::function<void()> confirm;
    std::function<void()> cancel;
};

// Filled by position, so a change in the order of the Entry fields has to be followed here. Apart
// from the user id the values are filler.
Entry Opponent(const std::string& userId) {
    return {1, "Ace", 61.5f, 2000, false, -1, true, "NONE", "Micro", false, 0, userId, 0, false, true};
}

class VIPManagerTest : public WorldTest {
protected:
    // The members are built before this body runs, so the doubles are already installed when the
    // manager is spawned.
    VIPManagerTest() {
        m_vip = Spawn(R"({"VIPManager": {}})")->Find<VIPManager>();
        m_hills.m_name = "Hills";
        EventRouter::Global().AddHandlerForType(
            EventRouter::Handler2([this](EventValue value, const std::any& parameter) {
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // each kind of payload is tried in turn. Loading data reads as the event value and
                // then success, loading shown and position reset, such as "1 falsefalsetrue".
                if (const auto* data = std::any_cast<VIPManager::LoadingData>(&parameter)) {
                    routed.push_back(fmt::format("{} {}{}{}", value.value, data->m_success, data->m_showLoading,
                                                 data->m_resetPosition));
                } else if (const auto* id = std::any_cast<std::string>(&parameter)) {
                    routed.push_back(fmt::format("{} {}", value.value, *id));
                }
            }),
            typeid(VIPManager::VIPUpdates));
    }
    // The settings are global, so the offline state set by one test would otherwise carry over
    // into the next.
    ~VIPManagerTest() override { Settings::ResetToDefaults(); }

    // The reference is taken before the pointer is moved, because Init takes over ownership; the
    // test goes on setting answers through it.
    EliteBackendDouble& InstallBackend() {
        auto made = std::make_unique<EliteBackendDouble>();
        EliteBackendDouble& backend = *made;
        WexelBackend::Get()->Init(std::move(made));
        return backend;
    }
    /// Unlocks with a loading action that counts its calls and a close action that notes itself.
    void Unlock(bool isFree) {
        m_vip->UnlockOpponent("ace", isFree, [this] { ++loadingsFinished; }, [this] { closed = true; });
    }

    // Declared first so that it is built before the manager's reference and destroyed after it.
    EliteDoubles m_game;
    Ref<VIPManager> m_vip;
    StageInfo m_hills;
    std::vector<std::string> routed;
    int loadingsFinished = 0;
    bool closed = false;
};

TEST_F(VIPManagerTest, AStageKeepsOneSelectedOpponentUntilItIsSetToNothing) {
    m_vip->SetSelectedEntry(nullptr, Opponent("ace"));
    EXPECT_FALSE(m_vip->HasEntry(m_hills)) << "without a stage nothing is stored";
    m_vip->SetSelectedEntry(&m_hills, Opponent("ace"));
    // A second opponent for the same stage replaces the first, as the checks on "king" and "ace"
    // below show.
    m_vip->SetSelectedEntry(&m_hills, Opponent("king"));
    ASSERT_TRUE(m_vip->HasEntry(m_hills));
    EXPECT_EQ(m_vip->GetEntry(m_hills)->m_userId, "king") << "replaced";
    EXPECT_TRUE(m_vip->IsSelectedEntry(m_hills, "king"));
    EXPECT_FALSE(m_vip->IsSelectedEntry(m_hills, "ace"));
    m_vip->SetSelectedEntry(&m_hills, std::nullopt);
    EXPECT_FALSE(m_vip->HasEntry(m_hills));
    EXPECT_EQ(m_vip->GetEntry(m_hills), nullptr);

    StageInfo unnamed;
    // Uses an empty user id on purpose: comparing it with a missing selection must not count as a
    // match.
    m_vip->SetSelectedEntry(&unnamed, Opponent(""));
    EXPECT_FALSE(m_vip->HasEntry(unnamed)) << "a stage without a name never has one";
    EXPECT_FALSE(m_vip->IsSelectedEntry(unnamed, "")) << "an empty user id never matches";
}

TEST_F(VIPManagerTest, ClearingForgetsTheOpponentOfEveryStageInTheLibrary) {
    const Ref<StageLibrary> library = Spawn(R"({"StageLibrary": {"stages": ["Hills", "Ridge"]}, "children": {
        "Hills": {"StageInfo": {"name": "Hills"}}, "Ridge": {"StageInfo": {"name": "Ridge"}}}})")
                                          ->Find<StageLibrary>();
    for (const Ref<StageInfo>& stage : library->Stages()) {
        m_vip->SetSelectedEntry(stage.Get(), Opponent("ace"));
    }
    m_vip->ClearAllSelectedEntries();
    for (const Ref<StageInfo>& stage : library->Stages()) {
        EXPECT_FALSE(m_vip->HasEntry(*stage)) << stage->m_name;
    }
}

TEST_F(VIPManagerTest, APaidUnlockThePlayerCannotAffordOffersThePremiumShortfallAndSpendsNothing) {
    // The price is 500, so with 120 in hand 380 is missing, and the popup gets that same shortfall
    // for both amounts.
    m_game.balances["Premium"] = 120;
    Unlock(false);
    ASSERT_EQ(m_game.popups.size(), 1U);
    EXPECT_EQ(m_game.popups[0], "NotEnough ~You need more 380 380 BUTTON_BUY");
    EXPECT_FALSE(closed);
    EXPECT_EQ(m_game.balances["Premium"], 120);
    m_game.cancel();
    // A second press must not finish the loading again, or the caller would count one unlock as
    // two.
    m_game.cancel();
    EXPECT_EQ(loadingsFinished, 1) << "the loading finishes once";
    // Gives anything still pending the chance to arrive before the check that no event was routed.
    Step(3);
    EXPECT_TRUE(routed.empty()) << "nothing went to the server";
}

TEST_F(VIPManagerTest, WithoutAServerAnUnlockFailsWithTheConnectionPopupAndLeavesTheBalance) {
    // 900 covers the price, so the unlock gets past the balance check and fails only for want of a
    // server. The balance must then be left alone, which means the price is taken after the server
    // agrees and not before.
    m_game.balances["Premium"] = 900;
    Unlock(false);
    EXPECT_EQ(loadingsFinished, 1);
    EXPECT_TRUE(closed);
    EXPECT_THAT(routed, testing::ElementsAre("1 falsefalsetrue"));
    EXPECT_THAT(m_game.popups, testing::ElementsAre("Confirm ~Connection error ~Could not reach the server. Check your "
                                                    "connection and try again."));
    EXPECT_EQ(m_game.balances["Premium"], 900);

    EliteBackendDouble& backend = InstallBackend();
    // No answer is set for the backend, so it refuses with 500. The call is recorded, and the same
    // connection popup comes a second time.
    Unlock(true);
    EXPECT_THAT(backend.calls, testing::ElementsAre("UnlockEliteOpponent"));
    EXPECT_EQ(m_game.popups.size(), 2U) << "a refusing server fails the same way";
    EXPECT_TRUE(m_game.spends.empty());
}

TEST_F(VIPManagerTest, AServerUnlockSpendsThePriceOnlyWhenPaidAndAnnouncesTheOpponent) {
    EliteBackendDouble& backend = InstallBackend();
    backend.answers["UnlockEliteOpponent"] = ValueMap{};
    // The remote price takes effect only once ApplyLatestABTestData reads it, so it has to be set
    // before that call.
    m_game.remoteInts["VIPPurchaseGhostCost"] = 300;
    m_vip->ApplyLatestABTestData();
    EXPECT_EQ(m_vip->PurchaseGhostCost(), 300);

    Unlock(true);
    // Reading an absent balance through the map creates it as 0, so this also holds if nothing has
    // touched it yet.
    EXPECT_EQ(m_game.balances["Premium"], 0) << "a free unlock needs no balance";
    m_game.balances["Premium"] = 350;
    Unlock(false);
    // 350 less the remote price of 300 leaves 50. Only the paid unlock is written to the spends,
    // while both unlocks announce the opponent.
    EXPECT_EQ(m_game.balances["Premium"], 50);
    EXPECT_THAT(m_game.spends, testing::ElementsAre("EliteOpponent:EliteOpponent"));
    EXPECT_THAT(routed, testing::ElementsAre("2 ace", "2 ace"));
    EXPECT_TRUE(m_game.popups.empty());
    // The count of free purchases is unchanged even after the free unlock, so UnlockOpponent does
    // not use it up itself.
    EXPECT_EQ(m_vip->PurchasesRemaining(), VIPManager::k_dailyFreePurchases);
}

TEST_F(VIPManagerTest, BuyingAPackPicksTheFirstPremiumPackThatCoversThePrice) {
    // With the store not yet set up, confirming first asks for the product list and registers the
    // manager as setup listener; the pack is chosen only when the setup is reported.
    m_game.storeSetUp = false;
    Unlock(false);
    m_game.confirm();
    EXPECT_EQ(m_game.listRequests, 1);
    ASSERT_EQ(m_game.setupListener, m_vip.Get());
    // The manager drops the setup listener, picks the pack and then waits as purchase listener.
    // With no balance all 500 are missing, so the pack of 100 is passed over for the one of 1000.
    m_game.setupListener->OnStoreSetup();
    EXPECT_EQ(m_game.setupListener, nullptr);
    EXPECT_THAT(m_game.purchasesStarted, testing::ElementsAre("gems.large"));
    ASSERT_EQ(m_game.purchaseListener, m_vip.Get());
    // The loading has to stay up until the purchase itself succeeds or fails.
    EXPECT_EQ(loadingsFinished, 0);

    m_game.purchaseListener->OnPurchaseFailed("declined");
    EXPECT_EQ(m_game.purchaseListener, nullptr);
    EXPECT_EQ(loadingsFinished, 1);
    EXPECT_EQ(m_game.popups.back(), "Confirm CONNECTION_ERROR_TITLE CONNECTION_TO_SERVER_FAILED");

    Unlock(false);
    m_game.confirm();
    m_game.setupListener->OnStoreSetup();
    // A successful purchase ends the loading but unlocks nothing, which is why no event is routed.
    m_game.purchaseListener->OnPurchaseSucceeded("gems.large", true);
    EXPECT_EQ(loadingsFinished, 2) << "the player unlocks again with the new balance";
    EXPECT_TRUE(routed.empty());
}

TEST_F(VIPManagerTest, APurchaseThatCannotStartEndsTheLoading) {
    struct Case {
        const char* name;
        std::vector<StageServices::StoreProduct> catalogue;
        bool accept;
        std::size_t started;
    };
    // The first two never reach StartPurchase: 100 is less than the 500 needed, and coins are not
    // premium. In the third the pack fits and the store turns it down, so one start is recorded.
    const Case cases[] = {
        {"only a pack below the price", {{"premium_pack_small", "gems.small", 100}}, true, 0},
        {"no premium pack", {{"coin_pack_big", "coins.big", 5000}}, true, 0},
        {"the store refuses", {{"premium_pack_large", "gems.large", 1000}}, false, 1},
    };
    for (const Case& each : cases) {
        m_game.catalogue = each.catalogue;
        m_game.acceptPurchases = each.accept;
        m_game.purchasesStarted.clear();
        // The counter belongs to the fixture and is shared by all the cases, so it starts again
        // from zero to show that each case ends its loading once.
        loadingsFinished = 0;
        Unlock(false);
        m_game.confirm();
        EXPECT_EQ(m_game.purchasesStarted.size(), each.started) << each.name;
        EXPECT_EQ(loadingsFinished, 1) << each.name;
        // A listener left behind here would let a later store result reach an unlock that is
        // already over.
        EXPECT_EQ(m_game.purchaseListener, nullptr) << each.name;
    }
}

TEST_F(VIPManagerTest, AStoreThatCannotBeReachedSaysSoAndItsButtonEndsTheLoading) {
    // Being offline is noticed before the store is asked, so no list request is made.
    Settings::Set("device.online", "false");
    Unlock(false);
    m_game.confirm();
    EXPECT_EQ(m_game.popups.back(), fmt::format("Confirm ~{} ~{}", WexelCore::Localise("POPUP_SORRY"),
                                                WexelCore::Localise("PLAY_STORE_UNAVAILABLE_BODY")));
    EXPECT_EQ(m_game.listRequests, 0);
    // This presses the newer popup, since opening it replaced the kept confirm action. The loading
    // ends with that press and not when the message appears.
    m_game.confirm();
    EXPECT_EQ(loadingsFinished, 1);

    Settings::Set("device.online", "true");
    m_game.storeSetUp = false;
    Unlock(false);
    m_game.confirm();
    // The store can be asked this time but its setup fails. The manager stops listening and again
    // waits for the message to be confirmed before it ends the loading.
    m_game.setupListener->OnStoreSetupFailed("no billing");
    EXPECT_EQ(m_game.setupListener, nullptr);
    EXPECT_TRUE(m_game.purchasesStarted.empty());
    m_game.confirm();
    EXPECT_EQ(loadingsFinished, 2);
}

TEST_F(VIPManagerTest, RefreshingTheBoardEmptiesItAndFillsItFromTheServer) {
    std::vector<std::string> heard;
    // Notes the success flag and the sizes of both lists, so "true 1 0" means one row on the board
    // and no opponents.
    const auto record = [&heard](bool success, const std::vector<Entry>& rows, const std::vector<Entry>& opponents) {
        heard.push_back(fmt::format("{} {} {}", success, rows.size(), opponents.size()));
    };
    m_vip->RefreshEliteLeaderboard(m_hills, record);
    EXPECT_THAT(heard, testing::ElementsAre("false 0 0")) << "at once without a server";

    EliteBackendDouble& backend = InstallBackend();
    // The row uses the server's own keys. Vehicle 2 becomes the item "Monster" and the id "12"
    // becomes the avatar "FB:12", so the entry is translated and not merely copied.
    ValueMap row{{"userId", Value("ace")},   {"userName", Value("Ace")}, {"distanceCovered", Value(2000)},
                 {"timeTaken", Value(61.5)}, {"vehicleId", Value(2)},    {"rank", Value(1)},
                 {"fbid", Value("12")}};
    backend.answers["GetEliteLeaderboard"] = ValueMap{{"entries", Value(ValueList{Value(row)})}};
    m_vip->RefreshEliteLeaderboard(m_hills, record);
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[1], "true 1 0");
    ASSERT_TRUE(m_vip->MainEntries().contains("ace"));
    const Entry& ace = m_vip->MainEntries().at("ace");
    EXPECT_EQ(ace.m_item, "Monster");
    EXPECT_EQ(ace.m_avatarInfo, "FB:12");
    EXPECT_EQ(ace.m_distance, 2000);
    EXPECT_TRUE(ace.m_isVip);

    // The backend now refuses, while the board still holds the row from the last refresh. That row
    // must go, so a failure cannot leave old entries standing as current ones.
    backend.answers.clear();
    m_vip->RefreshEliteLeaderboard(m_hills, record);
    EXPECT_EQ(heard.back(), "false 0 0");
    EXPECT_TRUE(m_vip->MainEntries().empty()) << "a failed refresh leaves the board empty";
}

TEST_F(VIPManagerTest, AGhostDownloadWithoutAStageOrARowFailsAtOnce) {
    // Starts as true, so a false afterwards proves that the callback ran; it is set back to true
    // for the second case for the same reason.
    bool answer = true;
    const Entry ace = Opponent("ace");
    m_vip->DownloadEliteGhost(nullptr, &ace, [&answer](bool success) { answer = success; });
    EXPECT_FALSE(answer);
    answer = true;
    m_vip->DownloadEliteGhost(&m_hills, nullptr, [&answer](bool success) { answer = success; });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(routed.empty());
    // With both a stage and a row the download goes ahead, and an empty callback is accepted. The
    // routed event then carries the success flag as true and the other two as false.
    m_vip->DownloadEliteGhost(&m_hills, &ace, {});
    EXPECT_THAT(routed, testing::ElementsAre("0 truefalsefalse"));
}

TEST_F(VIPManagerTest, TheSeasonRunsUntilTheEndTheHeartbeatBrings) {
    // Before any end has been brought there is no season, so no time remains.
    EXPECT_FALSE(m_vip->HasTimeRemaining());
    const double now = std::chrono::duration<double>(Time::WallClock().time_since_epoch()).count();
    // An end one second in the past still sets the timer, so having a timer is not the same as
    // having time left.
    PlayerServices::SetEliteSeasonEnd(DateTime::FromUnixSeconds(now - 1.0));
    ASSERT_TRUE(m_vip->Timer().has_value());
    EXPECT_FALSE(m_vip->HasTimeRemaining());
    // An hour ahead leaves a wide margin, so the result does not depend on how fast the test runs.
    // The later end replaces the expired one.
    PlayerServices::SetEliteSeasonEnd(DateTime::FromUnixSeconds(now + 3600.0));
    EXPECT_TRUE(m_vip->HasTimeRemaining());
}

} // namespace
} // namespace Axle
