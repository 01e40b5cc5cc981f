/*
 * Opens a player part on a spawned object and checks it against the saved preferences it reads and
 * writes. A test typically changes the player or the preferences beneath it, then reads the result
 * back from either side. PlayerTestGifts sits on the same object, so a test can see what the
 * player passes on to its gift part. Saved values outlive a restart, after which the player is
 * opened again and has to load them.
 */
#include "Code/Game/Player/Player.h"

#include "Code/Game/Player/IPlayerGifts.h"
#include "Code/Game/Player/PlayerLevel.h"
#include "Code/Game/Player/PlayerServices.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Engine/Base/Base64.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

/// A gift part that records what the player hands it.
class PlayerTestGifts : public PlayerComponent, public IPlayerGifts {
public:
    void LoadFromPrefs() override { ++loads; }
    void ClearFromPrefs() override {}
    void SetGiftTimer(DateTime timer) override { timers.push_back(timer); }
    void ApplyLatestABTestData() override { ++tunings; }

    int loads = 0;
    int tunings = 0;
    std::vector<DateTime> timers;
};
// Registration lets the scene text passed to Spawn name this part as a key.
AXLE_REGISTER(PlayerTestGifts, Component);

namespace {

class PlayerTest : public WorldTest {
protected:
    // The preferences, upgrade library and dealer are set up here, but no player is spawned. Each
    // test opens its own, so it can write saved values first, as the prestige test does.
    PlayerTest() {
        WexelPlayerPrefs::Get();
        Resources::LoadTemplate("Trucks/UpgradeLibrary")->Instantiate();
        Resources::LoadTemplate("Trucks/Dealer")->Instantiate();
    }

