/*
 * Tests how the social facade works with its per-service strategies: Google Play Games beside Game
 * Center on Android, the editor's mock, and Sign in with Apple. Start connects the login events to
 * a list and then initialises the facade with the configuration given. Reports and logins go in
 * through the facade, and the tests read the callbacks, the events, the log and the stored files.
 * The last two tests call static helpers and need no world.
 */
#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Platform/GameServices/CredentialStore.h"
#include "Platform/GameServices/GameServices.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelSocial/Providers/AppleGameCenter.h"
#include "Plugins/WexelSocial/Providers/AppleSignIn.h"
#include "Plugins/WexelSocial/Providers/DefaultSocial.h"
#include "Plugins/WexelSocial/Providers/GooglePlayGames.h"
#include "Plugins/WexelSocial/SocialHelper.h"
#include "Plugins/WexelSocial/WexelSocial.h"
#include "Tests/Support/WorldTest.h"

#include <sys/stat.h>

namespace Axle {
namespace {

class SocialStrategiesTest : public WorldTest {
protected:
    // The handlers are added before Init, so that even a result raised during Init would be
    // recorded.
    void Start(WexelSocialConfiguration configuration) {
        social = WexelSingleton<WexelSocial>::Get();
        social->NetworkLoginSuccess.Add([this](const std::string& provider) { events.push_back("in " + provider); });
        social->NetworkLoginFailure.Add([this](const std::string& provider) { events.push_back("out " + provider); });
        social->Init(std::move(configuration));
    }

    /// The editor's mock, as the game starts it there.
    void StartMock() {
        // The platform must be set before Init, because it decides whether settings are found for
        // the mock. With the same builder on Android nothing is registered, as a later test shows.
        Settings::Set("device.platform", "Editor");
        Start(SocialConfigurationBuilder()
                  .WithSocialProvider(std::make_shared<DefaultSocialProvider>())
                  .WithAchievementStrategy({std::make_shared<DefaultAchievementStrategy>()})
                  .WithLeaderboardStrategy({std::make_shared<DefaultLeaderboardStrategy>()})
                  .Build());
    }

