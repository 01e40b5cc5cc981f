#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Axle {

/// Where the stages, the leaderboards, the ghosts, the replay store and the elite opponents meet the rest of the game:
/// the trucks for sale, the player, the wallet, the game object, analytics, the menus and the store. Each owner
/// installs its side here when it starts and clears it with null when it ends. Until one is installed its questions
/// get neutral answers (no truck is known, nothing is affordable, nothing opens), never invented ones.
namespace StageServices {

/// The trucks for sale.
class IDealer {
public:
    virtual ~IDealer() = default;
    /// Every truck's name, in garage order.
    virtual std::vector<std::string> TruckNames() const = 0;
    /// The truck's numeric id; nothing for a name the dealer does not know.
    virtual std::optional<std::int32_t> TruckId(const std::string& truckName) const = 0;
    /// The name of the truck with that id; nothing when none has it.
    virtual std::optional<std::string> TruckName(std::int32_t id) const = 0;
    /// Unlocked by buying or winning; asking may record a won truck.
    virtual bool IsTruckUnlocked(const std::string& truckName) const = 0;
    virtual void SetTruckPurchased(const std::string& truckName, bool purchased) = 0;
    /// The truck's name in the player's language.
    virtual std::string LocalisedTruckName(const std::string& truckName) const = 0;
    /// The highest prestige level of the truck; below 0 when it has none.
    virtual int MaxPrestigeLevel(const std::string& truckName) const = 0;
};

/// The player's state.
class IPlayer {
public:
    virtual ~IPlayer() = default;
    virtual std::string CurrentTruckType() const = 0;
    virtual int CurrentPrestigeLevel() const = 0;
    virtual bool HasVIPLeaderboardAccess() const = 0;
};

/// The game object, the level in play, analytics and achievements.
class IGame {
public:
    virtual ~IGame() = default;
    virtual void AddXPromoEvent(const std::string& eventName) = 0;
    virtual void RemoveXPromoEvent(const std::string& eventName) = 0;
    /// The localisation key of the built-in ghost's name at that index; empty when there is none.
    virtual std::string GhostNameKey(int ghostIndex) const = 0;
    /// The track version of the stage whose level is loaded; nothing while no level is.
    virtual std::optional<std::int32_t> LevelStageVersion() const = 0;
    /// Metres from the start to the level's end; nothing while no level is loaded.
    virtual std::optional<float> LevelDistance() const = 0;
    /// A stage unlocked: by buying it, or by its rules.
    virtual void ReportStageUnlock(const std::string& stageName, bool purchased) = 0;
    /// One more built-in ghost beaten.
    virtual void ReportGhostBeaten() = 0;
    /// A remote A/B value; the default until remote values are served.
    virtual std::int32_t GetABTestAttributeInt(const std::string& attribute, std::int32_t defaultValue) const = 0;
};

/// The two popups that the elite opponents open.
class IPopups {
public:
    virtual ~IPopups() = default;
    /// "NotenoughPopupPremium": the missing amounts, the confirm and cancel actions, the confirm button's text key.
    virtual void OpenNotEnoughPremium(const std::string& title, std::int32_t missingNormal, std::int32_t missingPremium,
                                      std::function<void()> onConfirm, std::function<void()> onCancel,
                                      const std::string& confirmTextKey) = 0;
    /// "ConfirmationPopup" with one button; the action runs when it is pressed and may be empty.
    virtual void OpenConfirmation(const std::string& title, const std::string& body,
                                  std::function<void()> onConfirm) = 0;
};

/// One product of the store's catalogue.
struct StoreProduct {
    std::string key;
    std::string productId;
    std::int32_t quantity = 0;
};

/// What hears the store's answers.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnStoreSetup() = 0;
    virtual void OnStoreSetupFailed(const std::string& reason) = 0;
    virtual void OnPurchaseStarted(const std::string& purchaseId) = 0;
    virtual void OnPurchaseSucceeded(const std::string& purchaseId, bool isSale) = 0;
    virtual void OnPurchaseFailed(const std::string& reason) = 0;
    virtual void OnPurchaseCancelled() = 0;
};

/// The in-app store.
class IStore {
public:
    virtual ~IStore() = default;
    virtual bool IsStoreSetup() const = 0;
    virtual void RequestProductList(bool force) = 0;
    /// The catalogue in the store's own order.
    virtual std::vector<StoreProduct> GetProductList() const = 0;
    /// The listener hears the set-up answers; null stops it.
    virtual void SetSetupListener(IStoreListener* listener) = 0;
    /// The listener hears the purchase answers; null stops it.
    virtual void SetPurchaseListener(IStoreListener* listener) = 0;
};

IDealer* Dealer();
void SetDealer(IDealer* dealer);
IPlayer* Player();
void SetPlayer(IPlayer* player);
IGame* Game();
void SetGame(IGame* game);
IPopups* Popups();
void SetPopups(IPopups* popups);
IStore* Store();
void SetStore(IStore* store);

// Neutral answers for callers that have no owner installed.

std::optional<std::int32_t> TruckId(const std::string& truckName);
std::optional<std::string> TruckName(std::int32_t id);
bool IsTruckUnlocked(const std::string& truckName);
std::string CurrentTruckType();
int CurrentPrestigeLevel();
bool CanAfford(const std::string& currency, std::int32_t quantity);
std::int32_t GetABTestAttributeInt(const std::string& attribute, std::int32_t defaultValue);
/// The localised name of the built-in ghost; empty when the game gives no key.
std::string GhostName(int ghostIndex);

} // namespace StageServices
} // namespace Axle
