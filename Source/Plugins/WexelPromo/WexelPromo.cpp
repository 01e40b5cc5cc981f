/*
 * Exchanges requests with the promotion server: it asks for a promotion, reports views and clicks,
 * fetches assets and lists app ids. Calls to the server build an authorised request and go through
 * SendToServer, which holds them back when no password is set. The reply handlers log a missing
 * answer, parse JSON where they expect it and then call the completion. Asset downloads take the
 * authorised route or a plain one, depending on whether the address lies on the server. The user
 * id is kept between calls and goes into both promotion requests and reports.
 */
#include "Plugins/WexelPromo/WexelPromo.h"

#include "Engine/Base/Base64.h"
#include "Engine/Base/Console.h"
#include "Engine/Base/Json.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/Register.h"
#include "Platform/Promotions/PromotionServer.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <cctype>

namespace Axle {

AXLE_REGISTER(WexelPromo, Component);

namespace {

// Empty until UserId() is first called or SetUserId() stores an id. The optional tells "not asked
// yet" from an id that is an empty string.
WorldLocal<std::optional<std::string>> g_userId{};

constexpr std::string_view k_getPromotions = "promotion/v1/getPromotions";
constexpr std::string_view k_impression = "promotion/v1/promoImpression";
constexpr std::string_view k_clicked = "promotion/v1/promoClicked";
constexpr std::string_view k_clickAndImpression = "promotion/v1/promoClickAndImpression";
constexpr std::string_view k_appIds = "promotion/v1/appIds";

// Puts the credentials on the request, so it may only be given addresses on the promotion server;
// DownloadAsset checks that before calling it.
Net::Request Authorised(Net::Method method, std::string url) {
    Net::Request request;
    request.method = method;
    request.url = std::move(url);
    const auto [name, value] = WexelPromo::BasicAuthHeader();
    request.headers.push_back({name, value});
    return request;
}

// Set by the first request held back, so that later ones do not repeat the error in the log.
WorldLocal<bool> g_toldNoPassword{false};

// Serves as a marker as well as a message: SendToServer writes it into the reply, and LogFailure
// compares against it to stay quiet about a cause already logged.
constexpr std::string_view k_noPassword = "no password for the promotion server";

/// Sends a request to the promotion server, or nothing at all when the settings give it no password: the request
/// then fails on a later frame, as any unanswered one does, and the log says why once.
Net::Transfer SendToServer(Net::Request request, Net::ReplyHandler onReply) {
    if (PromotionServer::Password().empty()) {
        if (!std::exchange(*g_toldNoPassword, true)) {
            Console::Error("WexelPromo: the setting \"promo.password\" is empty, so nothing is sent to the promotion "
                           "server at " +
                           PromotionServer::Address());
        }
        // The request is replaced whole, so the headers and body the caller built are not passed
        // on. Going through Net::Send still gives the caller a transfer and a later reply, as on
        // the normal route.
        request = Net::Request{};
        request.url = "unset:";
        return Net::Send(std::move(request), [onReply = std::move(onReply)](const Net::Reply& unsent) {
            // The reply arrives as const, so a copy carries the changed error text to the handler.
            Net::Reply reply = unsent;
            reply.error = std::string(k_noPassword);
            if (onReply) {
                onReply(reply);
            }
        });
    }
    return Net::Send(std::move(request), std::move(onReply));
}

// Looks only at whether an answer came; one that did arrive logs nothing here, whatever it
// contains.
void LogFailure(const Net::Reply& reply) {
    if (reply.outcome != Net::Outcome::Answered && reply.error != k_noPassword) {
        Console::Error("Request failed! Error: " + reply.error);
    }
}

/// The platform name the server knows; Amazon devices count as Android.
std::string PlatformName() {
    return WexelCore::IsDeviceIOS() ? "IPhonePlayer" : "Android";
}

} // namespace

// Asks WexelCore for the id only while none is kept, so requests go on naming the same player. The
// reference points at the kept value, and a later SetUserId changes what it shows; copy the string
// to hold on to an id.
const std::string& WexelPromo::UserId() {
    if (!*g_userId) {
        *g_userId = WexelCore::AdvertisingIdentifierWithFallback();
    }
    return **g_userId;
}

void WexelPromo::SetUserId(std::string userId) {
    *g_userId = std::move(userId);
}

Net::Transfer WexelPromo::DownloadAsset(const std::string& url, std::function<void(const Net::Reply&)> completion) {
    // The slash closes the host part. Without it, an address whose host merely begins with the
    // server's name and continues with more letters would match the prefix and be sent the
    // credentials.
    const std::string server = PromotionServer::Address() + "/";
    Net::Request request;
    request.url = EscapeUri(url);
    // The comparison is exact and made on the address before escaping. One that differs even in
    // letter case is fetched without credentials.
    if (url.starts_with(server)) {
        return SendToServer(Authorised(Net::Method::Get, EscapeUri(url)), std::move(completion));
    }
    return Net::Send(std::move(request), std::move(completion));
}

std::string WexelPromo::FormatEndpointUrl(const std::string& endpoint) {
    return fmt::format("{0}/{1}", PromotionServer::Address(), endpoint);
}

std::string WexelPromo::FormatQueryParametersString(const Parameters& parameters) {
    std::string query;
    for (const auto& [key, value] : parameters) {
        // A query that is still empty marks the first pair: the pairs a, 1 and b, 2 give "?a=1"
        // and then "?a=1&b=2".
        query += (query.empty() ? "?" : "&") + key + "=" + value;
    }
    return query;
}

// The user "a" with the password "b" gives "a:b", encoded as "YTpi". The blank before "Basic" is
// padding that HTTP allows in front of a header value.
std::pair<std::string, std::string> WexelPromo::BasicAuthHeader() {
    const std::string credentials = PromotionServer::User() + ":" + PromotionServer::Password();
    return {"Authorization", " Basic " + Base64::Encode(AsBytes(credentials))};
}

std::string WexelPromo::PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // beyond ASCII, hence the cast. Text is encoded byte by byte, so "é" in UTF-8 becomes
        // "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

std::string WexelPromo::EscapeUri(std::string_view address) {
    // The percent sign is in the list so that existing escapes survive: "a%20b c" becomes
    // "a%20b%20c". Without it the first escape would turn into "%2520".
    constexpr std::string_view k_allowed = "-._~:/?#[]@!$&'()*+,;=%";
    std::string escaped;
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // The ASCII test comes first because std::isalnum follows the C locale and could accept
        // higher bytes as letters.
        if ((byte < 0x80 && std::isalnum(byte)) || k_allowed.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

void WexelPromo::WPLog(std::string_view component, std::string_view message) const {
    if (m_enableDebugPrints) {
        WexelCore::Log(fmt::format("<color=cyan>[WexelPromo | {0}]</color> {1}", component, message));
    }
}

// The completion's flag says only that an answer came. It can be true with no response, when the
// body is empty, is not JSON or is not a JSON object, so callers have to check both.
void WexelPromo::GetPromotion(PromotionAsset kind, bool viewedAtOnce, PromotionCompletion completion) {
    Net::Request request = Authorised(Net::Method::Post, FormatEndpointUrl(std::string(k_getPromotions)));
    request.headers.push_back({"Content-Type", "application/json"});
    const ValueMap body{{"sourceTitle", Value(WexelCore::GetBundleIdentifier())},
                        {"userId", Value(UserId())},
                        {"incrementImpressions", Value(viewedAtOnce)},
                        {"promotionType", Value(std::string(EnumName(kind)))},
                        {"platform", Value(PlatformName())},
                        {"allowFallbackPromotion", Value(false)}};
    const std::string json = Json::Write(Value(body));
    request.body.assign(json.begin(), json.end());
    SendToServer(std::move(request), [completion = std::move(completion)](const Net::Reply& reply) {
        LogFailure(reply);
        const bool success = reply.outcome == Net::Outcome::Answered;
        std::optional<GetPromotionResponse> response;
        if (success && !reply.body.empty()) {
            if (const std::optional<Value> parsed = Json::TryParse(reply.Text()); parsed && parsed->IsMap()) {
                response = GetPromotionResponse::FromValue(*parsed);
            }
        }
        if (completion) {
            completion(success, std::move(response));
        }
    });
}

void WexelPromo::GetStaticImagePromotion(bool viewedAtOnce, PromotionCompletion completion) {
    GetPromotion(PromotionAsset::StaticImage, viewedAtOnce, std::move(completion));
}

void WexelPromo::GetVideoPromotion(bool viewedAtOnce, PromotionCompletion completion) {
    GetPromotion(PromotionAsset::Video, viewedAtOnce, std::move(completion));
}

void WexelPromo::GetVideoOrImagePromotion(bool viewedAtOnce, PromotionCompletion completion) {
    GetPromotion(PromotionAsset::VideoOrImage, viewedAtOnce, std::move(completion));
}

// The three reports differ only in their endpoint; PromotionInteraction builds the address and
// handles the reply for each.
void WexelPromo::PromotionViewed(const std::string& promotionId, std::function<void(bool)> completion) {
    PromotionInteraction(std::string(k_impression), promotionId, std::move(completion));
}

void WexelPromo::PromotionClicked(const std::string& promotionId, std::function<void(bool)> completion) {
    PromotionInteraction(std::string(k_clicked), promotionId, std::move(completion));
}

void WexelPromo::PromotionViewedAndClicked(const std::string& promotionId, std::function<void(bool)> completion) {
    PromotionInteraction(std::string(k_clickAndImpression), promotionId, std::move(completion));
}

// Sends the report as a GET with all its data in the query, so an id of "a&b" travels as
// "promoId=a%26b". The completion hears true when an answer came; the answer's contents are not
// read.
void WexelPromo::PromotionInteraction(const std::string& endpoint, const std::string& promotionId,
                                      std::function<void(bool)> completion) {
    // The id comes from the server: encoded, it cannot add parameters or change the path of the report.
    const std::string url =
        FormatEndpointUrl(endpoint) +
        FormatQueryParametersString({{"userId", UserId()}, {"promoId", PercentEncode(promotionId)}});
    SendToServer(Authorised(Net::Method::Get, url), [completion = std::move(completion)](const Net::Reply& reply) {
        LogFailure(reply);
        if (completion) {
            completion(reply.outcome == Net::Outcome::Answered);
        }
    });
}

// The completion gets an empty list when no answer came or the answer is not a JSON list, so it
// cannot tell these from a server without apps.
void WexelPromo::GetAppIds(std::function<void(std::vector<std::string>)> completion) {
    SendToServer(Authorised(Net::Method::Get, FormatEndpointUrl(std::string(k_appIds))),
                 [completion = std::move(completion)](const Net::Reply& reply) {
                     LogFailure(reply);
                     std::vector<std::string> ids;
                     const std::optional<Value> parsed =
                         reply.outcome == Net::Outcome::Answered ? Json::TryParse(reply.Text()) : std::nullopt;
                     if (parsed && parsed->IsList()) {
                         const bool android = WexelCore::IsDeviceAndroid();
                         for (const Value& app : parsed->AsList()) {
                             const Value* id =
                                 app.IsMap() ? app.AsMap().Find(android ? "androidBundleId" : "iosUrlScheme") : nullptr;
                             // An app without a usable text id still adds an empty string, so the
                             // positions match the server's list. Callers have to expect empty
                             // entries.
                             ids.push_back(id && id->IsText() ? id->AsText() : std::string());
                         }
                     }
                     if (completion) {
                         completion(std::move(ids));
                     }
                 });
}

} // namespace Axle
