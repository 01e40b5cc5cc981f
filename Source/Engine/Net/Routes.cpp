/*
 * Keeps one table of handlers by route name and answers requests from it without a network. A
 * Route adds its entry when built and removes it when destroyed. AnswerLocally cuts the name out
 * of the address, finds the handler and runs it, and one mutex guards the table throughout.
 */
#include "Engine/Net/Routes.h"

#include "Engine/Base/Console.h"

#include <map>
#include <mutex>

namespace Axle::Net {
namespace {

constexpr std::string_view k_localScheme = "local://";

// Routes are declared at namespace scope as settings are, so this is a registry rather than per-World state.
struct Registry {
    std::mutex mutex;
    std::map<std::string, Handler, std::less<>> handlers;
};

// Built on first use, so a Route at namespace scope can register whatever the order of static
// initialisation.
Registry& Routes() {
    static Registry registry;
    return registry;
}

} // namespace

Route::Route(std::string name, Handler handler) : m_name(std::move(name)) {
    Registry& routes = Routes();
    const std::scoped_lock lock(routes.mutex);
    routes.handlers[m_name] = std::move(handler);
}

Route::~Route() {
    Registry& routes = Routes();
    const std::scoped_lock lock(routes.mutex);
    routes.handlers.erase(m_name);
}

std::string ServiceAddress(std::string_view name, std::string_view configured) {
    if (!configured.empty()) {
        return std::string(configured);
    }
    return std::string(k_localScheme) + std::string(name);
}

std::string_view RouteName(std::string_view url) {
    if (!url.starts_with(k_localScheme)) {
        return {};
    }
    url.remove_prefix(k_localScheme.size());
    return url.substr(0, url.find_first_of("/?"));
}

Reply AnswerLocally(const Request& request) {
    // Copied out so that the lock is released before the handler runs; a handler may then call
    // AnswerLocally itself without deadlock.
    Handler handler;
    {
        Registry& routes = Routes();
        const std::scoped_lock lock(routes.mutex);
        const auto found = routes.handlers.find(RouteName(request.url));
        if (found == routes.handlers.end()) {
            return Reply::WithStatus(404, "No such service");
        }
        handler = found->second;
    }
    try {
        Reply reply = handler(request);
        reply.outcome = Outcome::Answered;
        return reply;
    } catch (const std::exception& exception) {
        Console::Exception(exception);
        return Reply::WithStatus(500, exception.what());
    }
}

} // namespace Axle::Net
