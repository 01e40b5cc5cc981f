#pragma once

#include "Engine/Net/Http.h"

#include <functional>
#include <string>
#include <string_view>

/// Web services that answer in-process. A route named "region" answers every request to "local://region/...": the
/// game needs no server and opens no port, yet its client code is the same as for a real address.
namespace Axle::Net {

/// Answers one request. Runs on the main thread; an exception becomes a 500 reply.
using Handler = std::function<Reply(const Request&)>;

/// Registers a handler for as long as it lives. Declare one at namespace scope, or hold one in a test.
class Route {
public:
    Route(std::string name, Handler handler);
    ~Route();
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

private:
    std::string m_name;
};

/// The configured address when there is one, else the in-process route's: "local://name".
std::string ServiceAddress(std::string_view name, std::string_view configured);

/// What the route named in the request's address answers: 404 when there is none. Loopback servers in tests hand
/// their requests to this too, so that the same handlers serve both ways.
Reply AnswerLocally(const Request& request);

/// The route's name in a "local://name/..." address; empty for any other address.
std::string_view RouteName(std::string_view url);

} // namespace Axle::Net
