/*
 * Keeps the end of the player's upgrade cooldown, exchanges it with the server, and downloads
 * replays. The cooldown end lives in the preferences as Base64 text rather than in a member, so
 * the getter, the setter and the upload meet only there. The heartbeat brings back server times
 * that may replace the stored cooldown and set the gift timer and the elite season end. The
 * network routines share heap state with their callbacks and check it once a frame until an answer
 * arrives.
 */
#include "Code/Game/Player/IPlayerGifts.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/Player/PlayerServices.h"
#include "Code/Game/Utilities/BackendCall.h"
#include "Engine/Base/Base64.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/Utf8.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include <fmt/format.h>

#include <memory>

namespace Axle {

namespace {

DateTime UtcNow() {
    const auto sinceEpoch = Time::WallClock().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

// The caller must make sure that at + count lies within text, as ParseServerTime does by checking
// the length first. Signs and spaces are refused; "2024" builds up as 2, 20, 202, 2024.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

/// Exactly "yyyy-MM-ddTHH:mm:ss.fffZ", as the server writes its times; anything else is refused.
std::optional<DateTime> ParseServerTime(std::string_view text) {
    // Each 'd' marks a place for a digit, which Digits checks later; every other character must
    // match exactly. The offsets below follow this shape: the year at 0, the month at 5, the
    // milliseconds at 20.
    static constexpr std::string_view k_shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (text.size() != k_shape.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < k_shape.size(); ++i) {
        if (k_shape[i] != 'd' && text[i] != k_shape[i]) {
            return std::nullopt;
        }
    }
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    const auto millisecond = Digits(text, 20, 3);
    if (!year || !month || !day || !hour || !minute || !second || !millisecond) {
        return std::nullopt;
    }
    return DateTime::FromParts(*year, *month, *day, *hour, *minute, *second, *millisecond);
}

/// A request's state that its callbacks share with the routine that waits for it.
struct Submission {
    // Either callback clears this to end the wait; only the success callback sets result.
    bool submitting = true;
    bool result = false;
};

} // namespace

std::optional<DateTime> Player::W2UpgradeCooldownTime() {
    const std::string stored = WexelPlayerPrefs::GetString(std::string(k_cooldownTimeKey), "", true);
    // An absent key reads as the empty fallback, which means that no cooldown is running.
    if (stored.empty()) {
        return std::nullopt;
    }
    const std::optional<Bytes> decoded = Base64::Decode(stored);
    const std::string text = decoded ? std::string(AsText(*decoded)) : std::string();
    // The text must pass three steps to count: Base64, valid UTF-8 and a date that parses.
    if (decoded && Utf8::IsValid(text)) {
        if (const std::optional<DateTime> end = DateTime::Parse(text)) {
            return end;
        }
    }
    Console::Error("[Player] - W2E Cooldown Time string '" + text +
                   "' is not a valid date time value so may have been tampered with.");
    // An unreadable value is replaced by a full new cooldown counted from now, and the call below
    // reads what was just written.
    ResetW2UpgradeCooldownTime();
    return W2UpgradeCooldownTime();
}

void Player::SetW2UpgradeCooldownTime(std::optional<DateTime> end) {
    if (!end) {
        StopW2UpgradeCooldownNow();
        return;
    }
    WexelPlayerPrefs::SetString(std::string(k_cooldownTimeKey), Base64::Encode(AsBytes(end->Text())), true);
}

void Player::ResetW2UpgradeCooldownTime() {
    // Stored before the upload starts, because UploadCooldownTime reads the end back from the
    // preferences.
    SetW2UpgradeCooldownTime(UtcNow() + TimeSpan::FromMinutes(m_lockTimeMinutes));
    StartRoutine(UploadCooldownTime([](bool) {}));
}

void Player::StopW2UpgradeCooldownNow() {
    WexelPlayerPrefs::DeleteKey(std::string(k_cooldownTimeKey), true);
}

// The callback is called without a test, so it must hold a function; that is why
// ResetW2UpgradeCooldownTime passes an empty lambda.
Routine Player::UploadCooldownTime(std::function<void(bool)> callback) {
    const auto succeeded = std::make_shared<bool>(false);
    const Ref<WexelBackend> backend = WexelBackend::Get();
    // Without a backend, a login or a running cooldown nothing is sent, and the callback still
    // runs, with false.
    if (const std::optional<DateTime> end = W2UpgradeCooldownTime(); backend && backend->IsLoggedIn() && end) {
        // Named first: g++ 12 mishandles temporaries built inside a co_await.
        ValueMap data{{"time", Value(end->IsoText())}};
        // The same key names the preference, the backend function and the entry in the heartbeat
        // answer, so renaming it changes all three.
        std::string function(k_cooldownTimeKey);
        co_await CallBackend(std::move(function), std::move(data), succeeded);
    }
    callback(*succeeded);
    co_await NextFrame();
}

void Player::PerformHeartbeat(std::function<void(bool)> callback) {
    StartRoutine(Heartbeat(std::move(callback)));
}

Routine Player::Heartbeat(std::function<void(bool)> callback) {
    // Shared, so that a late answer still has valid state to write to if the routine has ended.
    const auto state = std::make_shared<Submission>();
    const Ref<WexelBackend> backend = WexelBackend::Get();
    if (backend && backend->IsLoggedIn()) {
        const Ref<Player> self(this);
        backend->Execute(
            std::string(k_serverHeartbeatKey), ValueMap{},
            [state, self](const std::optional<ValueMap>& response) {
                state->submitting = false;
                // Any answer counts as success, even an empty one or one whose times
                // ApplyHeartbeatAnswer refuses.
                state->result = true;
                if (response && self) {
                    self->ApplyHeartbeatAnswer(*response);
                }
            },
            [state](std::int32_t, const std::string&) { state->submitting = false; }, 0.0f);
        while (state->submitting) {
            co_await NextFrame();
        }
    }
    if (callback) {
        callback(state->result);
    }
    co_await NextFrame();
}

void Player::ApplyHeartbeatAnswer(const ValueMap& response) {
    // Pairs each key of the answer with the action for its time. The cooldown goes through the
    // plain setter, not the reset, so a time that came from the server is not uploaded again.
    const std::pair<std::string_view, std::function<void(DateTime)>> k_keys[] = {
        {"GiftTime",
         [this](DateTime time) {
             if (IPlayerGifts* gifts = GiftManager()) {
                 gifts->SetGiftTimer(time);
             }
         }},
        {k_cooldownTimeKey, [this](DateTime time) { SetW2UpgradeCooldownTime(time); }},
        {"EliteSeasonEnd", [](DateTime time) { PlayerServices::SetEliteSeasonEnd(time); }},
    };
    for (const auto& [key, apply] : k_keys) {
        const Value* value = response.Find(key);
        if (!value) {
            continue;
        }
        const std::optional<DateTime> time = value->IsText() ? ParseServerTime(value->AsText()) : std::nullopt;
        // A bad entry is logged and skipped, so the remaining keys are still applied.
        if (!time) {
            Console::Exception(std::runtime_error(fmt::format("Heartbeat: '{}' is not a server time", key)));
            continue;
        }
        apply(*time);
    }
}

Routine Player::RetrieveReplay(std::string replayUrl) {
    WexelCore::Log("Downloading replay from " + replayUrl);
    // The optional stays empty until the answer arrives, and the shared pointer keeps it alive for
    // the callback.
    const auto reply = std::make_shared<std::optional<Net::Reply>>();
    Net::Request request;
    request.url = replayUrl;
    // Dropped with the routine, so that an abandoned download never calls back.
    struct Release {
        Net::Transfer transfer;
        ~Release() { transfer.Abort(); }
    } release{Net::Send(std::move(request), [reply](const Net::Reply& answer) { *reply = answer; })};
    while (!reply->has_value()) {
        co_await NextFrame();
    }
    const Net::Reply& answer = **reply;
    if (!answer.IsSuccess()) {
        // The transfer's own error text comes first. An answered request without one, such as a
        // 404, gives "HTTP 404"; an unanswered one without text falls through to "No error
        // returned".
        const std::string error = answer.error.empty() && answer.outcome == Net::Outcome::Answered
                                      ? fmt::format("HTTP {}", answer.status)
                                      : answer.error;
        WexelCore::LogError("Unable to retrieve replay: " + (error.empty() ? std::string("No error returned") : error));
        co_return;
    }
    WexelCore::Log(fmt::format("Replay retrieved! {}", answer.body.size()));
    PlayerServices::ApplyReplayToPlayer(answer.body);
}

} // namespace Axle
