/*
 * Takes the social facade through sign-in, reports, native sheets and logout, with Google Play
 * Games as its one service over the local game services. The fixture connects the events and
 * initialises the facade, which begins a silent sign-in whose result arrives over later steps.
 * Tests therefore step first and then report, and step again before reading answers or sheets. The
 * closing tests check how settings are picked and how scores are converted and written out,
 * without a world.
 */
#include "Plugins/WexelSocial/WexelSocial.h"

#include "Engine/Base/Settings.h"
#include "Platform/GameServices/GameServices.h"
#include "Platform/Sheets/GameServicesSheet.h"
#include "Plugins/WexelSocial/Providers/GooglePlayGames.h"
#include "Plugins/WexelSocial/SocialHelper.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

constexpr std::string_view k_gpgs = "GooglePlayGames";

/// The facade set up as the game does it, over the local game services and the shipped settings.
class WexelSocialTest : public WorldTest {
protected:
    WexelSocialTest() {
        social = WexelSingleton<WexelSocial>::Get();
        social->NetworkLoginSuccess.Add([this](const std::string& provider) { events.push_back("in " + provider); });
        social->NetworkLoginFailure.Add([this](const std::string& provider) { events.push_back("out " + provider); });
        social->Init(SocialConfigurationBuilder()
                         .WithSocialProvider(std::make_shared<GooglePlayGamesSocialProvider>())
                         .WithAchievementStrategy({std::make_shared<GooglePlayGamesAchievementStrategy>()})
                         .WithLeaderboardStrategy({std::make_shared<GooglePlayGamesLeaderboardStrategy>()})
                         .Build());
    }

    // No open sheet and a sheet without lines both give an empty list, so a test that must tell
    // them apart asks CurrentSheet itself.
    static std::vector<std::string> SheetLines() {
        const std::optional<GameServices::Sheet> sheet = GameServices::CurrentSheet();
        return sheet ? sheet->lines : std::vector<std::string>{};
    }

    Ref<WexelSocial> social;
    std::vector<std::string> events;
};

TEST_F(WexelSocialTest, TheSilentSignInAtStartRecordsThePlayerAndAServerCode) {
    EXPECT_TRUE(social->IsProviderInitialized(std::string(k_gpgs)));
    // Init alone raises no event; the result needs the steps that follow.
    EXPECT_TRUE(events.empty());
    Step(3);
    EXPECT_THAT(events, testing::ElementsAre("in GooglePlayGames"));
    ASSERT_TRUE(social->GetLoggedInUser(std::string(k_gpgs)));
    const std::string firstCode = social->GetAuthCode(std::string(k_gpgs)).value_or("");
    EXPECT_FALSE(firstCode.empty());
    EXPECT_EQ(Files::ReadText(DataFolder() / "Services" / "gameservices.jsonl").value_or("").find(firstCode),
              std::string::npos)
        << "the server code is never logged";

    // A second login raises a second event but must not replace the code already held.
    social->Login();
    Step(3);
    EXPECT_EQ(events.size(), 2U);
    EXPECT_EQ(social->GetAuthCode(std::string(k_gpgs)), firstCode) << "the first code stays until a logout";
    social->Logout({std::string(k_gpgs)});
    EXPECT_FALSE(social->GetLoggedInUser(std::string(k_gpgs)));
    // Logging out clears the code together with the user.
    EXPECT_FALSE(social->GetAuthCode(std::string(k_gpgs)));
    social->Login({"NoSuchService"});
    EXPECT_EQ(Logged("Login: No strategy found for provider NoSuchService"), 1);
}

