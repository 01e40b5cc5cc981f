// Promotion pictures: fetched once into the data folder, kept under a path derived from their address.
#include "Engine/Base/Files.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/Application.h"
#include "Plugins/WexelPromo/PromotionRequestCache.h"
#include "Plugins/WexelPromo/WexelPromo.h"
#include "Plugins/WexelPromo/WexelPromoExtensions.h"

#include <algorithm>

namespace Axle {

namespace {

/// The part after the scheme, or nothing for a scheme that is not fetched. The in-process server's "local://"
/// addresses stand for http ones.
std::optional<std::string_view> Remainder(std::string_view url) {
    // The match is case-sensitive, and the scheme is cut off, so the http and https forms of one
    // address lead to the same stored file.
    for (const std::string_view scheme : {"http://", "https://", "local://"}) {
        if (url.starts_with(scheme)) {
            return url.substr(scheme.size());
        }
    }
    return std::nullopt;
}

// The remainder is appended to the data folder, and the path operator discards its left side when
// the right one is absolute, while ".." parts would climb out of it. Parts are compared whole:
// "host/../x" is refused, "host/a..b" is accepted.
bool IsSafeRelative(std::string_view remainder) {
    if (remainder.empty() || remainder.front() == '/' || remainder.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path relative(remainder);
    if (relative.is_absolute()) {
        return false;
    }
    return std::ranges::none_of(relative, [](const std::filesystem::path& part) { return part == ".."; });
}

} // namespace

std::filesystem::path WexelPromoExtensions::GetDirectoryForUrl(const std::string& url) {
    const std::optional<std::string_view> remainder = Remainder(url);
    if (!remainder || !IsSafeRelative(*remainder)) {
        return {};
    }
    return Application::DataFolder() / *remainder;
}

std::filesystem::path WexelPromoExtensions::GetFullPathForUrl(const std::string& url) {
    const std::filesystem::path directory = GetDirectoryForUrl(url);
    return directory.empty() ? directory : directory / "asset";
}

std::optional<Bytes> WexelPromoExtensions::PromotionExtensions::GetAssetBytes(const Promotion& promotion) {
    const std::filesystem::path path = GetFullPathForUrl(promotion.assetUrl);
    if (path.empty() || !Files::Exists(path)) {
        return std::nullopt;
    }
    return Files::ReadBytes(path);
}

// An unusable address or a picture already on disk calls done before this method returns;
// otherwise done runs when the reply arrives.
void WexelCrossPromoExtension::RequestDispatchCache::StartImageRequest(const std::string& url,
                                                                       std::function<void(bool)> done) {
    Log(std::string("<color=cyan>[WexelPromo | AssetRequest]</color>  Starting request for ") + url);
    const std::filesystem::path path = WexelPromoExtensions::GetFullPathForUrl(url);
    if (path.empty()) {
        LogError("<color=cyan>[WexelPromo | AssetRequest]</color>  Error with xpromo asset download.  www error or "
                 "bytes null");
        done(false);
        return;
    }
    if (Files::Exists(path)) {
        Log(std::string("<color=cyan>[WexelPromo | AssetRequest]</color>  Completed request for ") + url);
        done(true);
        return;
    }
    Net::Request request;
    // Only the address sent is escaped. The path comes from the raw one, which is also what
    // GetAssetBytes looks up.
    request.url = WexelPromo::EscapeUri(url);
    Net::Send(std::move(request), [this, url, path, done = std::move(done)](const Net::Reply& reply) {
        // Files::Write yields an error code, true on failure. It comes last so that a failed or
        // empty reply writes no file, which the existence test above would later take for a
        // finished download.
        if (!reply.IsSuccess() || reply.body.empty() || Files::Write(path, reply.body)) {
            LogError("<color=cyan>[WexelPromo | AssetRequest]</color>  Error with xpromo asset download.  www error or "
                     "bytes null");
            done(false);
            return;
        }
        Log(std::string("<color=cyan>[WexelPromo | AssetRequest]</color>  Completed request for ") + url);
        done(true);
    });
}

} // namespace Axle
