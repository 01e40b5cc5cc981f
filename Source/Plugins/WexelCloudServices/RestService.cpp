/*
 * Runs GET and POST requests as coroutines that exchange JSON. Both build a request, wait in
 * Exchange until the reply has been copied into a shared object, parse the body and call the
 * completion callback, on failure too. GET hands over only a value, so a failure and an unreadable
 * body both look like null, whereas POST also reports success. Parameters are taken by value
 * because they must outlive the suspension.
 */
#include "Plugins/WexelCloudServices/RestService.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Json.h"
#include "Engine/Scene/Register.h"

#include <memory>

namespace Axle {

AXLE_REGISTER(LogWrapper, Component);
AXLE_REGISTER(RestService, Component);

namespace {

constexpr std::string_view k_component = "RestService";

/// RFC 3986: everything but the unreserved characters as %XX.
std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        // Negative char values are not valid input for isalnum, hence the unsigned byte. A space
        // becomes %20, and a multi-byte UTF-8 character becomes one %XX for each byte.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

void AddJsonContentType(std::optional<HeaderTable>& headers) {
    // An absent table stays absent, and this test also guards the dereference below. A present
    // table gets the header unless one of its values already equals the JSON type exactly.
    if (!RestService::IsNullOrEmpty(headers, RestService::k_jsonContentType)) {
        headers->push_back({"Content-Type", std::string(RestService::k_jsonContentType)});
    }
}

/// The body as JSON; null when it is empty or no JSON.
Value ParseBody(const Net::Reply& reply) {
    if (reply.body.empty()) {
        return {};
    }
    return Json::TryParse(reply.Text()).value_or(Value());
}

/// Sends the request and waits, a frame at a time, for its reply.
Routine Exchange(Net::Request request, std::shared_ptr<Net::Reply> reply) {
    // The flag and the reply are shared with the callback, so both stay valid even if the routine
    // is destroyed before the answer comes.
    auto done = std::make_shared<bool>(false);
    Net::Send(std::move(request), [reply, done](const Net::Reply& answer) {
        *reply = answer;
        *done = true;
    });
    // The flag is tested before the first wait, so a reply that is already there costs no frame.
    while (!*done) {
        co_await NextFrame();
    }
}

} // namespace

// Discards its input, so the log calls in the requests below print nothing.
void LogWrapper::Log(std::string_view /*component*/, std::string_view /*message*/) {}

// True without a table or when some header has this value, whatever the header's name. A table
// that is present but empty gives false.
bool RestService::IsNullOrEmpty(const std::optional<HeaderTable>& dictionary, std::string_view value) {
    return !dictionary || std::ranges::any_of(*dictionary, [&](const Net::Header& h) { return h.value == value; });
}

std::string RestService::FormatQueryParametersString(const std::optional<QueryTable>& parameters) {
    if (!parameters || parameters->empty()) {
        return {};
    }
    std::string query = "?";
    for (const auto& [key, value] : *parameters) {
        // A length of 1 means only the "?" is there. Pairs a=1 and b without a value give
        // "?a=1&b=".
        if (query.size() > 1) {
            query += '&';
        }
        query += PercentEncode(key) + "=" + PercentEncode(value.value_or(""));
    }
    return query;
}

Routine RestService::GetRequest(std::string uri, std::optional<QueryTable> parameters,
                                std::function<void(const Value&)> complete, std::optional<HeaderTable> authHeader) {
    // The query text brings its own "?", so the address should come without one.
    uri += FormatQueryParametersString(parameters);
    AddJsonContentType(authHeader);
    Net::Request request;
    request.url = uri;
    request.headers = authHeader.value_or(HeaderTable{});
    auto reply = std::make_shared<Net::Reply>();
    co_await Exchange(std::move(request), reply);
    Value result;
    if (reply->outcome != Net::Outcome::Answered) {
        LogWrapper::Log("Request failed! Error: ", reply->error);
    } else {
        result = ParseBody(*reply);
    }
    if (complete) {
        complete(result);
    }
}

Routine RestService::Post(std::string path, std::optional<Value> payLoad,
                          std::function<void(const ServerResponse<Value>&)> onComplete,
                          std::optional<HeaderTable> authHeader) {
    std::string body;
    // Without a payload the body stays empty and no content type is added.
    if (payLoad) {
        AddJsonContentType(authHeader);
        body = Json::Write(*payLoad);
    }
    Net::Request request;
    request.method = Net::Method::Post;
    request.url = path;
    request.body.assign(body.begin(), body.end());
    LogWrapper::Log("Post URL", path);
    LogWrapper::Log("Post Body", body);
    request.headers = authHeader.value_or(HeaderTable{});
    auto reply = std::make_shared<Net::Reply>();
    co_await Exchange(std::move(request), reply);
    ServerResponse<Value> response;
    // Success speaks only for the exchange: an answer whose body is empty or not JSON still
    // counts, with a null ResultObject.
    response.Success = reply->outcome == Net::Outcome::Answered;
    if (response.Success) {
        response.ResultObject = ParseBody(*reply);
    } else {
        Console::Error("Request failed! Error: " + reply->error);
    }
    if (onComplete) {
        onComplete(response);
    }
}

} // namespace Axle