    Ref<Player> Open() { return Spawn(R"({"PlayerLevel": {}, "PlayerTestGifts": {}, "Player": {}})")->Find<Player>(); }
    // The fallback of -100 differs from both 0 and 1, so a key that was not written cannot pass
    // for a stored flag.
    static int Saved(const std::string& key) { return WexelPlayerPrefs::GetInt(key, -100, true); }
    // Text that does not decode comes back as an empty string, so comparing it with a date's text
    // fails cleanly instead of reading an empty optional.
    static std::string Decoded(const std::string& key) {
        const std::optional<Bytes> bytes = Base64::Decode(WexelPlayerPrefs::GetString(key, "", true));
        return bytes ? std::string(AsText(*bytes)) : "";
    }
};

TEST_F(PlayerTest, AFreshInstallIsNewWithTheMicroAndNoCooldown) {
    const Ref<Player> player = Open();
    EXPECT_TRUE(player->IsFirstTimeUser());
    EXPECT_EQ(player->LastLoadedTruck(), "Micro");
    EXPECT_FALSE(player->W2UpgradeCooldownTime());
    EXPECT_FALSE(player->HasVIPLeaderboardAccess());
    EXPECT_FALSE(player->HasSeenInviteFriendsReminder());
    EXPECT_FALSE(player->HasUpgradedATruck());
    EXPECT_EQ(player->GetPlayerLevel()->Level(), 5) << "the level part is loaded";
    // The gift part is loaded exactly once by opening the player; a second load would show as 2.
    EXPECT_EQ(player->Owner().Find<PlayerTestGifts>()->loads, 1);
    EXPECT_EQ(player->GetCurrencyTypeForTruck("Premium"), "Premium");
}

TEST_F(PlayerTest, FlagsAreSavedAsOneOrZero) {
    Ref<Player> player = Open();
    player->SetIsFirstTimeUser(false);
    // This flag is stored inverted: 1 means the player is no longer new. The other two store 1 for
    // true, so the three keys must not be read alike.
    EXPECT_EQ(Saved("FirstTimeUser"), 1);
    player->SetHasVIPLeaderboardAccess(true);
    player->SetHasSeenInviteFriendsReminder(true);
    Restart();
    player = Open();
    EXPECT_FALSE(player->IsFirstTimeUser());
    EXPECT_TRUE(player->HasVIPLeaderboardAccess());
    EXPECT_TRUE(player->HasSeenInviteFriendsReminder());
    player->SetIsFirstTimeUser(true);
    EXPECT_EQ(Saved("FirstTimeUser"), 0);
    EXPECT_EQ(Saved("VIPLeaderboardAccess"), 1);
    EXPECT_EQ(Saved("HasSeenInviteFriendsReminder"), 1);
}

TEST_F(PlayerTest, OnlyAPrestigeAboveZeroOrAnUpgradedPartCountsAsUpgraded) {
    const Ref<Player> player = Open();
    // A prestige of 0 is written on purpose: having a saved value is not enough, it must be above
    // zero.
    UpgradeLibrary::SetPrestigeLevel("Hauler", 0);
    EXPECT_FALSE(player->HasUpgradedATruck());
    UpgradeLibrary::SetPrestigeLevel("Hauler", 1);
    EXPECT_TRUE(player->HasUpgradedATruck());
    // Prestige goes back to 0 first, so the last answer can come only from the saved part level.
    UpgradeLibrary::SetPrestigeLevel("Hauler", 0);
    WexelPlayerPrefs::SetInt("MicroTyres", 2, true);
    EXPECT_TRUE(player->HasUpgradedATruck());
}

TEST_F(PlayerTest, ANegativePrestigeTakesTheRequestedTrucksLastOne) {
    // The last prestige is saved per truck, under a key that begins with the truck's name. The two
    // values differ so that a mix-up between the trucks would show.
    WexelPlayerPrefs::SetInt("MicroLastLoadedTruckPrestigeLevel", 2, true);
    WexelPlayerPrefs::SetInt("HaulerLastLoadedTruckPrestigeLevel", 1, true);
    const Ref<Player> player = Open();
    // Nothing has been loaded before, so this takes the default Micro together with its saved
    // prestige of 2.
    player->LoadLastLoadedTruck();
    ASSERT_NE(player->GetTruck(), nullptr);
    EXPECT_EQ(player->GetTruck()->SelectedPrestigeLevel(), 2);
    Truck* const loaded = player->GetTruck();
    // The -1 must resolve through the Hauler's key and give 1. Reading it from the truck being
    // replaced would give 2.
    player->LoadTruck("Hauler", -1);
    EXPECT_EQ(player->GetTruck(), loaded) << "one truck object, reused";
    EXPECT_EQ(player->GetTruck()->SelectedPrestigeLevel(), 1);
    EXPECT_EQ(player->SelectedTruck(), loaded);
    EXPECT_EQ(player->LastLoadedTruck(), "Hauler");
    // Zero is a real level and not a request for the saved one, so the Micro comes up at 0
    // although 2 was saved for it.
    player->LoadTruck("Micro", 0);
    EXPECT_EQ(player->GetTruck()->SelectedPrestigeLevel(), 0);
}

TEST_F(PlayerTest, TheCooldownIsStoredAsEncodedTextAndADamagedOneRestarts) {
    const Ref<Player> player = Open();
    const DateTime end = *DateTime::FromParts(2030, 5, 6, 7, 8, 9);
    player->SetW2UpgradeCooldownTime(end);
    EXPECT_EQ(Decoded("W2EUpgradeCooldownTime"), end.Text());
    EXPECT_EQ(player->W2UpgradeCooldownTime(), end);

    const DateTime past = *DateTime::FromParts(2001, 1, 1);
    player->SetW2UpgradeCooldownTime(past);
    EXPECT_EQ(player->W2UpgradeCooldownTime(), past) << "a past end still reads";
    // Clearing the cooldown removes the key instead of storing an empty value.
    player->SetW2UpgradeCooldownTime(std::nullopt);
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("W2EUpgradeCooldownTime", true));

