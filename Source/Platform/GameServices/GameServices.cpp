/*
 * Answers sign-in, achievement and leaderboard calls on this machine from one shared State. A
 * request is logged at once and its work queued as a closure through Later; Update runs the queue,
 * so a callback does not run inside the call that asked for it. Answers keep the order of the
 * requests, so an unlock queued straight after a sign-in already sees the player signed in. Known,
 * unlocked and best are written by Store and come back in Loaded, while the sign-in, the queue and
 * the open sheet are not saved. Without calls to Update nothing is answered.
 */
#include "Platform/GameServices/GameServices.h"

#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Resources.h"
#include "Platform/DeviceProfile.h"
#include "Platform/ServiceLog.h"
#include "Platform/Sheets/ServiceSheets.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>

namespace Axle::GameServices {

namespace {

// Fail still answers, but with a refusal where the callback can carry one; Never drops the answer,
// so no callback comes at all.
enum class Answer { Answer, Fail, Never };

const Setting k_answer{"gameservices.answer", Answer::Answer,
                       "How the local game services answer: Answer, Fail or Never"};

constexpr std::string_view k_service = "gameservices";
constexpr std::string_view k_note = "Local game services: nothing leaves this machine";

struct State {
    bool loaded = false;
    bool signedIn = false;
    /// Whether the player ever signed in, so that a silent sign-in finds them again.
    bool known = false;
    std::vector<std::string> unlocked;
    // The lowest value submitted for each board, in milliseconds.
    std::map<std::string, std::int64_t> best;
    // Answers that wait for the next Update, oldest first.
    std::deque<std::function<void()>> later;
    std::optional<Sheet> sheet;
};
WorldLocal<State> g_state;

// The public functions reach the state through here, so that the saved fields are in place before
// anything is read or changed. The sign-in is not among them: a new run starts signed out.
State& Loaded() {
    return ServiceLog::ReadStateOnce(
        *g_state, k_service,
        [](State& state, const Value& saved) {
            state.known = saved["known"].AsBool();
            for (const Value& id : saved["unlocked"].AsList()) {
                state.unlocked.push_back(id.AsText());
            }
            for (const auto& [board, value] : saved["best"].AsMap()) {
                state.best[board] = value.AsLong();
            }
        },
        [](State& state) { state = State{.loaded = true}; });
}

// Writes the whole saved part, not just the change, and takes g_state as it stands. Call it only
// after Loaded(), or empty fields would replace what was saved.
void Store() {
    const State& state = *g_state;
    ValueMap best;
    for (const auto& [board, value] : state.best) {
        best.Append(board, Value(value));
    }
    ServiceLog::WriteState(k_service,
                           Value(ValueMap{{"known", Value(state.known)},
                                          {"unlocked", Value(ValueList(state.unlocked.begin(), state.unlocked.end()))},
                                          {"best", Value(std::move(best))}}));
}

// The setting is read when the request is made: under Never the answer is dropped here, and
// switching the setting later does not bring it back.
void Later(std::function<void()> answer) {
    if (k_answer() != Answer::Never) {
        Loaded().later.push_back(std::move(answer));
    }
}

// Read when the answer runs, not when the request is made, so a change of the setting in between
// still counts.
bool Fails() {
    return k_answer() == Answer::Fail;
}

/// The plain title of an achievement or board id in the catalogue; the id itself when it has none.
std::string TitleOf(std::string_view list, const std::string& id) {
    const Value& document = Resources::LoadDocument("GameServicesCatalogue");
    if (document.IsMap() && document[list].IsMap()) {
        if (const Value* title = document[list].AsMap().Find(id); title && title->IsText()) {
            return title->AsText();
        }
    }
    return id;
}

/// Whether the catalogue lists the achievement: the service refuses an id it does not know.
bool IsKnownAchievement(const std::string& id) {
    const Value& document = Resources::LoadDocument("GameServicesCatalogue");
    return document.IsMap() && document["achievements"].IsMap() && document["achievements"].AsMap().Contains(id);
}

// Minutes, seconds and hundredths, cut rather than rounded: 83456 gives 1 minute, 83 % 60 = 23
// seconds and 8345 % 100 = 45 hundredths, so "1:23.45".
std::string TimeText(std::int64_t milliseconds) {
    return fmt::format("{}:{:02}.{:02}", milliseconds / 60000, milliseconds / 1000 % 60, milliseconds / 10 % 100);
}

/// Not the World's generator: a server code must not move what a race draws.
std::uint64_t ServerCodeNumber() {
    std::random_device device;
    // One draw gives 32 bits, so two fill the upper and the lower half. The cast must come before
    // the shift, which would not fit a 32-bit value.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

/// The local player is let in silently too: on a first launch as on every later one.
void SignIn(std::string_view call, std::function<void(SignInStatus)> done) {
    ServiceLog::Append(k_service, call);
    Later([done = std::move(done)] {
        State& state = Loaded();
        const bool success = !Fails();
        // A failed attempt also signs out a player who was signed in before.
        state.signedIn = success;
        // Only the first success changes anything that is saved, so later sign-ins write nothing.
        if (success && !state.known) {
            state.known = true;
            Store();
        }
        if (done) {
            done(success ? SignInStatus::Success : SignInStatus::InternalError);
        }
    });
}

} // namespace

void SignInSilently(std::function<void(SignInStatus)> done) {
    SignIn("signInSilently", std::move(done));
}

void SignInInteractively(std::function<void(SignInStatus)> done) {
    SignIn("signInInteractively", std::move(done));
}

bool IsSignedIn() {
    return Loaded().signedIn;
}

Player CurrentPlayer() {
    if (!IsSignedIn()) {
        return {};
    }
    return {"local-" + DeviceProfile::SecureId(), "Local Driver", ""};
}

void RequestServerSideAccess(const std::vector<Scope>& scopes, std::function<void(std::optional<ServerAccess>)> done) {
    ServiceLog::Append(k_service, "requestServerSideAccess",
                       {{"scopes", Value(static_cast<std::int32_t>(scopes.size()))}});
    Later([scopes, done = std::move(done)] {
        if (!done) {
            return;
        }
        // Checked when the answer runs, so a sign-in that was queued ahead of this request counts.
        if (!IsSignedIn() || Fails()) {
            done(std::nullopt);
            return;
        }
        done(ServerAccess{fmt::format("local-code-{:016x}", ServerCodeNumber()), scopes});
    });
}

void UnlockAchievement(const std::string& id, std::function<void(bool)> done) {
    ServiceLog::Append(k_service, "unlockAchievement", {{"id", Value(id)}});
    Later([id, done = std::move(done)] {
        State& state = Loaded();
        // The same achievement may also come under the game's own name, from a strategy that has no ids for it:
        // that is refused and changes nothing.
        const bool accepted = state.signedIn && !Fails() && IsKnownAchievement(id);
        // Repeating an unlock is still accepted, but adds no second entry and writes nothing.
        if (accepted && std::ranges::find(state.unlocked, id) == state.unlocked.end()) {
            state.unlocked.push_back(id);
            Store();
        }
        if (done) {
            done(accepted);
        }
    });
}

std::vector<std::string> UnlockedAchievements() {
    return Loaded().unlocked;
}

void SubmitScore(const std::string& boardId, std::int64_t value, std::function<void(bool)> done) {
    ServiceLog::Append(k_service, "submitScore", {{"board", Value(boardId)}, {"value", Value(value)}});
    Later([boardId, value, done = std::move(done)] {
        State& state = Loaded();
        const bool accepted = state.signedIn && !Fails();
        if (accepted) {
            // try_emplace leaves an existing entry alone, so the old value is still there to
            // compare: with 90000 stored, 85000 replaces it and 95000 does not. The first value on
            // a board is taken as it is.
            const auto [entry, added] = state.best.try_emplace(boardId, value);
            entry->second = added ? value : std::min(entry->second, value);
            Store();
        }
        if (done) {
            done(accepted);
        }
    });
}

void LoadScores(const std::string& boardId, std::function<void(bool, std::vector<Score>)> done) {
    ServiceLog::Append(k_service, "loadScores", {{"board", Value(boardId)}});
    Later([boardId, done = std::move(done)] {
        State& state = Loaded();
        std::vector<Score> scores;
        // A board without a submitted value, or a signed-out player, gives an empty list. The
        // local player is alone on the board, hence rank 1.
        if (const auto found = state.best.find(boardId); found != state.best.end() && state.signedIn) {
            scores.push_back({CurrentPlayer().id, found->second, 1});
        }
        if (done) {
            done(state.signedIn && !Fails(), std::move(scores));
        }
    });
}

void ShowAchievements() {
    ServiceLog::Append(k_service, "showAchievements");
    // The lines are built when the answer runs, so unlocks queued earlier in the same frame
    // appear. After that the sheet is a snapshot that later unlocks do not change.
    Later([] {
        State& state = Loaded();
        Sheet sheet{"Achievements", {}, std::string(k_note), "trophy"};
        for (const std::string& id : state.unlocked) {
            sheet.lines.push_back(TitleOf("achievements", id));
        }
        if (sheet.lines.empty()) {
            sheet.lines.emplace_back("Nothing unlocked yet");
        }
        state.sheet = std::move(sheet);
    });
}

void ShowLeaderboard(const std::string& boardId) {
    ServiceLog::Append(k_service, "showLeaderboard", {{"board", Value(boardId)}});
    Later([boardId] {
        State& state = Loaded();
        Sheet sheet{
            boardId.empty() ? "Leaderboards" : TitleOf("boards", boardId), {}, std::string(k_note), "flag-checkered"};
        for (const auto& [board, value] : state.best) {
            // An empty id gives a line with the title for each board; otherwise just the asked
            // board stays, written as a ranking, such as "1. Local Driver  1:23.45" for a
            // signed-in player.
            if (boardId.empty() || board == boardId) {
                sheet.lines.push_back(boardId.empty() ? TitleOf("boards", board) + "  " + TimeText(value)
                                                      : "1. " + CurrentPlayer().displayName + "  " + TimeText(value));
            }
        }
        if (sheet.lines.empty()) {
            sheet.lines.emplace_back("No times yet");
        }
        state.sheet = std::move(sheet);
    });
}

void Update() {
    ServiceSheets::Follow();
    State& state = Loaded();
    // The queue is emptied before the answers run. A callback that makes a new request then adds
    // to the fresh queue, for the next Update, instead of changing the deque that this loop walks
    // over.
    std::deque<std::function<void()>> due = std::exchange(state.later, {});
    for (const std::function<void()>& answer : due) {
        answer();
    }
}

std::optional<Sheet> CurrentSheet() {
    return Loaded().sheet;
}

void DismissSheet() {
    Loaded().sheet.reset();
}

} // namespace Axle::GameServices
