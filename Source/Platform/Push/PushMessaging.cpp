/*
 * Keeps a token and a queue of messages in World-local state and hands them to event listeners
 * from Update. The other calls only change that state and log, so a listener attached after an
 * injection but before the next Update still hears of it. A token goes out when it is due and
 * registration is on; messages do not wait for registration.
 */
#include "Platform/Push/PushMessaging.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Application.h"
#include "Platform/ServiceLog.h"

#include <deque>
#include <random>

namespace Axle::PushMessaging {

namespace {

const Setting k_token{"push.token", "", "The push registration token of the install; empty for a random one",
                      Secrecy::Hidden};

constexpr std::string_view k_service = "push";
constexpr std::string_view k_sender = "push-stand-in";
constexpr int k_tokenHexDigits = 32;

struct State {
    bool registration = false;
    bool tokenDue = false;
    std::string token;
    std::deque<Message> messages;
    Event<const std::string&, const std::string&> tokenReceived;
    Event<const std::string&, const Message&> messageReceived;
};
WorldLocal<State> g_state;

/// The install's token: the setting's, else the one kept from the first start, else a new random one.
std::string InstallToken() {
    // The setting wins and is not written to the kept state, so emptying it later brings back the
    // token kept before.
    if (!k_token().empty()) {
        return k_token();
    }
    if (const std::optional<Value> kept = ServiceLog::ReadState(k_service); kept && (*kept)["token"].IsText()) {
        return (*kept)["token"].AsText();
    }
    std::random_device device;
    std::string token;
    // Each digit carries 4 bits, so 32 digits make a 128-bit token.
    for (int i = 0; i < k_tokenHexDigits; ++i) {
        token += "0123456789abcdef"[device() % 16];
    }
    ServiceLog::WriteState(k_service, Value(ValueMap{{"token", Value(token)}}));
    return token;
}

} // namespace

void SetTokenRegistrationOnInitEnabled(bool enabled) {
    g_state->registration = enabled;
    // Enabling again makes an already delivered token due once more. Disabling withdraws a waiting
    // delivery but keeps the token itself.
    g_state->tokenDue = enabled;
    ServiceLog::Append(k_service, "setTokenRegistration", {{"enabled", Value(enabled)}});
}

Event<const std::string&, const std::string&>& TokenReceived() {
    return g_state->tokenReceived;
}

Event<const std::string&, const Message&>& MessageReceived() {
    return g_state->messageReceived;
}

void InjectToken(std::string token) {
    g_state->token = std::move(token);
    g_state->tokenDue = true;
    ServiceLog::Append(k_service, "injectToken");
}

void InjectMessage(Message message) {
    ServiceLog::Append(k_service, "injectMessage", {{"from", Value(message.from)}});
    g_state->messages.push_back(std::move(message));
}

void Update() {
    State& state = *g_state;
    if (state.tokenDue && state.registration) {
        // Cleared before the event is raised, so that a token injected by a listener stays due for
        // the next Update.
        state.tokenDue = false;
        if (state.token.empty()) {
            state.token = InstallToken();
        }
        ServiceLog::Append(k_service, "deliverToken");
        state.tokenReceived(std::string(k_sender), state.token);
    }
    while (!state.messages.empty()) {
        // Taken off the queue before listeners run, so they may inject further messages; this same
        // loop delivers those too.
        const Message message = std::move(state.messages.front());
        state.messages.pop_front();
        ServiceLog::Append(k_service, "deliverMessage", {{"from", Value(message.from)}});
        state.messageReceived(std::string(k_sender), message);
    }
}

} // namespace Axle::PushMessaging
