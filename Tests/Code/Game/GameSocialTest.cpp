/*
 * The tests follow sign-in, achievements, leaderboards and the social flag from the game down to
 * the platform's game services. Sign-in and its results arrive on later frames, so each step waits
 * for a visible sign of the previous one before it goes on. The setting "gameservices.answer"
 * makes a sign-in fail and has to be set before the game starts, because the launch signs in by
 * itself.
 */
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/SocialMenuServices.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Preferences.h"
#include "Platform/GameServices/GameServices.h"
#include "Plugins/WexelSocial/WexelSocial.h"
#include "Tests/Code/Game/GameFixture.h"

#include <algorithm>
#include <set>

namespace Axle {
namespace {

using GameSocialTest = GameTest;

TEST_F(GameSocialTest, TheLaunchSignsThePlayerInAndAFirstFinishReachesTheAchievementsAndTheBoard) {
    Open("", R"("AchievementManager": {})");
    ASSERT_TRUE(StepUntil([] { return GameServices::IsSignedIn(); })) << "signed in at launch, unasked";

    // What the end-of-run screen hands on after a first finish in 65.43 s on the first stage.
    SocialMenuServices services;
    services.LevelCompleteAchievement();
    // Times are reported in whole milliseconds, so 65.43 s becomes 65430.
    services.ReportScore("CountrysideBestTime", 65430);
    ASSERT_TRUE(StepUntil([] { return !GameServices::UnlockedAchievements().empty(); }));
    EXPECT_THAT(GameServices::UnlockedAchievements(), testing::ElementsAre("CgkIaxle0001"));

    // An empty optional means that no answer has come or that loading failed, which an empty list
    // of scores could not express.
    std::optional<std::vector<GameServices::Score>> board;
    GameServices::LoadScores("CgkIaxleB001", [&](bool ok, std::vector<GameServices::Score> scores) {
        if (ok) {
            board = std::move(scores);
        }
    });
    ASSERT_TRUE(StepUntil([&] { return board.has_value(); }));
    ASSERT_EQ(board->size(), 1U);
    EXPECT_EQ(board->front().value, 65430);

    services.LevelCompleteAchievement();
    // A few frames pass so that a second unlock, if one were sent, would have time to arrive.
    Step(3);
    EXPECT_EQ(GameServices::UnlockedAchievements().size(), 1U) << "a second finish unlocks nothing more";
}

TEST_F(GameSocialTest, EveryStageHasABoardWithAPlainTitle) {
    Open();
    WexelSocial& social = *WexelSingleton<WexelSocial>::Get();
    ASSERT_TRUE(StepUntil([&] { return social.IsLeaderboardInitialized("GooglePlayGames"); }));
    std::set<std::string> ids;
    for (const Ref<StageInfo>& stage : Game::StageLibrary()->Stages()) {
        const WexelLeaderboard* board = social.GetLeaderboardByName("GooglePlayGames", stage->m_leaderboardName);
        ASSERT_TRUE(board) << stage->m_name;
        // A set drops duplicates, so its size equals the number of stages only if no two stages
        // share a board.
        ids.insert(board->id);
        GameServices::ShowLeaderboard(board->id);
        ASSERT_TRUE(StepUntil([] { return GameServices::CurrentSheet().has_value(); }));
        EXPECT_THAT(GameServices::CurrentSheet()->title, testing::EndsWith(" best time")) << stage->m_name;
        // The sheet has to be gone before the next stage is shown, or the next wait would end at
        // once on the old title.
        GameServices::DismissSheet();
        Step();
    }
    EXPECT_EQ(ids.size(), Game::StageLibrary()->Stages().size()) << "one board each";
}

TEST_F(GameSocialTest, AFailedSignInAtLaunchIsRememberedAsRefusedOnce) {
    Settings::Set("gameservices.answer", "Fail");
    Started();
    // The key is written only when the launch's sign-in has failed, so its presence marks the end
    // of that attempt.
    ASSERT_TRUE(StepUntil([] { return Preferences::HasKey(Game::k_socialRefused); }));
    EXPECT_EQ(Preferences::GetInt(Game::k_socialRefused), 1);
    EXPECT_FALSE(Game::Get()->IsSocialEnabled()) << "the launch's own sign-in decides no social flag";

    // A sign-in asked for from the options clears the refusal first; its failure leaves it cleared.
    Preferences::SetInt(Game::k_socialRefused, 0);
    Game::Get()->OnSocialLogInFail("GooglePlayGames");
    EXPECT_EQ(Preferences::GetInt(Game::k_socialRefused), 0);
}

TEST_F(GameSocialTest, ASignInAskedForWaitsForItsAnswerWhichDecidesTheSocialFlag) {
    Settings::Set("gameservices.answer", "Fail");
    Game& game = Started();
    // The launch's own failure has to be over first, so that the answer awaited below belongs to
    // the sign-in requested here.
    ASSERT_TRUE(StepUntil([] { return Preferences::HasKey(Game::k_socialRefused); }));
    bool ended = false;
    game.StartRoutine([&]() -> Routine {
        co_await game.SocialLogin("GooglePlayGames");
        ended = true;
    });
    EXPECT_FALSE(ended) << "it waits for the service";
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    // The flag now holds a value, false, whereas the failure at launch left it empty.
    EXPECT_EQ(game.IsSocialEnabled(), std::optional(false));
}

} // namespace
} // namespace Axle
