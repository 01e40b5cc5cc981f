#include "Code/Game/SocialMenuServices.h"
#include "Platform/GameServices/GameServices.h"
#include "Tests/Code/Game/GameFixture.h"

#include <algorithm>

namespace Axle {
namespace {

using GameSocialTest = GameTest;

TEST_F(GameSocialTest, TheLaunchSignsThePlayerInAndAFirstFinishReachesTheAchievementsAndTheBoard) {
    Open("", R"("AchievementManager": {})");
    ASSERT_TRUE(StepUntil([] { return GameServices::IsSignedIn(); })) << "signed in at launch, unasked";

    // What the end-of-run screen hands on after a first finish in 65.43 s on the first stage.
    SocialMenuServices services;
    services.LevelCompleteAchievement();
    services.ReportScore("CountrysideBestTime", 65430);
    ASSERT_TRUE(StepUntil([] { return !GameServices::UnlockedAchievements().empty(); }));
    EXPECT_THAT(GameServices::UnlockedAchievements(), testing::ElementsAre("CgkIaxle0001"));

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
    Step(3);
    EXPECT_EQ(GameServices::UnlockedAchievements().size(), 1U) << "a second finish unlocks nothing more";
}

} // namespace
} // namespace Axle
