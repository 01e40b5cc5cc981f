/*
 * Covers the game's dealings with outside accounts: cached profile pictures, social sign-in,
 * cross-promotion events and changes of the backend user. Answers from services arrive through
 * callbacks that set a field, and routines poll that field frame by frame until it changes. A new
 * backend user sets m_handshakeNeeded, the next login success then starts the handshake, and the
 * handshake may fetch the promotion events.
 */
#include "Code/Game/Game.h"
#include "Code/Game/Level/Leaderboard.h"
#include "Code/Game/Player/CloudProfileManager.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/ReplayManager.h"
#include "Code/Game/Utilities/ResponseHelper.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Base/Files.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Preferences.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"
#include "Plugins/WexelSocial/Providers/AppleGameCenter.h"
#include "Plugins/WexelSocial/Providers/GooglePlayGames.h"
#include "Plugins/WexelSocial/WexelSocial.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
// Keep these equal to the keys that DelayedOpenNewVersionPopup passes on.
const ShownTexts k_shownTexts({"NEW_VERSION_TITLE", "NEW_VERSION_BODY"});
} // namespace
} // namespace Axle

namespace Axle {

namespace {

constexpr std::string_view k_picturesFolder = "FacebookPics/";
constexpr std::string_view k_socialEnabledKey = "SocialEnabled";
constexpr float k_xpromoTimeoutSeconds = 5.0f;
/// A stored picture older than this is kept in the cache but not handed out.
constexpr auto k_pictureLifetime = std::chrono::hours(24);

/// An id names a file inside the pictures folder only when it cannot climb out of it or cut its name short.
bool IsSafePictureId(std::string_view id) {
    // The explicit length of 3 is needed because the set contains a null character; built from the
    // bare literal, the view would stop before it. "12345" passes, while "a/b" and "a..b" are
    // refused.
    return !id.empty() && id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           id.find("..") == std::string_view::npos;
}

// A file whose time cannot be read counts as stale. One written 23 hours ago is fresh, exactly 24
// hours still is, and 25 is not.
bool IsFresh(const Path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) {
        return false;
    }
    // The file clock may count from another starting point than the wall clock, so the time is
    // converted before the two are subtracted.
    const auto writtenUtc = std::chrono::file_clock::to_sys(written);
    return Time::WallClock() - writtenUtc <= k_pictureLifetime;
}

std::shared_ptr<Texture> LoadPicture(const Path& file) {
    const std::optional<Bytes> bytes = Files::ReadBytes(file);
    if (!bytes) {
        return nullptr;
    }
    // A damaged file still gives a picture, the small blank one, as the cache expects one per stored file.
    const std::optional<Image> image = DecodeImage(*bytes);
    return Texture::FromImage(image ? *image : Image(2, 2), false);
}

} // namespace

// Creates the folder as a side effect, so the returned path can be written to straight away. A
// refused id gives an empty string.
std::string Game::GetFacebookPicPath(const std::string& fbid) const {
    if (!IsSafePictureId(fbid)) {
        return {};
    }
    const Path folder = Path(DataPath()) / std::string(k_picturesFolder);
    std::error_code error;
    // The error overload does not throw, and the path is returned even when the folder could not
    // be made.
    std::filesystem::create_directories(folder, error);
    return (folder / (fbid + ".png")).string();
}

// The first request for an id loads the file within the call; later ones find the entry and go
// through WaitForProfilePic. Callers must not count on an answer: an empty id, and on the first
// request a missing file or a stale picture, end without calling back.
void Game::GetFacebookProfilePic(const std::string& fbid, std::function<void(std::shared_ptr<Texture>)> callback) {
    if (fbid.empty()) {
        return;
    }
    if (!IsSafePictureId(fbid)) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    if (m_facebookProfilePics.contains(fbid)) {
        StartRoutine(WaitForProfilePic(fbid, std::move(callback)));
        return;
    }
    // Inserts a null entry at once, which marks the id as asked for. Null together with an entry
    // in m_missingProfilePics means that there is no picture; null alone means still pending.
    std::shared_ptr<Texture>& entry = m_facebookProfilePics[fbid];
    const Path file = GetFacebookPicPath(fbid);
    if (!Files::Exists(file)) {
        m_missingProfilePics.insert(fbid);
        return;
    }
    entry = LoadPicture(file);
    if (!entry) {
        m_missingProfilePics.insert(fbid);
        return;
    }
    if (callback && IsFresh(file)) {
        callback(entry);
    }
}

