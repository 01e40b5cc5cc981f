#pragma once

#include "Engine/Base/Bytes.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// HTTP(S) off the main thread. Addresses of the form "local://name/path" are answered in-process by the route of
/// that name (see Routes.h), so the game needs no server; any other http or https address goes out on the network.
namespace Axle::Net {

enum class Method { Get, Post };

struct Header {
    std::string name;
    std::string value;
};

/// One part of a multipart form. A part with a file name is sent as a file.
struct FormPart {
    std::string name;
    Bytes content;
    std::string fileName;
    std::string contentType;
};

/// The most that a reply may hold unless a request says otherwise: 32 MiB.
inline constexpr std::size_t k_defaultReplyLimit = 32u << 20;
inline constexpr std::chrono::milliseconds k_defaultTimeout{30'000};

struct Request {
    Method method = Method::Get;
    /// Absolute: "https://host/path?query" or "local://route/path?query".
    std::string url;
    std::vector<Header> headers;
    /// Sent as it stands with a POST; give its Content-Type in the headers.
    Bytes body;
    /// When not empty, a POST goes as multipart/form-data made of these instead of the body.
    std::vector<FormPart> form;
    /// For the whole exchange, connecting included.
    std::chrono::milliseconds timeout = k_defaultTimeout;
    /// Asks for a gzip-encoded reply, which arrives decoded.
    bool acceptGzip = false;
    /// A longer reply fails as TooLarge before its body is kept.
    std::size_t replyLimit = k_defaultReplyLimit;

    /// The first header of this name, case ignored; empty when there is none.
    std::string_view HeaderValue(std::string_view name) const;
    /// The path and query of the address, "/" at least.
    std::string Target() const;
};

enum class Outcome {
    Answered, ///< the server answered, with whatever status
    Failed,   ///< no answer: refused, unreachable, a bad certificate, a bad address
    TimedOut,
    TooLarge,
};

struct Reply {
    Outcome outcome = Outcome::Failed;
    int status = 0;
    std::vector<Header> headers;
    Bytes body;
    /// Why there is no answer; empty when there is one.
    std::string error;

    /// Answered with a 2xx status.
    bool IsSuccess() const { return outcome == Outcome::Answered && status >= 200 && status < 300; }
    std::string_view Text() const { return AsText(body); }
    std::string_view HeaderValue(std::string_view name) const;

    static Reply WithStatus(int status, std::string_view text = {}, std::string contentType = "text/plain");
    static Reply WithJson(std::string_view json, int status = 200);
};

/// Called on the main thread, in a later frame, with the reply.
using ReplyHandler = std::function<void(const Reply&)>;

/// A request under way. Dropping the handle leaves it running.
class Transfer {
public:
    struct State;

    Transfer() = default;
    explicit Transfer(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    /// Stops the exchange; its handler is never called.
    void Abort() const;
    /// True once the handler has run or the transfer was aborted.
    bool IsDone() const;

private:
    std::shared_ptr<State> m_state;
};

/// Starts the request on the World's client. The handler hears of the reply in the Input stage of a later frame.
Transfer Send(Request request, ReplyHandler onReply);

/// Whether the address is one that this module can send: http, https or local.
bool IsSupportedAddress(std::string_view url);

} // namespace Axle::Net