    // These are two kinds of damage: the first is not valid encoded text, the second decodes well
    // but is not a date. In both cases the getter writes a fresh end back, so the stored text must
    // match what it returned.
    for (const std::string& stored : {std::string("%%%"), Base64::Encode(AsBytes("tomorrow"))}) {
        WexelPlayerPrefs::SetString("W2EUpgradeCooldownTime", stored, true);
        const std::optional<DateTime> fresh = player->W2UpgradeCooldownTime();
        ASSERT_TRUE(fresh) << stored;
        EXPECT_EQ(Decoded("W2EUpgradeCooldownTime"), fresh->Text());
        // The fresh end depends on the clock, so it is checked only against a fixed early date.
        const double minutes = (*fresh - *DateTime::Parse("2000-01-01")).TotalMinutes();
        EXPECT_GT(minutes, 0.0);
    }
    EXPECT_EQ(Logged("' is not a valid date time value so may have been tampered with."), 2);
    // Both rounds log the warning, but only the second has readable text to quote.
    EXPECT_EQ(Logged("[Player] - W2E Cooldown Time string 'tomorrow'"), 1);
}

TEST_F(PlayerTest, WithoutABackendTheHeartbeatReportsFalseAndChangesNothing) {
    const Ref<Player> player = Open();
    std::vector<bool> heard;
    player->PerformHeartbeat([&](bool answered) { heard.push_back(answered); });
    // The callback is optional. This call leaves it out, which is why a single answer is heard for
    // two heartbeats.
    player->PerformHeartbeat();
    Step(3);
    EXPECT_THAT(heard, testing::ElementsAre(false));
    EXPECT_TRUE(player->Owner().Find<PlayerTestGifts>()->timers.empty());
    EXPECT_FALSE(player->W2UpgradeCooldownTime());
}

TEST_F(PlayerTest, RemoteTuningWithoutValuesTakesTheDefaultsAndTellsTheGifts) {
    const Ref<Player> player = Open();
    player->ApplyLatestABTestData();
    EXPECT_EQ(player->LockTimeMinutes(), 30);
    EXPECT_EQ(player->StampsRequiredToUnlockVIP(), 60);
    EXPECT_EQ(player->PlayerCohort(), "");
    // The gift part is told even when the values fell back to their defaults.
    EXPECT_EQ(player->Owner().Find<PlayerTestGifts>()->tunings, 1);
    EXPECT_EQ(Logged("Game: applying latest AB test data"), 1);
}

TEST_F(PlayerTest, EveryTruckIsShownInTheMenusFirstColour) {
    const Colour menu{0.2f, 0.4f, 0.6f, 1.0f};
    PlayerServices::SetMenuColourSource([menu] { return menu; });
    EXPECT_EQ(Player::GetTruckUIColour("Micro"), menu);
    EXPECT_EQ(Player::GetTruckUIColour("Hauler"), menu);
    // The cast pins the enumerator's number, so adding a cause ahead of it would fail here.
    EXPECT_EQ(static_cast<int>(Player::CauseOfDeath::VIPSelect), 6);
    EXPECT_NE(Player::CauseOfDeath::VIPSelect, Player::CauseOfDeath::Exploded);
}

} // namespace
} // namespace Axle

#include "Code/Wexel/Debug/DebugPanel.h"

namespace Axle {
namespace {

TEST_F(PlayerTest, TheDeveloperPanelGetsThePlayersSectionsWhileThePlayerLives) {
    // The panel is brought up before the player, so it is already there when the player's sections
    // are added.
    DebugPanel::Get();
    const Ref<Player> player = Open();
    Step();
    std::vector<std::string> names;
    for (const DebugPanel::DebugSection& section : DebugPanel::Get()->Sections()) {
        names.push_back(section.sName + " " + std::to_string(section.priority));
    }
    EXPECT_THAT(names, testing::IsSupersetOf(
                           {"Player 90", "Upgrades 90", "BetaPopup 90", "Tutorial 90", "Social 90", "PlayerLevel 90"}));
    player->Owner().DestroyNow();
    // The check above lets further sections through, but an empty list here means that none of
    // them outlived the player's object.
    EXPECT_TRUE(DebugPanel::Get()->Sections().empty());
}

} // namespace
} // namespace Axle
