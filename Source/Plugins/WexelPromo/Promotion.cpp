/*
 * Turns a reply held as a Value map into Promotion and GetPromotionResponse and back, with the
 * same keys in both directions. The Read helpers fill a field only when its key is present with a
 * fitting type, so whatever is unusable leaves the default in place. Behaviour and type stay as
 * text in the struct and become enums on each call of promoBehaviour or promoType. The calls that
 * report views and clicks hand the promotion's id to the WexelPromo singleton.
 */
#include "Plugins/WexelPromo/Promotion.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelPromo/WexelPromo.h"

#include <charconv>
#include <limits>

namespace Axle {

namespace {

void Read(const ValueMap& map, std::string_view key, std::string& into) {
    if (const Value* value = map.Find(key); value && value->IsText()) {
        into = value->AsText();
    }
}

void Read(const ValueMap& map, std::string_view key, bool& into) {
    if (const Value* value = map.Find(key); value && value->GetKind() == Value::Kind::Bool) {
        into = value->AsBool();
    }
}

// The text and bool overloads are exact non-template matches and win over this one, which
// therefore serves the 32-bit and 64-bit number fields.
template <class Integer>
void Read(const ValueMap& map, std::string_view key, Integer& into) {
    if (const Value* value = map.Find(key); value && value->IsInteger()) {
        const std::int64_t whole = value->AsLong();
        // A number outside the field's range is dropped, not wrapped: 2147483648 read into a
        // 32-bit field leaves the default, where a bare cast would give -2147483648.
        if (whole >= std::numeric_limits<Integer>::min() && whole <= std::numeric_limits<Integer>::max()) {
            into = static_cast<Integer>(whole);
        }
    }
}

/// The member named exactly, or the member of that decimal value; Unknown with a log line otherwise.
template <class E>
E Parsed(const std::string& text, std::string_view complaint) {
    if (const std::optional<E> named = ParseEnum<E>(text)) {
        return *named;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed, so "2" gives Video as a PromotionAsset while "2x" and " 2"
    // do not pass. The trip through EnumName and ParseEnum then refuses numbers that belong to no
    // member.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty() &&
        ParseEnum<E>(EnumName(static_cast<E>(number)))) {
        return static_cast<E>(number);
    }
    Console::Log(std::string(complaint) + text);
    return E::Unknown;
}

// May be null, so callers test the result before using it.
WexelPromo* Client() {
    return WexelSingleton<WexelPromo>::Get().Get();
}

} // namespace

WexelPromoTypes::PromotionAsset Promotion::promoBehaviour() const {
    return Parsed<WexelPromoTypes::PromotionAsset>(promotionBehaviour, "Unknown promotion asset type ");
}

WexelPromoTypes::PromotionType Promotion::promoType() const {
    return Parsed<WexelPromoTypes::PromotionType>(promotionType, "Unknown promotion type type ");
}

std::string Promotion::GetStoreUrl() const {
    // The editor has no store of its own and takes the Apple address.
    if (WexelCore::IsDeviceIOS() || WexelCore::IsDeviceEditor()) {
        return appleStoreUrl;
    }
    if (WexelCore::IsDeviceAndroid()) {
        // Amazon is asked only within the Android branch, so a device has to report both to get
        // the Amazon address.
        return WexelCore::IsDeviceAmazon() ? amazonStoreUrl : androidStoreUrl;
    }
    // On other devices the result is empty, which callers have to take as no store page.
    return {};
}

// Without a client the completion is dropped uncalled, here and in the two methods below, so its
// arrival must not be the only thing a caller waits for.
void Promotion::Viewed(std::function<void(bool)> completion) const {
    if (WexelPromo* client = Client()) {
        client->PromotionViewed(id, std::move(completion));
    }
}

void Promotion::Clicked(std::function<void(bool)> completion) const {
    if (WexelPromo* client = Client()) {
        client->PromotionClicked(id, std::move(completion));
    }
}

void Promotion::ViewedAndClicked(std::function<void(bool)> completion) const {
    if (WexelPromo* client = Client()) {
        client->PromotionViewedAndClicked(id, std::move(completion));
    }
}

// A value that is no map yields a default Promotion rather than an error, so callers recognise a
// useless reply by its empty fields.
Promotion Promotion::FromValue(const Value& value) {
    Promotion promotion;
    if (!value.IsMap()) {
        return promotion;
    }
    const ValueMap& map = value.AsMap();
    Read(map, "id", promotion.id);
    Read(map, "name", promotion.name);
    Read(map, "description", promotion.description);
    Read(map, "timeCreated", promotion.timeCreated);
    Read(map, "assetUrl", promotion.assetUrl);
    Read(map, "appId", promotion.appId);
    Read(map, "appsFlyerIosAppId", promotion.appsFlyerIosAppId);
    Read(map, "appleStoreUrl", promotion.appleStoreUrl);
    Read(map, "androidStoreUrl", promotion.androidStoreUrl);
    Read(map, "amazonStoreUrl", promotion.amazonStoreUrl);
    Read(map, "displayButton", promotion.displayButton);
    Read(map, "buttonText", promotion.buttonText);
    Read(map, "maxImpressions", promotion.maxImpressions);
    Read(map, "minimumImpressionSeconds", promotion.minimumImpressionSeconds);
    // This and promotionType are kept as received, so a name the enums do not know still survives
    // a trip through ToValue.
    Read(map, "promotionBehaviour", promotion.promotionBehaviour);
    Read(map, "promotionType", promotion.promotionType);
    return promotion;
}

// Writes every field, defaults included. A key changed here has to change in FromValue too, or the
// field silently falls back to its default on reading.
Value Promotion::ToValue() const {
    return Value(ValueMap{{"id", Value(id)},
                          {"name", Value(name)},
                          {"description", Value(description)},
                          {"timeCreated", Value(timeCreated)},
                          {"assetUrl", Value(assetUrl)},
                          {"appId", Value(appId)},
                          {"appsFlyerIosAppId", Value(appsFlyerIosAppId)},
                          {"appleStoreUrl", Value(appleStoreUrl)},
                          {"androidStoreUrl", Value(androidStoreUrl)},
                          {"amazonStoreUrl", Value(amazonStoreUrl)},
                          {"displayButton", Value(displayButton)},
                          {"buttonText", Value(buttonText)},
                          {"maxImpressions", Value(maxImpressions)},
                          {"minimumImpressionSeconds", Value(minimumImpressionSeconds)},
                          {"promotionBehaviour", Value(promotionBehaviour)},
                          {"promotionType", Value(promotionType)}});
}

GetPromotionResponse GetPromotionResponse::FromValue(const Value& value) {
    GetPromotionResponse response;
    if (!value.IsMap()) {
        return response;
    }
    const ValueMap& map = value.AsMap();
    // Without this key the response carries a default Promotion, the same as when the key holds
    // something other than a map.
    if (const Value* promotion = map.Find("promotion")) {
        response.promotion = Promotion::FromValue(*promotion);
    }
    Read(map, "hasSeenBefore", response.hasSeenBefore);
    Read(map, "impressions", response.impressions);
    Read(map, "lastSeen", response.lastSeen);
    Read(map, "useAppsFlyerAttributionTracking", response.useAppsFlyerAttributionTracking);
    return response;
}

Value GetPromotionResponse::ToValue() const {
    return Value(ValueMap{{"promotion", promotion.ToValue()},
                          {"hasSeenBefore", Value(hasSeenBefore)},
                          {"impressions", Value(impressions)},
                          {"lastSeen", Value(lastSeen)},
                          {"useAppsFlyerAttributionTracking", Value(useAppsFlyerAttributionTracking)}});
}

} // namespace Axle
