#pragma once

#include "Plugins/WexelAnalytics/DataPlatform/RequestTypes.h"

#include <map>
#include <memory>
#include <mutex>

namespace Axle {

/// One pooled client: a base address and the headers that go with every request. A request's own time-out holds
/// whatever client it uses.
struct HttpClient {
    std::string BaseAddress;
    HttpHeaders DefaultHeaders;
    bool AcceptsGzip = false;
};

/// The clients, shared by every processor and kept per host, gzip and Authorization value.
class HttpClientFactory {
public:
    static constexpr std::string_view kGzipEncoding = "gzip";

    static std::shared_ptr<HttpClient> GetHttpClientForHostAndAuth(const std::string& host, bool supportsGzip,
                                                                   const std::string& authBearerToken);
    static std::shared_ptr<HttpClient> CreateHttpClient(const std::string& host, bool supportsGzip,
                                                        const std::string& authBearerToken);
    /// Lets go of every client; requests that hold one keep it until they end.
    static void Dispose();
    static std::size_t Count();

private:
    static std::mutex& Lock();
    static std::map<std::string, std::shared_ptr<HttpClient>>& Pool();
};

} // namespace Axle