TEST_F(WexelSocialTest, AFirstFinishShowsInTheAchievementsSheetAndABestTimeOnItsBoard) {
    Step(3);
    std::vector<bool> answers;
    social->ReportProgress("Crennock", 100.0f, [&](bool ok) { answers.push_back(ok); });
    social->ReportProgress("NotAnAchievement", 100.0f, [&](bool ok) { answers.push_back(ok); });
    social->ReportScore("CountrysideBestTime", 65430, [&](bool ok) { answers.push_back(ok); });
    social->ReportScore("CountrysideBestTime", 70000, [&](bool ok) { answers.push_back(ok); });
    social->ReportScore("NoSuchBoard", 1, [&](bool ok) { answers.push_back(ok); });
    Step(2);
    // Five reports bring four answers within these steps. One unknown name is refused ahead of the
    // accepted reports, and the other gives no answer, so a caller must not count on one callback
    // per report.
    EXPECT_THAT(answers, testing::ElementsAre(false, true, true, true)) << "unknown names send nothing or refuse";
    EXPECT_EQ(social->GetAchievementByName(std::string(k_gpgs), "Crennock")->progress, 100.0f);

    social->ShowNativeAchievementUI(std::string(k_gpgs));
    Step(2);
    EXPECT_THAT(SheetLines(), testing::ElementsAre("First finish"));
    Step();
    bool drawn = false;
    // The sheet is searched for among the world's roots, not under the facade's object, and has to
    // be active to count as drawn.
    for (SceneObject* root : World::Roots()) {
        drawn |= root->Find<GameServicesSheet>() && root->IsActive();
    }
    EXPECT_TRUE(drawn) << "the sheet is drawn above the game";
    GameServices::DismissSheet();
    // The board is opened by the service's id, whereas the scores above were reported by name.
    social->ShowNativeLeaderboardUI(std::string(k_gpgs), "CgkIaxleB001");
    Step(2);
    ASSERT_TRUE(GameServices::CurrentSheet());
    EXPECT_EQ(GameServices::CurrentSheet()->title, "Countryside best time");
    // 65430 milliseconds is 1 minute and 5.43 seconds. The slower 70000 was also answered with
    // true, yet it did not replace the better time.
    EXPECT_THAT(SheetLines(), testing::ElementsAre(testing::EndsWith("1:05.43"))) << "the best time is kept";

    // The unlocked achievement has to outlast a restart, and the unknown name must have added
    // nothing.
    Restart();
    EXPECT_THAT(GameServices::UnlockedAchievements(), testing::ElementsAre("CgkIaxle0001"));
}

TEST_F(WexelSocialTest, AFailedSignInIsReportedAndReportsAreRefused) {
    // The fixture has already called Init, but the sign-in is not answered until the steps below,
    // so this setting still decides it.
    Settings::Set("gameservices.answer", "Fail");
    Step(3);
    EXPECT_THAT(events, testing::ElementsAre("out GooglePlayGames"));
    EXPECT_FALSE(social->IsLoggedIn(std::string(k_gpgs)));
    // Starts true so that the refusal is seen only if the callback really ran.
    bool answer = true;
    social->ReportScore("CanyonBestTime", 1000, [&](bool ok) { answer = ok; });
    Step(2);
    EXPECT_FALSE(answer);
}

TEST(SocialHelperTest, SettingsPreferThePlatformOverTheBuildAndNeverAnotherProvider) {
    using Platform = SocialProviderConfiguration::PlatformType;
    using Build = SocialProviderConfiguration::BuildType;
    const auto make = [](std::string provider, Platform platform, Build build) {
        auto settings = std::make_shared<GooglePlayGamesSocialConfiguration>();
        settings->ProviderName = std::move(provider);
        settings->Platform = platform;
        settings->BuildConfiguration = build;
        return std::shared_ptr<SocialProviderConfiguration>(settings);
    };
    const auto other = make("AppleGameCenter", Platform::Android, Build::Release);
    const auto anyRelease = make("GooglePlayGames", Platform::Any, Build::Release);
    const auto androidAny = make("GooglePlayGames", Platform::Android, Build::Any);
    // One candidate names the release build and the other names Android. The platform match wins
    // even though it stands later in the list.
    EXPECT_EQ(SocialHelper::PickSettings({other, anyRelease, androidAny}, "GooglePlayGames", Platform::Android,
                                         Build::Release),
              androidAny);
    // Settings for Android do not serve the editor, and with no other match for this provider the
    // result is null.
    EXPECT_EQ(SocialHelper::PickSettings({other, androidAny}, "GooglePlayGames", Platform::Editor, Build::Release),
              nullptr);
}

TEST(SocialHelperTest, ScoresConvertAndReadAsTheirFormatSays) {
    EXPECT_EQ(SocialHelper::ConvertToGpgsScore(1.25f, ScoreFormat::Numeric2Decimals), 125);
    // 0.9999 seconds is 999.9 milliseconds, which is cut to 999 and not rounded up to 1000.
    EXPECT_EQ(SocialHelper::ConvertToGpgsScore(0.9999f, ScoreFormat::TimeSeconds), 999);
    // Decimals keep their zeros, so 7 with three places reads 0.007. Time parts are not padded:
    // 125 seconds is 0 hours, 2 minutes and 5 seconds, written 0.2.5, and 65 minutes is 1.5.
    const struct {
        std::int64_t score;
        ScoreFormat format;
        std::string text;
    } cases[] = {{105, ScoreFormat::Numeric2Decimals, "1.05"},
                 {125, ScoreFormat::TimeSeconds, "0.2.5"},
                 {65, ScoreFormat::TimeMinutes, "1.5"},
                 {123, ScoreFormat::TimeMilliSeconds, "0.0.1.23"},
                 {7, ScoreFormat::Numeric3Decimals, "0.007"}};
    for (const auto& [score, format, text] : cases) {
        EXPECT_EQ(SocialHelper::GetFormattedScore(score, format), text) << score;
    }
}

} // namespace
} // namespace Axle
