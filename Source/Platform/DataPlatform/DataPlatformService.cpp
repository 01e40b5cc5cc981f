/*
 * Answers the data platform's requests through a route whose handler, Answer, picks an endpoint by
 * path while holding one lock. The two event endpoints share EventOf, which yields either the
 * checked event or a refusal ready to send. Validation only journals the event, while posting also
 * raises the kept count. The tables of event names and required members serve both the checks and
 * the schema reply, so the two cannot drift apart.
 */
#include "Platform/DataPlatform/DataPlatformService.h"

#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Net/Routes.h"
#include "Platform/ServiceLog.h"

#include <array>
#include <mutex>
#include <variant>

namespace Axle::DataPlatformService {

namespace {

const Setting k_url{"dataPlatform.url", std::string(),
                    "Base address of the data platform; empty for the in-process service"};
const Setting k_token{"dataPlatform.token", std::string("local-data-platform-token"),
                      "Bearer token of the data platform's event requests", Secrecy::Hidden};
const Setting k_clusterId{"dataPlatform.clusterId", std::string("650200"),
                          "Cluster id that every data platform event names"};

constexpr std::string_view k_service = "dataplatform";
constexpr std::array<std::string_view, 4> k_eventNames{"REGISTRATION", "LOGIN", "DISCONNECT", "PROGRESS_FINISH"};
/// Members that every event must carry.
constexpr std::array<std::string_view, 6> k_required{"event_name", "cluster_id", "game_version",
                                                     "event_ts",   "network_id", "complex_attribute_12"};

// Refusals share one shape, a JSON object with the reason under "error", sent with the given
// status.
Net::Reply Refusal(int status, std::string_view why) {
    return Net::Reply::WithJson(Json::Write(Value(ValueMap{{"error", Value(why)}})), status);
}

/// The one event of a request, or the reason it has none.
std::variant<ValueMap, Net::Reply> EventOf(const Net::Request& request) {
    // The first failing check decides the reply: method, token, body shape, required members, then
    // the name. A GET with a bad token is therefore answered 405, not 401.
    if (request.method != Net::Method::Post) {
        return Refusal(405, "POST only");
    }
    if (request.HeaderValue("Authorization") != "Bearer " + k_token()) {
        return Refusal(401, "bad or missing bearer token");
    }
    const std::optional<Value> body = Json::TryParse(AsText(request.body));
    // Exactly one event is taken, so an empty array and an array of two are refused just like text
    // that does not parse.
    if (!body || !body->IsList() || body->AsList().size() != 1 || !body->AsList()[0].IsMap()) {
        return Refusal(400, "the body must be a JSON array of one event object");
    }
    const ValueMap& event = body->AsList()[0].AsMap();
    // Only presence is checked here; apart from "event_name" below, a member may hold any value.
    for (const std::string_view member : k_required) {
        if (!event.Contains(member)) {
            return Refusal(400, "missing member " + std::string(member));
        }
    }
    // The lookup can be dereferenced because the loop above has already refused events without
    // "event_name".
    const Value& name = *event.Find("event_name");
    // The match is exact, so "LOGIN" passes and "login" is refused.
    if (!name.IsText() || std::ranges::find(k_eventNames, name.AsText()) == k_eventNames.end()) {
        return Refusal(400, "unknown event_name");
    }
    return event;
}

Net::Reply Validate(const Net::Request& request) {
    auto event = EventOf(request);
    if (auto* refusal = std::get_if<Net::Reply>(&event)) {
        return *refusal;
    }
    ServiceLog::Append(k_service, "validate", {{"event", Value(std::get<ValueMap>(event))}});
    return Net::Reply::WithJson(R"({"valid":true})");
}

Net::Reply PostEvents(const Net::Request& request) {
    auto event = EventOf(request);
    if (auto* refusal = std::get_if<Net::Reply>(&event)) {
        return *refusal;
    }
    Value state = ServiceLog::ReadState(k_service).value_or(Value(ValueMap{}));
    // A missing or non-integer count starts from 0, so the first accepted event stores 1.
    const Value* count = state.AsMap().Find("received");
    state.AsMap()["received"] = Value((count && count->IsInteger() ? count->AsLong() : 0) + 1);
    ServiceLog::WriteState(k_service, state);
    ServiceLog::Append(k_service, "postEvents", {{"event", Value(std::get<ValueMap>(event))}});
    return Net::Reply::WithJson(R"({"accepted":1})");
}

// Unlike the event endpoints, this one asks for no token.
Net::Reply Schema(const Net::Request& request) {
    if (request.method != Net::Method::Get) {
        return Refusal(405, "GET only");
    }
    ValueList events;
    for (const std::string_view name : k_eventNames) {
        events.emplace_back(name);
    }
    ValueList required;
    for (const std::string_view member : k_required) {
        required.emplace_back(member);
    }
    return Net::Reply::WithJson(
        Json::Write(Value(ValueMap{{"events", Value(std::move(events))}, {"required", Value(std::move(required))}})));
}

Net::Reply Answer(const Net::Request& request) {
    // A server on loopback answers on its own threads, and the journal is one file.
    static std::mutex lock;
    // The lock also covers the read, increment and write of the count in PostEvents: without it,
    // two requests could both read 4 and both store 5.
    std::scoped_lock held(lock);
    const std::string target = request.Target();
    // The query is cut off before matching, so "/api_v2/schema?a=1" is matched as
    // "/api_v2/schema". Without a '?', find gives npos and the whole target is kept.
    const std::string path = target.substr(0, target.find('?'));
    if (path == "/keepAlive") {
        return request.method == Net::Method::Post ? Net::Reply::WithJson("{}") : Refusal(405, "POST only");
    }
    if (path == "/api_v2/validate") {
        return Validate(request);
    }
    if (path == "/api_v2/postEvents") {
        return PostEvents(request);
    }
    if (path == "/api_v2/schema") {
        return Schema(request);
    }
    return Refusal(404, "no such endpoint");
}

// The name must stay the same as the one Address() passes to ServiceAddress.
const Net::Route k_route{"dataplatform", &Answer};

} // namespace

std::string Address() {
    return Net::ServiceAddress("dataplatform", k_url());
}

std::string Token() {
    return k_token();
}

std::string ClusterId() {
    return k_clusterId();
}

} // namespace Axle::DataPlatformService
