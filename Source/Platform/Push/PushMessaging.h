#pragma once

#include "Engine/Base/Event.h"

#include <map>
#include <string>

/// The push messaging service. This platform's stand-in hands out one registration token per install (the setting
/// "push.token", else a random one kept in "Services/push.json"), delivers tokens and messages on a later frame,
/// takes injected ones for tests and tools, and logs each call to "Services/push.jsonl". Main thread only.
namespace Axle::PushMessaging {

struct Message {
    std::string from;
    std::string messageId;
    std::map<std::string, std::string> data;
};

/// With true, the token is delivered on a later frame, and again after each injected one.
void SetTokenRegistrationOnInitEnabled(bool enabled);
/// Raised with the sender and the token.
Event<const std::string&, const std::string&>& TokenReceived();
/// Raised with the sender and the message.
Event<const std::string&, const Message&>& MessageReceived();

void InjectToken(std::string token);
void InjectMessage(Message message);

/// Delivers what waits; called once a frame by whoever uses the service.
void Update();

} // namespace Axle::PushMessaging
