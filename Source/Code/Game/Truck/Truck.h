#pragma once

#include "Code/Game/Truck/ITruckController.h"
#include "Code/Game/Truck/Upgrades/UpgradeComponent.h"
#include "Engine/Base/Ref.h"

#include <array>
#include <memory>
#include <string>

namespace Axle {

class DealerItem;
class SceneObject;
class Texture;

/// One truck as the game handles it outside the physics: its type, its four parts with the saved levels, the
/// prestige level it is shown or driven at, and the vehicle that drives it in the race. The player's truck, the
/// ghost's, the garage's and the prestige check's are all Trucks. Truck.cpp holds the parts and prestige,
/// TruckVehicle.cpp the vehicle.
class Truck {
public:
    using WheelStyle = Axle::WheelStyle;
    using WheelPosition = Axle::WheelPosition;
    using PlayerType = Axle::PlayerType;

    static constexpr std::string_view k_defaultTruckType = "Micro";
    static constexpr std::string_view k_gtVehicleTag = "PRESTIGE_GT";
    static constexpr std::string_view k_sxVehicleTag = "PRESTIGE_SX";
    /// What the top bar shows in place of the balance while IsAtMaxCurrency holds.
    static constexpr std::string_view k_maxCurrencyTextKey = "UPGRADES_MAX";
    static constexpr std::string_view k_lastLoadedPrestigeSuffix = "LastLoadedTruckPrestigeLevel";

    /// A negative prestige level means the type's saved one.
    explicit Truck(std::string truckType = std::string(k_defaultTruckType), int prestigeLevel = -1);
    Truck(const Truck&) = delete;
    Truck& operator=(const Truck&) = delete;
    ~Truck();

    /// Four new components at the selected prestige level, each with its saved level.
    void SetUpgradeComponents();
    UpgradeComponent& GetUpgradeComponent(UpgradePart part) const;
    UpgradeComponent& EngineUpgrade() const { return GetUpgradeComponent(UpgradePart::Engine); }
    UpgradeComponent& TyresUpgrade() const { return GetUpgradeComponent(UpgradePart::Tyres); }
    UpgradeComponent& SuspensionUpgrade() const { return GetUpgradeComponent(UpgradePart::Suspension); }
    UpgradeComponent& TiltUpgrade() const { return GetUpgradeComponent(UpgradePart::Tilt); }
    const std::array<std::shared_ptr<UpgradeComponent>, 4>& UpgradeComponents() const { return m_upgrades; }

    /// The balance of the part's coins covers the next level (capped at the last).
    bool CanAffordUpgrade(UpgradePart part) const;
    bool CanAffordAnUpgrade() const;
    bool HasTruckBeenUpgraded() const;
    /// Whether any part of the type has a saved level above 1.
    static bool HasBeenUpgraded(const std::string& truckType);

    const std::string& TruckType() const { return m_truckType; }
    std::string CurrencyName() const;
    const std::shared_ptr<Texture>& CoinTexture() const { return m_coinIconTexture; }
    /// The dealer's item of the type; null without a dealer or item.
    const Axle::DealerItem* DealerItem() const;
    bool IsUnlocked() const;
    int SelectedPrestigeLevel() const { return m_selectedPrestigeLevel; }
    /// Does not rebuild the components.
    void SetSelectedPrestigeLevel(int level) { m_selectedPrestigeLevel = level; }
    int LastLoadedPrestigeLevel() const;
    void SetLastLoadedPrestigeLevel(int level) const;

    // Prestige.

    /// Prestiges the type and puts the four parts back to level 1; the selected level stays.
    bool Prestige();
    bool IsCurrentPrestigeLevel() const;
    /// Coins add nothing: the truck is shown at an earlier prestige level, or is ready to prestige.
    bool IsAtMaxCurrency() const;
    /// "" for 0 or below, the GT text for 1, the SX text and n - 1 above.
    static std::string GetTruckTag(int prestigeLevel);

    // The vehicle (TruckVehicle.cpp).

    /// Creates, keeps or replaces the vehicle from the template type + "Truck", rebuilds the parts and applies them.
    void LoadController(const std::string& truckType, bool isPlayer);
    /// Puts the upgrade rows of the current levels onto the vehicle's base tuning.
    void ApplyUpgrades();
    void ApplyLatestABTestData();
    /// Paints the body in the prestige row's colour, else the dealer's, else the template's own.
    void LoadCustomisation(const std::string& truckType, int prestigeLevel);
    void DestroyController();
    void RestPosition();
    /// The vehicle's controller; null without a vehicle.
    ITruckController* TruckController() const;
    void SetTruckController(Ref<SceneObject> vehicle);
    ITruckCustomisation* TruckCustomisation();
    /// Metres; 0 without a vehicle.
    float CourseDistance() const;

private:
    static constexpr Vec3 k_playerStart{-5.0f, 0.0f, -3.9f};
    static constexpr Vec3 k_opponentStart{-5.0f, 0.0f, 3.9f};

    void PlaceVehicle(bool isPlayer);

    std::string m_truckType;
    /// Made anew each time the controller loads; the garage's slots and the upgrade question hold them weakly.
    std::array<std::shared_ptr<UpgradeComponent>, 4> m_upgrades;
    Ref<SceneObject> m_controller;
    ITruckCustomisation* m_customisation = nullptr;
    Ref<SceneObject> m_customisationOwner;
    std::shared_ptr<Texture> m_coinIconTexture;
    int m_selectedPrestigeLevel = 0;
};

} // namespace Axle
