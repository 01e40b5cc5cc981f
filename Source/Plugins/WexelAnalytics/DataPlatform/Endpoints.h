#pragma once

#include <string>

namespace Axle {

/// A server path with the base address it belongs to. Its text is the two joined as they stand: no separator is
/// added or removed.
template <class Kind>
struct Endpoint {
    /// With the request processors' default host of this moment.
    Endpoint(std::string url);
    Endpoint(std::string host, std::string url) : m_url(std::move(url)), m_host(std::move(host)) {}

    std::string ToString() const { return m_host + m_url; }

    /// The path, starting with "/".
    std::string m_url;
    std::string m_host;
};

struct GetKind;
struct PostKind;
using GetEndpoint = Endpoint<GetKind>;
using PostEndpoint = Endpoint<PostKind>;

/// The data platform's paths, made on first use with the default host of that moment.
struct SelvrumDataPlatformEndPoints {
    PostEndpoint k_keepAlive;
    PostEndpoint k_validate;
    PostEndpoint k_postEvents;
    GetEndpoint k_getSchema;

    static const SelvrumDataPlatformEndPoints& Get();
};

} // namespace Axle