// The id is taken by value because the routine outlives the caller's string. The callback gets
// null when the entry has gone or the id is marked missing.
Routine Game::WaitForProfilePic(std::string fbid, std::function<void(std::shared_ptr<Texture>)> callback) {
    while (true) {
        // Looked up again each round, since the map may change between frames and an iterator kept
        // across the wait could dangle.
        const auto found = m_facebookProfilePics.find(fbid);
        if (found == m_facebookProfilePics.end() || found->second || m_missingProfilePics.contains(fbid)) {
            if (callback) {
                callback(found == m_facebookProfilePics.end() ? nullptr : found->second);
            }
            co_return;
        }
        co_await NextFrame();
    }
}

// An empty optional means that no list was ever made, which differs from an empty list. Adding an
// event creates the list, and PerformHandshake then no longer fetches one. Duplicates are dropped.
void Game::AddXPromoEvent(const std::string& eventName) {
    if (!m_xpromoEvents) {
        m_xpromoEvents.emplace();
        m_xpromoEvents->reserve(1);
    }
    if (std::ranges::find(*m_xpromoEvents, eventName) == m_xpromoEvents->end()) {
        m_xpromoEvents->push_back(eventName);
    }
}

// Removing the last event leaves an empty list behind, which still counts as present.
void Game::RemoveXPromoEvent(const std::string& eventName) {
    if (m_xpromoEvents) {
        std::erase(*m_xpromoEvents, eventName);
    }
}

bool Game::HasXPromoEvent(const std::string& eventName) const {
    return m_xpromoEvents && std::ranges::find(*m_xpromoEvents, eventName) != m_xpromoEvents->end();
}

// Three states are kept in one integer: 0 for undecided, 1 for enabled and -1 for disabled. A
// missing key reads as 0 and so as undecided.
std::optional<bool> Game::IsSocialEnabled() const {
    const std::int32_t saved = WexelPlayerPrefs::GetInt(std::string(k_socialEnabledKey), 0, true);
    if (saved == 0) {
        return std::nullopt;
    }
    return saved == 1;
}

void Game::SetIsSocialEnabled(std::optional<bool> enabled) {
    WexelPlayerPrefs::SetInt(std::string(k_socialEnabledKey), !enabled ? 0 : (*enabled ? 1 : -1), true);
}

void Game::OnSocialLoginSuccess(const std::string& /*provider*/) {
    m_waitingForSocialLogin = false;
    SetIsSocialEnabled(true);
}

void Game::OnSocialLoginFail(const std::string& /*provider*/) {
    m_waitingForSocialLogin = false;
    // Tests whether a choice is stored, not whether it is true. An undecided player becomes
    // disabled, while one who was enabled before stays enabled after a failed sign-in.
    if (!IsSocialEnabled()) {
        SetIsSocialEnabled(false);
    }
}

Routine Game::SocialLogin(std::string provider) {
    const Ref<WexelSocial> social = WexelSocial::Exists() ? WexelSocial::Get() : Ref<WexelSocial>();
    if (!social || social->IsLoggedIn(provider)) {
        co_return;
    }
    // Heard once however often a sign-in is asked for.
    social->NetworkLoginSuccess.Remove(this, &Game::OnSocialLoginSuccess);
    social->NetworkLoginFailure.Remove(this, &Game::OnSocialLoginFail);
    social->NetworkLoginSuccess.Add(this, &Game::OnSocialLoginSuccess);
    social->NetworkLoginFailure.Add(this, &Game::OnSocialLoginFail);
    // Must be set before Login: an answer given within that call would otherwise be overwritten,
    // and the loop below would wait for one that had already come.
    m_waitingForSocialLogin = true;
    social->Login({provider});
    // A social layer that goes away answers nothing more.
    while (m_waitingForSocialLogin && social) {
        co_await NextFrame();
    }
}

// Keeps the first failure of a platform's own game service. Once the key exists, StartGame no
// longer pauses the game at start-up.
void Game::OnSocialLogInFail(const std::string& provider) {
    const bool platformServices =
        provider == AppleGameCenterSocialProvider::Name || provider == GooglePlayGamesSocialProvider::Name;
    if (platformServices && !Preferences::HasKey(k_socialRefused)) {
        Preferences::SetInt(k_socialRefused, 1);
    }
}

