#pragma once

#include "Engine/Base/Value.h"
#include "Engine/Net/Http.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

/// Request headers in the order they are sent.
using HeaderTable = std::vector<Net::Header>;
/// Query parameters in the order they are written; a value that is none is written empty.
using QueryTable = std::vector<std::pair<std::string, std::optional<std::string>>>;

/// Debug output of the REST client; silent.
class LogWrapper : public WexelSingleton<LogWrapper> {
public:
    AXLE_FIELDS(m_enableDebugPrints)

    static void Log(std::string_view component, std::string_view message);
    bool EnableDebugPrints() const { return m_enableDebugPrints; }

private:
    bool m_enableDebugPrints = false;
};

/// A small JSON client over HTTP. Its routines run inside the caller's component, a frame at a time, and end with
/// the parsed answer; a reply that is not JSON gives null.
class RestService : public WexelSingleton<RestService> {
public:
    template <class T>
    struct ServerResponse {
        T ResultObject{};
        bool Success = false;
    };

    static constexpr std::string_view k_jsonContentType = "application/json";

    /// True when there is no table or it already holds the value among its values.
    static bool IsNullOrEmpty(const std::optional<HeaderTable>& dictionary, std::string_view value);
    /// "?a=1&b=x%20y", the keys and values percent-encoded; empty for no parameters.
    static std::string FormatQueryParametersString(const std::optional<QueryTable>& parameters);

    /// GETs the address with the parameters; `complete` hears the answer (null on a failure or an empty body).
    static Routine GetRequest(std::string uri, std::optional<QueryTable> parameters,
                              std::function<void(const Value&)> complete, std::optional<HeaderTable> authHeader);
    /// POSTs the payload as JSON (an empty body without one); `onComplete` hears whether the transfer worked.
    static Routine Post(std::string path, std::optional<Value> payLoad,
                        std::function<void(const ServerResponse<Value>&)> onComplete,
                        std::optional<HeaderTable> authHeader);
};

} // namespace Axle
