/*
 * Sends one GET and waits for it frame by frame in a coroutine, with its own limit on real time
 * besides the one handed to the transfer. However the wait ends, there is a reply, either the real
 * one or one made up as timed out. ReadReply turns it into a record or an error, which callers
 * read through RequestResult once the routine has ended.
 */
#include "Plugins/WexelConsent/Region/RegionRestrictedStrategyNetworkHandler.h"

#include "Engine/Base/Names.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <memory>

namespace Axle {

namespace {

// A time-out and an unreadable text both give code 0, so only the message marks them as errors;
// success has to be judged by code and message together.
RegionRestrictedRequestResult ReadReply(const Net::Reply& reply, std::chrono::milliseconds timeout) {
    if (reply.outcome == Net::Outcome::TimedOut) {
        std::string message =
            fmt::format("Request to Wexel CMP timed out after {0}s.", std::chrono::duration<double>(timeout).count());
        WexelCore::LogError(message);
        return {std::nullopt, {0, std::move(message)}};
    }
    if (reply.outcome != Net::Outcome::Answered || !reply.IsSuccess()) {
        // The transfer's own error text comes first; when it is empty, the body of the reply
        // serves as the message.
        std::string error = reply.error.empty() ? std::string(reply.Text()) : reply.error;
        WexelCore::LogError(fmt::format("Request to Wexel CMP failed: {0}. Result type was {1}. Response code: {2}.",
                                        error, EnumName(reply.outcome), reply.status));
        return {std::nullopt, {reply.status, std::move(error)}};
    }
    if (std::optional<CMPRestrictionsDTO> record = CMPRestrictionsDTO::FromJson(reply.Text())) {
        return {std::move(record), {}};
    }
    WexelCore::LogError("Wexel CMP info Deserialization failed. Raw string: " + std::string(reply.Text()) + ".");
    return {std::nullopt, {0, "Wexel CMP info deserialization failed."}};
}

} // namespace

Routine RegionRestrictedStrategyNetworkHandler::FetchCMPRestrictions() {
    // Drops the previous answer, so RequestResult gives nothing during the wait instead of an old
    // result.
    m_requestResult.reset();
    // The reply is shared with the handler, which may still arrive after this routine has stopped waiting.
    const auto reply = std::make_shared<std::optional<Net::Reply>>();
    const double startedAt = Time::RealNow();
    const Net::Transfer transfer = Net::Send({.method = Net::Method::Get, .url = m_endpointUrl, .timeout = m_timeout},
                                             [reply](const Net::Reply& answer) { *reply = answer; });
    WexelCore::Log(fmt::format("{:.2f}: Starting Wexel CMP request...", startedAt));
    // Brings the limit to the seconds of the engine clock: 20'000 ms becomes 20.0.
    const double timeoutSeconds = std::chrono::duration<double>(m_timeout).count();
    while (!*reply && Time::RealNow() - startedAt < timeoutSeconds) {
        co_await NextFrame();
    }
    // Tested again after the loop, so an answer that came in during the frame in which the limit
    // ran out still counts.
    if (!*reply) {
        transfer.Abort();
        *reply = Net::Reply{.outcome = Net::Outcome::TimedOut};
    }
    const double now = Time::RealNow();
    WexelCore::Log(fmt::format("{:.2f}: Finished Wexel CMP request. It took {}s.", now, now - startedAt));
    m_requestResult = ReadReply(**reply, m_timeout);
}

} // namespace Axle