Routine Game::ValidateClientTime(std::function<void(bool)> callback) {
    co_await NextFrame();
    if (callback) {
        callback(true);
    }
}

void Game::OnBackendStateChanged(bool /*connected*/) {}

void Game::OnBackendUserChanged(const std::string& userId) {
    // The same user logging in again must not throw away replays and leaderboard saves, so only an
    // id other than the last loaded one goes on.
    if (!m_cloudProfileManager || !m_cloudProfileManager->IsAvailable() ||
        m_cloudProfileManager->LastUserIdLoaded() == userId) {
        return;
    }
    WexelCore::Log("Backend user changed to " + userId + " vs " + m_cloudProfileManager->LastUserIdLoaded());
    m_cloudProfileManager->SetAutoResolutionEnabled(false);
    m_cloudProfileManager->ReloadProfile();
    if (m_replayManager) {
        m_replayManager->ClearReplays();
    }
    Leaderboard::DeleteAllSaves();
    // Read by OnBackendLoginSuccess, which starts the handshake.
    m_handshakeNeeded = true;
}

void Game::OnBackendLoginSuccess(bool /*newPlayer*/) {
    WexelCore::Log("Backend login success");
    if (m_handshakeNeeded) {
        StartRoutine(PerformHandshake({}));
    }
    if (const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get()) {
        // GetUserID asks the backend first, so after a login analytics can move from a device or
        // stored id to the backend's.
        analytics->SetUserID(GetUserID());
    }
}

Routine Game::PerformHandshake(std::function<void(bool)> /*callback*/) {
    // The fetch runs as a routine of its own and is not awaited, so the handshake ends a frame
    // later whatever the fetch does.
    if (IsXPromoEnabled() && m_getXPromoEventsOnStartup && !m_xpromoEvents) {
        StartRoutine(GetXPromoEvents(true));
    }
    co_await NextFrame();
}

void Game::HandshakeComplete(bool success) {
    if (success && m_player) {
        m_player->PerformHeartbeat();
    }
}

Routine Game::GetXPromoEvents(bool startup) {
    WexelCore::Log("Getting xpromo events...");
    const Ref<WexelBackend> backend = WexelSingleton<WexelBackend>::Get();
    const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get();
    // At start-up the A/B test data must have arrived as well. When something is not ready the
    // routine gives up after one frame and does not try again itself.
    if (!backend || !backend->IsLoggedIn() || (startup && (!analytics || !analytics->HasReceivedABTestData()))) {
        co_await NextFrame();
        co_return;
    }
    if (!IsXPromoEnabled() || (startup && !m_getXPromoEventsOnStartup)) {
        WexelCore::Log("Aborting x-promo retrieval, disabled");
        co_return;
    }
    struct Answer {
        bool done = false;
        std::optional<std::vector<std::string>> events;
        std::string failure;
    };
    // Shared between the routine and both callbacks, so an answer that arrives after the routine
    // has gone still has somewhere to write.
    const auto answer = std::make_shared<Answer>();
    backend->Execute(
        "GetXPromoEvents",
        [answer](const std::optional<ValueMap>& data) {
            answer->events = ResponseHelper(data).GetList<std::string>("events");
            answer->done = true;
        },
        [answer](std::int32_t /*code*/, const std::string& text) {
            answer->failure = text;
            answer->done = true;
        },
        k_xpromoTimeoutSeconds);
    // There is no time limit here; the wait relies on the backend calling one of the two
    // callbacks, and the 5 seconds are handed to it above.
    while (!answer->done) {
        co_await NextFrame();
    }
    if (answer->events) {
        // Replaces the whole list, including events added while the request was under way. A
        // failure leaves the present list alone.
        m_xpromoEvents = std::move(answer->events);
    } else {
        WexelCore::Log("GetXPromoEvents failure: " + answer->failure);
    }
}

// Waits for the first screens, so that the popup has something to open over.
Routine Game::DelayedOpenNewVersionPopup() {
    while (!m_startScreensPushed) {
        co_await NextFrame();
    }
    OpenConfirmation("NEW_VERSION_TITLE", "NEW_VERSION_BODY", {});
}

} // namespace Axle
