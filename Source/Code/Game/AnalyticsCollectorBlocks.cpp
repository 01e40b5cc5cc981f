// The payload blocks that one event each adds after the basic block: gifts, prestige, unlocks, records, spends,
// upsells, adverts and the first spend after a purchase, and the few that no event sends.
#include "Code/Game/AnalyticsCollector.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/NumberText.h"

namespace Axle {

namespace {
// Reads a stored integer stat as text. A missing counter, or one saved with another type, gives
// "0", so the blocks below still send a number.
std::string Counter(const std::string& key) {
    return std::to_string(AnalyticsCollector::GetIntStat(key, 0));
}
} // namespace

// The total is read from the stored counter and not raised here, so a gift is included only if it
// was counted before this block is built. Both quantities are sent as given, zero included.
AnalyticsCollector::Payload& AnalyticsCollector::AddGiftPayload(Payload& payload, int normalCurrencyQuantity,
                                                                const std::string& currencyVehicle,
                                                                int premiumCurrencyQuanity) {
    AddStringPayload(payload, "TotalGiftsCollected", Counter("GiftCollected"));
    AddStringPayload(payload, "CurrencyGift", std::to_string(normalCurrencyQuantity));
    AddStringPayload(payload, "CurrencyVehicle", currencyVehicle);
    return AddStringPayload(payload, "PremiumGift", std::to_string(premiumCurrencyQuanity));
}

// Sends the stored count of prestiges next to the number passed in for this truck. Nothing here
// raises either, so the caller updates the count first if it should include this prestige.
AnalyticsCollector::Payload& AnalyticsCollector::AddPrestigePayload(Payload& payload, const std::string& truckType,
                                                                    int prestigeNumber) {
    AddStringPayload(payload, "TotalNumberPrestiges", Counter("TotalNumberPrestiges"));
    AddStringPayload(payload, "CarType", truckType);
    AddStringPayload(payload, "PrestigeNumber", std::to_string(prestigeNumber));
    // The stat key has to match the one OnCurrencyBalanceChanged writes: a type "Van" reads
    // "SoftCurrencyEarntVanCoins", which grows when the currency "VanCoins" is earned. Spending
    // does not lower it, so this is the total earned and not the balance.
    return AddStringPayload(payload, "CurrencyCollected", Counter("SoftCurrencyEarnt" + truckType + "Coins"));
}

AnalyticsCollector::Payload& AnalyticsCollector::AddUnlockPayload(Payload& payload, const std::string& name,
                                                                  bool purchase) {
    AddStringPayload(payload, "Name", name);
    return AddStringPayload(payload, "Acquired", purchase ? "Purchased" : "Unlocked");
}

// Time and distance records send the same two keys, with "None" for the kind that was not set. The
// two blocks cannot be combined on one payload, because the second would add nothing.
AnalyticsCollector::Payload& AnalyticsCollector::AddTimeRecordPayload(Payload& payload, float time) {
    // "F0" leaves no decimals, so 83.4 seconds becomes "83".
    AddStringPayload(payload, "TimeRecord", ToText(time, "F0"));
    return AddStringPayload(payload, "DistanceRecord", "None");
}

AnalyticsCollector::Payload& AnalyticsCollector::AddDistanceRecordPayload(Payload& payload, float distance) {
    AddStringPayload(payload, "TimeRecord", "None");
    return AddStringPayload(payload, "DistanceRecord", ToText(distance, "F0"));
}

// Both amounts come from the caller and are sent side by side without being compared or adjusted.
AnalyticsCollector::Payload& AnalyticsCollector::AddCurrencySpentPayLoad(Payload& payload, const std::string& itemType,
                                                                         const std::string& item, int totalPremiumCost,
                                                                         int premiumSpent) {
    AddStringPayload(payload, "ItemType", itemType);
    AddStringPayload(payload, "Item", item);
    AddStringPayload(payload, "TotalCost", std::to_string(totalPremiumCost));
    return AddStringPayload(payload, "HowMuchPremium", std::to_string(premiumSpent));
}

AnalyticsCollector::Payload& AnalyticsCollector::AddUpsellPayload(Payload& payload, bool isPurchased) {
    AddStringPayload(payload, "Purchased", isPurchased ? "TRUE" : "FALSE");
    // Read at the moment the block is built, so a view counts only if StarterUpsellViews was
    // raised before.
    return AddStringPayload(payload, "NumberOfTimesViewed", Counter("StarterUpsellViews"));
}

AnalyticsCollector::Payload& AnalyticsCollector::AddAdCalledPayload(Payload& payload, bool isWatchToEarn,
                                                                    float secondsTaken, int eventsPlayedThisSession,
                                                                    const std::string& zone) {
    AddStringPayload(payload, "AdType", isWatchToEarn ? "W2E" : "Regular");
    AddStringPayload(payload, "SessionEvents", std::to_string(eventsPlayedThisSession));
    AddStringPayload(payload, "TimeInAd", FloatText(secondsTaken));
    return AddStringPayload(payload, "Zone", zone);
}

AnalyticsCollector::Payload& AnalyticsCollector::AddFirstSpendAfterPurchasePayload(Payload& payload,
                                                                                   const std::string& productId,
                                                                                   const std::string& itemName) {
    // Sends a short list code such as "H2" where the premium list holds the product, and the
    // identifier itself where it does not, so a reader of the event has to accept both forms.
    AddStringPayload(payload, "Product", GetProductSoftHardCode(productId));
    return AddStringPayload(payload, "ItemName", itemName);
}

AnalyticsCollector::Payload& AnalyticsCollector::AddUpgradePayload(Payload& payload, const std::string& truckType,
                                                                   UpgradePart part, int nLevel) {
    AddStringPayload(payload, "TruckType", truckType);
    // The part goes out by its enumerator name, so renaming an enumerator changes the reported
    // value.
    AddStringPayload(payload, "Part", EnumName(part));
    return AddStringPayload(payload, "Level", std::to_string(nLevel));
}

AnalyticsCollector::Payload& AnalyticsCollector::AddMultiplayerServiceChosen(Payload& payload,
                                                                             const std::string& service) {
    return AddStringPayload(payload, "MultiplayerService", service);
}

AnalyticsCollector::Payload& AnalyticsCollector::AddAvatarChosen(Payload& payload, const std::string& avatar) {
    return AddStringPayload(payload, "AvatarChosen", avatar);
}

} // namespace Axle
