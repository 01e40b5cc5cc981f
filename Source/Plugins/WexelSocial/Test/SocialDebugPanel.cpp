/*
 * Starts the social facade on the first frame with the strategies that fit the device, then
 * redraws a scrolling test panel on each update while a GUI frame is open. OnFirstFrame fixes the
 * provider names that get button rows; whether a button shows is asked from the facade again at
 * each draw. Draw lists the signed-in users and leaves the buttons to DrawButtons, whose presses
 * call the facade directly. m_started holds drawing back until set-up has finished.
 */
#include "Plugins/WexelSocial/Test/SocialDebugPanel.h"

#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiStyle.h"
#include "Engine/Scene/Register.h"
#include "Platform/DeviceProfile.h"
#include "Plugins/WexelSocial/Providers/AppleGameCenter.h"
#include "Plugins/WexelSocial/Providers/AppleSignIn.h"
#include "Plugins/WexelSocial/Providers/DefaultSocial.h"
#include "Plugins/WexelSocial/Providers/GooglePlayGames.h"
#include "Plugins/WexelSocial/WexelSocial.h"

#include <algorithm>
#include <cmath>

namespace Axle {

AXLE_REGISTER(SocialDebugPanel, Component);

namespace {

constexpr float k_gap = 20.0f;
// A share of the screen's width; the three shares below are of its height, the right margin's too.
constexpr float k_leftGapShare = 1.0f / 4.5f;
constexpr float k_topShare = 176.0f / 1080.0f;
constexpr float k_rightShare = 96.0f / 1080.0f;
constexpr float k_bottomShare = 168.0f / 1080.0f;

// Needs a WexelSocial component to exist before the panel's first frame, because the pointer is
// dereferenced at once.
WexelSocial& Social() {
    return *WexelSingleton<WexelSocial>::Get();
}

} // namespace

// Takes flags instead of the credentials, so their text cannot reach the line. With a token and no
// code, the line has the mask after "AccessToken: " and ends with "AuthCode: " and nothing behind
// it.
std::string SocialDebugPanel::UserLine(const WexelUser& user, bool hasAccessToken, bool hasAuthCode) {
    const std::string mask(k_tokenMask);
    return "Provider: " + user.provider + ", Name: " + user.name + " (ID: " + user.id +
           ", ), AccessToken: " + (hasAccessToken ? mask : "") + ", AuthCode: " + (hasAuthCode ? mask : "");
}

// Cut down to a whole number: 1080 gives 27, and 1079 gives 26.975, so 26.
int SocialDebugPanel::FontSize(float screenHeight) {
    return static_cast<int>(screenHeight / 40.0f);
}

// A tenth of the height, but at least 40: 1080 gives 108, while 300 gives 40 instead of 30.
float SocialDebugPanel::ButtonHeight(float screenHeight) {
    return std::max(screenHeight / 10.0f, 40.0f);
}

void SocialDebugPanel::OnFirstFrame() {
    WexelSocial& social = Social();
    // Inside the editor the stand-alone mock, elsewhere both game services; Apple's sign-in always comes last.
    std::vector<std::shared_ptr<SocialProvider>> providers;
    SocialConfigurationBuilder builder;
    if (DeviceProfile::IsEditor()) {
        providers.push_back(std::make_shared<DefaultSocialProvider>());
        builder.WithAchievementStrategy({std::make_shared<DefaultAchievementStrategy>()})
            .WithLeaderboardStrategy({std::make_shared<DefaultLeaderboardStrategy>()});
        m_achievementProviders = {std::string(DefaultSocialProvider::Name)};
    } else {
        providers.push_back(std::make_shared<AppleGameCenterSocialProvider>());
        providers.push_back(std::make_shared<GooglePlayGamesSocialProvider>());
        builder
            .WithAchievementStrategy({std::make_shared<AppleGameCenterAchievementStrategy>(),
                                      std::make_shared<GooglePlayGamesAchievementStrategy>()})
            .WithLeaderboardStrategy({std::make_shared<AppleGameCenterLeaderboardStrategy>(),
                                      std::make_shared<GooglePlayGamesLeaderboardStrategy>()});
        m_achievementProviders = {std::string(AppleGameCenterSocialProvider::Name),
                                  std::string(GooglePlayGamesSocialProvider::Name)};
    }
    providers.push_back(std::make_shared<AppleSignInSocialProvider>());
    m_providers.clear();
    // The names are read before the list is moved into the builder below, after which its contents
    // can no longer be relied on. Their order is the order of the buttons.
    for (const std::shared_ptr<SocialProvider>& provider : providers) {
        m_providers.push_back(provider->GetProviderName());
    }
    // Holds only while the same services offer both achievements and boards. Apple's sign-in
    // brings neither here, so its name is in m_providers alone.
    m_leaderboardProviders = m_achievementProviders;
    builder.WithSocialProvider(std::move(providers)).WithVerboseLogging(true);
    social.Init(builder.Build());
    if (const auto* config =
            social.GetProviderConfiguration<DefaultSocialConfiguration>(std::string(DefaultSocialProvider::Name))) {
        defaultConfig = *config;
    }
    const Vec2 screen = Gui::ScreenSize();
    windows[0] = {0, "Native Leaderboard UI", Rect{screen.x / 2 - 150.0f, screen.y / 2 - 75.0f, 300.0f, 150.0f}, false};
    m_started = true;
}

void SocialDebugPanel::OnUpdate() {
    if (m_started && Gui::IsFrameOpen()) {
        Draw();
    }
}

void SocialDebugPanel::Draw() {
    const Vec2 screen = Gui::ScreenSize();
    Gui::SetTextSize(static_cast<float>(FontSize(screen.y)));
    const float left = screen.x * k_leftGapShare;
    // Opaque, so that the screen's own text does not show through the buttons.
    const Gui::Style panel{.normal = {0.07f, 0.11f, 0.21f, 1.0f}, .rounding = 12.0f};
    // Between the screen's title and the application's result line, so that both stay readable.
    const float top = screen.y * k_topShare;
    const float bottom = screen.y * k_bottomShare;
    // On a screen of 1920 by 1080 the area starts at about 427, 176 and is about 1397 wide and 736
    // high.
    const Rect area{left, top, screen.x - left - screen.y * k_rightShare, screen.y - top - bottom};
    Gui::Area("SocialDebugPanel", area, panel, [&] {
        Gui::ScrollView("SocialDebugPanelScroll", scrollPosition, [&] {
            WexelSocial& social = Social();
            for (const WexelUser& user : social.GetLoggedInUsers()) {
                Gui::Text(UserLine(user, social.GetAccessToken(user.provider).has_value(),
                                   social.GetAuthCode(user.provider).has_value()));
                Gui::Text("------------------------------");
            }
            // Drawn after the user lines, so a sign-out pressed now changes those lines from the
            // next draw on.
            DrawButtons();
        });
    });
}

void SocialDebugPanel::DrawButtons() {
    WexelSocial& social = Social();
    const float height = ButtonHeight(Gui::ScreenSize().y);
    // Usability is tested before Gui::Button, so an unusable provider's button is not drawn at
    // all; the gap is added even when the row stays empty.
    const auto row = [height](const std::vector<std::string>& names, std::string_view suffix, const auto& press,
                              const auto& usable) {
        Gui::Space(k_gap);
        for (const std::string& name : names) {
            if (usable(name) && Gui::Button(name + std::string(suffix), height)) {
                press(name);
            }
        }
    };
    const auto signIn = [&](const std::string& name) { return social.IsProviderInitialized(name); };
    // The braces make a list of one name; an empty list would sign in to every registered
    // provider.
    row(m_providers, " - Login", [&](const std::string& name) { social.Login({name}); }, signIn);
    // Pictures need a download that this device's game services do not offer; the button is kept for the layout.
    row(m_providers, " - Load Avatar", [](const std::string&) {}, signIn);
    row(m_providers, " - Logout", [&](const std::string& name) { social.Logout({name}); }, signIn);
    row(
        m_achievementProviders, " - Show Native Achievement UI",
        [&](const std::string& name) { social.ShowNativeAchievementUI(name); },
        [&](const std::string& name) { return social.IsAchievementInitialized(name); });
    // No board name is given, so the strategy receives an empty one with the AllTime scope.
    row(
        m_leaderboardProviders, " - Show Native Leaderboard UI",
        [&](const std::string& name) { social.ShowNativeLeaderboardUI(name); },
        [&](const std::string& name) { return social.IsLeaderboardInitialized(name); });
}

} // namespace Axle
