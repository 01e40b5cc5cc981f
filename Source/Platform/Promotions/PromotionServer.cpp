/*
 * Answers promotion requests inside the process and tells the client where to send them and with
 * which credentials. Each request enters through Answer, which logs its path, checks the
 * credentials, cuts off the common prefix and hands the rest to the matching endpoint. The only
 * changing state is a map of impression counts kept through ServiceLog: Pick reads it to choose a
 * promotion and Count raises it. The promotions are a constant table from which replies, app list
 * and pictures are built.
 */
#include "Platform/Promotions/PromotionServer.h"

#include "Engine/Base/Base64.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Net/Routes.h"
#include "Engine/Render/Image.h"
#include "Platform/Promotions/PromotionPictures.h"
#include "Platform/ServiceLog.h"

#include <fmt/format.h>

#include <array>

namespace Axle::PromotionServer {

namespace {

const Setting k_url{"promo.url", std::string(), "Base address of the promotion server; empty for the in-process one"};
const Setting k_user{"promo.user", std::string("user"), "User name of the promotion server's authorisation"};
const Setting k_password{
    "promo.password", std::string(),
    "Password of the promotion server's authorisation; a server that promo.url names gets this one "
    "alone, and without it nothing is sent there",
    Secrecy::Hidden};
const Setting k_localPassword{"promo.localPassword", std::string("localPromoServerPass2026"),
                              "Password that the in-process promotion server asks for", Secrecy::Hidden};

constexpr std::string_view k_service = "promo";
// Starts and ends with a slash: Answer cuts exactly this many characters off the path and expects
// a bare endpoint name to remain, as "/promotion/v1/appIds" leaves "appIds".
constexpr std::string_view k_prefix = "/promotion/v1/";

struct OwnPromotion {
    std::string_view id;
    std::string_view name;
    std::string_view kind;
    std::string_view description;
    std::string_view buttonText;
    PosterColours poster;
    float phase;
};

/// The two promotions of our own; each picture is a small poster drawn on request: a warm evening hill climb and a
/// cool blue rally. A click through the rally is the cross-promotion that wins a truck in the game.
const std::array<OwnPromotion, 2> k_promotions{{
    {"axle-hill-climb",
     "Hill Climb Weekend",
     "StaticImage",
     "Another of our games",
     "Play",
     {Colour(0.98f, 0.55f, 0.22f, 1.0f), Colour(1.0f, 0.83f, 0.52f, 1.0f), Colour(0.55f, 0.30f, 0.22f, 1.0f),
      Colour(0.36f, 0.55f, 0.20f, 1.0f), Colour(0.16f, 0.45f, 0.86f, 1.0f)},
     0.0f},
    {"axle-rally-cup",
     "Rally Cup",
     "StaticImage",
     "Play Rally Cup and the Open Classic is yours",
     "Get it",
     {Colour(0.16f, 0.46f, 0.90f, 1.0f), Colour(0.66f, 0.86f, 1.0f, 1.0f), Colour(0.30f, 0.52f, 0.62f, 1.0f),
      Colour(0.78f, 0.62f, 0.36f, 1.0f), Colour(0.91f, 0.29f, 0.24f, 1.0f)},
     2.1f},
}};

// Checks the header against this server's own password rather than Password(), which may be the
// one meant for a server named by promo.url. Leading spaces are dropped, then the whole rest must
// equal "Basic " and the Base64 form of "user:password", so an empty header is refused.
bool Authorised(const Net::Request& request) {
    const std::string expected = Base64::Encode(AsBytes(User() + ":" + k_localPassword()));
    std::string_view given = request.HeaderValue("Authorization");
    while (!given.empty() && given.front() == ' ') {
        given.remove_prefix(1);
    }
    return given == "Basic " + expected;
}

// Finds the first pair with this key and returns its text unchanged, or an empty string when there
// is none. For "/x?userId=a&promoId=b" and "promoId", the first turn cuts off "userId=a&" and the
// second returns "b".
std::string QueryValue(const std::string& target, std::string_view key) {
    const std::size_t query = target.find('?');
    if (query == std::string::npos) {
        return {};
    }
    std::string_view rest = std::string_view(target).substr(query + 1);
    while (!rest.empty()) {
        const std::string_view pair = rest.substr(0, rest.find('&'));
        // The extra one skips the '&'; the last pair has none, so the minimum keeps the cut within
        // the remaining text.
        rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
        if (pair.substr(0, pair.find('=')) == key && pair.find('=') != std::string_view::npos) {
            return std::string(pair.substr(pair.find('=') + 1));
        }
    }
    return {};
}

Value CountsOf() {
    return ServiceLog::ReadState(k_service).value_or(Value(ValueMap{}));
}

/// Impressions the player has been counted for, by promotion.
std::int32_t Impressions(const Value& counts, const std::string& user, std::string_view promotion) {
    // Must be built exactly as Count builds it, e.g. "p1/axle-rally-cup"; a missing or non-integer
    // entry counts as zero.
    const std::string key = user + "/" + std::string(promotion);
    const Value* found = counts.IsMap() ? counts.AsMap().Find(key) : nullptr;
    return found && found->IsInteger() ? found->AsInt() : 0;
}

// Reads all counts, raises one and writes the whole map back, so the counts of other players and
// promotions are carried over. A saved value that is no map is replaced by a fresh one.
void Count(const std::string& user, const std::string& promotion) {
    Value counts = CountsOf();
    ValueMap map = counts.IsMap() ? counts.AsMap() : ValueMap{};
    map[user + "/" + promotion] = Value(Impressions(counts, user, promotion) + 1);
    ServiceLog::WriteState(k_service, Value(std::move(map)));
}

// Chooses by saved counts, with a tie going to the first entry. A new player who asks with
// incrementImpressions gets axle-hill-climb at 0 against 0, then axle-rally-cup at 0 against 1,
// then axle-hill-climb again at 1 against 1.
Net::Reply Pick(const Net::Request& request, const std::string& base) {
    const std::optional<Value> query = Json::TryParse(AsText(request.body));
    if (!query || !query->IsMap() || !(*query)["userId"].IsText()) {
        return Net::Reply::WithStatus(400, "a JSON query with a userId");
    }
    const std::string user = (*query)["userId"].AsText();
    const Value counts = CountsOf();
    // The one the player has seen least, so that both come round.
    const OwnPromotion& pick =
        Impressions(counts, user, k_promotions[1].id) < Impressions(counts, user, k_promotions[0].id) ? k_promotions[1]
                                                                                                      : k_promotions[0];
    // The kind is checked before AsBool, so a missing field or one of another type means no
    // increment.
    const bool increment =
        (*query)["incrementImpressions"].GetKind() == Value::Kind::Bool && (*query)["incrementImpressions"].AsBool();
    if (increment) {
        Count(user, std::string(pick.id));
    }
    // Read again after Count, so the reply includes an impression counted just now: 1 for a new
    // player who asked for the increment, otherwise 0.
    const std::int32_t seen = Impressions(CountsOf(), user, pick.id);
    const ValueMap promotion{
        {"id", Value(pick.id)},
        {"name", Value(pick.name)},
        {"description", Value(pick.description)},
        {"timeCreated", Value(std::int64_t{1798416000})},
        {"assetUrl", Value(base + std::string(k_prefix) + "assets/" + std::string(pick.id) + ".png")},
        {"appId", Value("com.axlebreak." + std::string(pick.id))},
        {"androidStoreUrl", Value("https://play.example/" + std::string(pick.id))},
        {"displayButton", Value(true)},
        {"buttonText", Value(pick.buttonText)},
        {"maxImpressions", Value(std::int32_t{10})},
        {"minimumImpressionSeconds", Value(std::int32_t{2})},
        {"promotionBehaviour", Value(pick.kind)},
        {"promotionType", Value("Game")}};
    return Net::Reply::WithJson(Json::Write(Value(ValueMap{{"promotion", Value(promotion)},
                                                           {"hasSeenBefore", Value(seen > 0)},
                                                           {"impressions", Value(seen)},
                                                           {"lastSeen", Value(std::int64_t{0})},
                                                           {"useAppsFlyerAttributionTracking", Value(false)}})));
}

// Only a table id followed by ".png" matches, so the name is never used as a file path. The poster
// is drawn and encoded anew for each request.
Net::Reply Picture(std::string_view name) {
    for (const OwnPromotion& promotion : k_promotions) {
        if (name == std::string(promotion.id) + ".png") {
            const Image image = DrawPoster(promotion.poster, promotion.phase);
            Net::Reply reply = Net::Reply::WithStatus(200, {}, "image/png");
            reply.body = EncodePng(image);
            return reply;
        }
    }
    return Net::Reply::WithStatus(404, "no such picture");
}

Net::Reply Answer(const Net::Request& request) {
    const std::string target = request.Target();
    const std::string path = target.substr(0, target.find('?'));
    // Logged before the credentials are checked, so refused requests appear too; the path is
    // logged without its query, which can carry the user id.
    ServiceLog::Append(k_service, "request", {{"path", Value(path)}});
    // Pictures are public, as a content server's files are: the game fetches them without credentials.
    const bool picture = path.starts_with(std::string(k_prefix) + "assets/") && request.method == Net::Method::Get;
    if (!picture && !Authorised(request)) {
        return Net::Reply::WithStatus(401, "authorisation needed");
    }
    if (!path.starts_with(k_prefix)) {
        return Net::Reply::WithStatus(404, "no such endpoint");
    }
    const std::string endpoint = path.substr(k_prefix.size());
    // Picture addresses name the server as the client reached it: its Host over HTTP, else the in-process address.
    const std::string_view host = request.HeaderValue("Host");
    const std::string base =
        host.empty() ? request.url.substr(0, request.url.size() - target.size()) : "http://" + std::string(host);
    if (endpoint == "getPromotions" && request.method == Net::Method::Post) {
        return Pick(request, base);
    }
    if (endpoint == "promoImpression" || endpoint == "promoClickAndImpression") {
        Count(QueryValue(target, "userId"), QueryValue(target, "promoId"));
        return Net::Reply::WithStatus(200, "ok");
    }
    // Leaves the counts alone, so a click by itself does not influence which promotion Pick
    // chooses next.
    if (endpoint == "promoClicked") {
        return Net::Reply::WithStatus(200, "ok");
    }
    if (endpoint == "appIds") {
        ValueList apps;
        for (const OwnPromotion& promotion : k_promotions) {
            apps.push_back(Value(ValueMap{{"name", Value(promotion.name)},
                                          {"androidBundleId", Value("com.axlebreak." + std::string(promotion.id))},
                                          {"iosUrlScheme", Value(std::string(promotion.id) + "://")}}));
        }
        return Net::Reply::WithJson(Json::Write(Value(std::move(apps))));
    }
    if (endpoint.starts_with("assets/")) {
        return Picture(std::string_view(endpoint).substr(7));
    }
    return Net::Reply::WithStatus(404, "no such endpoint");
}

const Net::Route k_route{std::string(k_service), &Answer};

} // namespace

std::string Address() {
    std::string address = Net::ServiceAddress(k_service, k_url());
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

std::string User() {
    return k_user();
}

// A named server gets promo.password even when that is empty, so the local password never goes to
// it. With both settings empty the result is the password that Authorised expects.
std::string Password() {
    if (!k_password().empty() || !k_url().empty()) {
        return k_password();
    }
    return k_localPassword();
}

} // namespace Axle::PromotionServer
