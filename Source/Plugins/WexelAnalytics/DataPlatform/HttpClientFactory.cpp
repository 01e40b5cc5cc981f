/*
 * Hands out pooled HTTP clients, one for each mix of host, gzip setting and Authorization value.
 * The pool belongs to the current World, while a single mutex guards the pools of them all. A
 * lookup makes the client on the first request and shares it afterwards, until Dispose empties the
 * pool.
 */
#include "Plugins/WexelAnalytics/DataPlatform/HttpClientFactory.h"

#include "Engine/Base/WorldLocal.h"

namespace Axle {

std::mutex& HttpClientFactory::Lock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, std::shared_ptr<HttpClient>>& HttpClientFactory::Pool() {
    static WorldLocal<std::map<std::string, std::shared_ptr<HttpClient>>> pool;
    return *pool;
}

std::shared_ptr<HttpClient> HttpClientFactory::GetHttpClientForHostAndAuth(const std::string& host, bool supportsGzip,
                                                                           const std::string& authBearerToken) {
    // With gzip, host "h" and value "Bearer t" give "h_gzip_Bearer t"; without it, "h__Bearer t".
    const std::string key = host + "_" + (supportsGzip ? std::string(kGzipEncoding) : "") + "_" + authBearerToken;
    std::scoped_lock lock(Lock());
    std::shared_ptr<HttpClient>& client = Pool()[key];
    if (!client) {
        // Runs with the lock held, so CreateHttpClient must not take Lock() itself: std::mutex
        // isn't recursive.
        client = CreateHttpClient(host, supportsGzip, authBearerToken);
    }
    return client;
}

std::shared_ptr<HttpClient> HttpClientFactory::CreateHttpClient(const std::string& host, bool supportsGzip,
                                                                const std::string& authBearerToken) {
    auto client = std::make_shared<HttpClient>();
    client->BaseAddress = host.find("://") == std::string::npos ? "https://" + host : host;
    client->AcceptsGzip = supportsGzip;
    client->DefaultHeaders = {{"Cache-Control", "no-cache"}, {"Connection", "close"}};
    if (supportsGzip) {
        client->DefaultHeaders.push_back({"Accept-Encoding", std::string(kGzipEncoding)});
    }
    if (!authBearerToken.empty()) {
        // Sent exactly as given, so a scheme word such as "Bearer" must already be in the value.
        client->DefaultHeaders.push_back({"Authorization", authBearerToken});
    }
    return client;
}

void HttpClientFactory::Dispose() {
    std::scoped_lock lock(Lock());
    Pool().clear();
}

std::size_t HttpClientFactory::Count() {
    std::scoped_lock lock(Lock());
    return Pool().size();
}

} // namespace Axle