    Ref<WexelSocial> social;
    // One entry for each login result in order of arrival, "in" for success and "out" for failure,
    // followed by the provider's name.
    std::vector<std::string> events;
};

TEST_F(SocialStrategiesTest, OnAndroidAnAchievementAlsoArrivingUnderItsNameIsRefusedAndChangesNothing) {
    Start(SocialConfigurationBuilder()
              .WithSocialProvider(
                  ISocialConfigurationBuilder::Providers{std::make_shared<GooglePlayGamesSocialProvider>()})
              .WithAchievementStrategy({std::make_shared<GooglePlayGamesAchievementStrategy>(),
                                        std::make_shared<AppleGameCenterAchievementStrategy>()})
              .WithLeaderboardStrategy({std::make_shared<AppleGameCenterLeaderboardStrategy>(),
                                        std::make_shared<GooglePlayGamesLeaderboardStrategy>()})
              .Build());
    EXPECT_FALSE(social->IsAchievementInitialized("AppleGameCenter")) << "no Game Center sign-in on Android";
    // The sign-in finishes over the next steps, and the reports below need it done.
    Step(3);
    EXPECT_EQ(Preferences::GetInt("AuthenticatedGPGS"), 1) << "kept in the engine's preferences";
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("AuthenticatedGPGS")) << "not in the player's file";
    int accepted = 0;
    int refused = 0;
    // The conditional yields the counter itself, so the increment lands on one of the two
    // variables. Both reports share this callback.
    const auto count = [&](bool ok) { ++(ok ? accepted : refused); };
    social->ReportProgress("Army", 100.0f, count);
    social->ReportScore("CanyonBestTime", 61000, count);
    // Passing no callback is allowed; the unlocked list below shows that this report still took
    // effect.
    social->ReportProgress("Gotgas", 100.0f);
    Step(3);
    // Two reports over two services make four answers, so a caller must expect its callback more
    // than once for a single report.
    EXPECT_EQ(accepted, 2) << "each service answers once for itself";
    EXPECT_EQ(refused, 2);
    // The service lists its own ids rather than the names the game reports by.
    EXPECT_EQ(GameServices::UnlockedAchievements(), (std::vector<std::string>{"CgkIaxle0007", "CgkIaxle0006"}));
    EXPECT_EQ(Logged("ReportScore: Leaderboard not found for name CanyonBestTime"), 1);
}

TEST_F(SocialStrategiesTest, TheEditorMockSeedsItsBoardsAndTakesScoresOnlyFromItsSignedInUser) {
    StartMock();
    const std::optional<std::vector<WexelLeaderboard>> boards = social->GetLeaderboards("Default");
    ASSERT_TRUE(boards);
    ASSERT_EQ(boards->front().scores.size(), 10U);
    EXPECT_EQ(boards->front().scores.front().value, 1000);
    EXPECT_EQ(boards->front().scores.back().userID, "10");

    // Starts true so that false can only come from the callback. No step lies between the report
    // and the check, so the mock must answer before ReportScore returns.
    bool answer = true;
    social->ReportScore("CanyonBestTime", 500, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_EQ(Logged("No logged in user found for provider Default"), 1);

    social->Login();
    // The mock's login is immediate as well; its event is there without a step.
    EXPECT_EQ(events, std::vector<std::string>{"in Default"});
    EXPECT_TRUE(social->IsLoggedIn("Default"));
    social->ReportScore("CanyonBestTime", 500, [&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    // The ten seeded scores and the one just accepted make eleven; the score refused before the
    // login left no trace.
    EXPECT_EQ(social->GetLeaderboardByName("Default", "CanyonBestTime")->scores.size(), 11U);
    social->ReportProgress("Crennock", 100.0f);
    // The previous answer was true, so the false below must come from this unknown name.
    social->ReportProgress("NotAnAchievement", 100.0f, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);

    // The achievements show in a plain popup that its button closes.
    social->ShowNativeAchievementUI("Default");
    Step();
    const Ref<SceneObject> popup = social->Owner().FindChild("PopupCanvas");
    ASSERT_TRUE(popup);
    // The popup's whole list is one text, so a single search finds the line with the progress
    // reported above.
    const std::string text = popup->FindChild("Background/ScrollView/Viewport/Content")->Find<UI::Text>()->GetText();
    EXPECT_NE(text.find("Crennock (crennock): 100"), std::string::npos) << text;
    // The popup is closed by message, and the step after it must pass before the child is gone.
    popup->Send("Close");
    Step();
    EXPECT_FALSE(social->Owner().FindChild("PopupCanvas"));
    social->Logout();
    EXPECT_FALSE(social->IsLoggedIn("Default"));
}

TEST_F(SocialStrategiesTest, AMockWithoutItsSettingsRegistersNothing) {
    // On Android no settings asset is picked for the editor's mock.
    Start(SocialConfigurationBuilder()
              .WithSocialProvider(std::make_shared<DefaultSocialProvider>())
              .WithAchievementStrategy({std::make_shared<DefaultAchievementStrategy>()})
              .WithLeaderboardStrategy({std::make_shared<DefaultLeaderboardStrategy>()})
              .Build());
    // The getters give an empty optional, not an empty list, for a provider that was never
    // registered.
    EXPECT_FALSE(social->GetAchievements("Default"));
    EXPECT_FALSE(social->GetLeaderboards("Default"));
    EXPECT_FALSE(social->IsLeaderboardInitialized("Default"));
    // Nothing is checked after these two calls; they just have to return without throwing when
    // there is no strategy to serve them.
    social->Login();
    social->ReportScore("CanyonBestTime", 1);
}

TEST_F(SocialStrategiesTest, AnAppleLoginKeepsItsTokenAndCodeInTheOwnerOnlyCredentialFile) {
    StartMock();
    AppleSignInCompletion login;
    login.userId = "apple-user";
    login.identityToken = "token-secret";
    login.authorizationCode = "code-secret";
    // The completion enters through a static helper, as a platform callback would, and reaches the
    // facade's events over the next steps.
    AppleSignInSocialHelper::OnLoginComplete(login);
    Step(2);
    EXPECT_EQ(events, std::vector<std::string>{"in AppleSignIn"});
    // The code is read through the facade, while the token is read from the credential store.
    EXPECT_EQ(social->GetAuthCode("AppleSignIn"), "code-secret");
    EXPECT_EQ(CredentialStore::Get("AppleAuthToken"), "token-secret");
    struct stat info{};
    ASSERT_EQ(::stat((DataFolder() / "Services" / "credentials.json").c_str(), &info), 0);
    // The mask leaves the permission bits; 0600 lets the owner read and write and gives group and
    // others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // Both sample values contain the word "secret", so one search catches either of them.
    EXPECT_EQ(Logged("secret"), 0) << "neither token nor code is logged";
    // A file that does not exist reads as empty text here and passes the check.
    EXPECT_EQ(Files::ReadText(DataFolder() / "Services" / "credentials.jsonl").value_or("").find("secret"),
              std::string::npos);

    AppleSignInCompletion revoked;
    // A revoked state must wipe the stored token, after which the store gives an empty string.
    revoked.credentialState = AppleSignInCompletion::CredentialState::Revoked;
    AppleSignInSocialStrategy::OnCredentialCheckComplete(revoked);
    Step(2);
    EXPECT_EQ(CredentialStore::Get("AppleAuthToken"), "");

    std::vector<bool> answers;
    AppleSignInSocialHelper::TryReauthenticate(false, [&](bool ok) { answers.push_back(ok); });
    AppleSignInSocialHelper::TryReauthenticate(true, [&](bool ok) { answers.push_back(ok); });
    // Both answers arrive inside the calls, with no step between, and in the order of the calls.
    EXPECT_EQ(answers, (std::vector{false, false})) << "not associated, and no Sign in with Apple here";
}

TEST(SocialBackendHelperTest, AnAccountIsAssociatedOnlyWithTheServicesItsTokenLists) {
    // Association needs two things: the token type "associate" and a list holding the service's
    // own id, here "googleplayv2" for GooglePlayGames. The cases below break one condition at a
    // time.
    const ValueMap token{{"tokenType", Value("associate")}, {"socialTypes", Value(ValueList{Value("googleplayv2")})}};
    EXPECT_TRUE(SocialBackendHelper::CheckAssociation(&token, "GooglePlayGames"));
    EXPECT_FALSE(SocialBackendHelper::CheckAssociation(&token, "AppleSignIn"));
    const ValueMap session{{"tokenType", Value("session")}, {"socialTypes", Value(ValueList{Value("googleplayv2")})}};
    EXPECT_FALSE(SocialBackendHelper::CheckAssociation(&session, "GooglePlayGames"));
    // The right id given as plain text instead of a list does not count.
    const ValueMap noList{{"tokenType", Value("associate")}, {"socialTypes", Value("googleplayv2")}};
    EXPECT_FALSE(SocialBackendHelper::CheckAssociation(&noList, "GooglePlayGames"));
    EXPECT_FALSE(SocialBackendHelper::CheckAssociation(nullptr, "GooglePlayGames"));
}

TEST(SocialHelperTest, TheOlderScoreRuleDividesDecimalsAwayAndMakesTimesMilliseconds) {
    // The division drops the fraction towards zero: 125 / 100 gives 1 and -125 / 10 gives -12.
    EXPECT_EQ(SocialHelper::ConvertToGpgsScoreOriginal(125, ScoreFormat::Numeric2Decimals), 1);
    EXPECT_EQ(SocialHelper::ConvertToGpgsScoreOriginal(-125, ScoreFormat::Numeric1Decimals), -12);
    // 3 minutes x 60 x 1000 makes 180000 milliseconds, whereas hours in the next line pass through
    // unconverted.
    EXPECT_EQ(SocialHelper::ConvertToGpgsScoreOriginal(3, ScoreFormat::TimeMinutes), 180000);
    EXPECT_EQ(SocialHelper::ConvertToGpgsScoreOriginal(7, ScoreFormat::TimeHours), 7);
    using Configured = GooglePlayGamesSocialConfiguration::GPGSAuthScope;
    // The scopes are mapped one by one, so the order and the repeated entry are kept.
    EXPECT_EQ(SocialHelper::GetGPGSAuthScope({Configured::PROFILE, Configured::EMAIL, Configured::PROFILE}),
              (std::vector{GameServices::Scope::Profile, GameServices::Scope::Email, GameServices::Scope::Profile}));
}

} // namespace
} // namespace Axle
