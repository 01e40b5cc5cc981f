/*
 * Plays a game, changes progress and settings, restarts the engine and checks that everything
 * returns. Values are read both through the game's objects and directly by preference key, so a
 * renamed key would fail even if saving and loading still agreed with each other.
 */
#include "Code/Game/GameSettings.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Engine/Scene/Preferences.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Tests/Code/Game/GameFixture.h"

namespace Axle {
namespace {

class GameRestartTest : public GameTest {
protected:
    // The store is attached again after the restart and before the game opens, because the
    // balances register with it while starting.
    Game& StartAgain() {
        Restart();
        WexelStoreAccess::Attach(&store);
        return Started();
    }
};

TEST_F(GameRestartTest, ProgressAndSettingsComeBackAfterAQuitUnderTheirKeys) {
    Game& game = Started();
    Game::Currency()->SetBalance("Premium", 120);
    Game::Currency()->SetBalance("HaulerCoins", 300);
    Game::Player()->SetLastLoadedTruck("Hauler");
    game.LastLoadedStage()->SetBestTime(81.5f);
    game.AcceptTermsOfService();
    Game::Settings()->SetMusicVolume(0.25f);
    // One frame runs between the changes and the quit.
    Step();

    Game& again = StartAgain();
    // The fallback of -1 differs from every stored value here, so a missing key cannot pass for a
    // saved one.
    EXPECT_EQ(WexelPlayerPrefs::GetInt("Premium", -1, true), 120);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("HaulerCoins", -1, true), 300);
    EXPECT_EQ(Game::Currency()->GetBalance("HaulerCoins"), 300);
    EXPECT_EQ(WexelPlayerPrefs::GetString("LastLoadedTruck", "", true), "Hauler");
    // 81.5 and 0.25 are exact in binary, so these floats can be compared for equality.
    EXPECT_EQ(WexelPlayerPrefs::GetFloat("DarodizudBestTime", 0.0f, true), 81.5f);
    EXPECT_EQ(again.LastLoadedStage()->BestTime(), 81.5f);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("TermsOfServiceAcceptanceKey", -1, true), 1);
    EXPECT_FALSE(again.ShouldShowTermsOfServicePopup());
    EXPECT_EQ(Preferences::GetFloat(GameSettings::k_musicVol, -1.0f), 0.25f);
}

} // namespace
} // namespace Axle
