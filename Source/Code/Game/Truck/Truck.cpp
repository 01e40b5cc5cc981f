/*
 * Keeps a truck's four upgrade components in step with its type and selected prestige level, and
 * answers what the truck can afford, whether it is unlocked and whether it can prestige. The
 * selected level belongs to this object, while the saved level is asked of UpgradeLibrary; several
 * answers depend on whether the two agree. The wallet, library and dealer are looked up on each
 * call, and when one is absent the answer is a plain "no" or null.
 */
#include "Code/Game/Truck/Truck.h"

#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/Truck/Upgrades/UpgradeLibrary.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Render/Texture.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({Truck::k_gtVehicleTag, Truck::k_sxVehicleTag, Truck::k_maxCurrencyTextKey});
} // namespace
} // namespace Axle

namespace Axle {

Truck::Truck(std::string truckType, int prestigeLevel) : m_truckType(std::move(truckType)) {
    // Only a negative level falls back to the saved one; 0 is a real level. This must be settled
    // before the components are built, because each of them is given it.
    m_selectedPrestigeLevel = prestigeLevel < 0 ? UpgradeLibrary::GetPrestigeLevel(m_truckType) : prestigeLevel;
    SetUpgradeComponents();
}

Truck::~Truck() = default;

// Replaces the shared pointers rather than updating the components, so a weak pointer to an old
// one expires once nobody else owns it. The part's enum value is its index in the array, and
// GetUpgradeComponent relies on the same mapping.
void Truck::SetUpgradeComponents() {
    for (UpgradePart part : k_upgradeParts) {
        m_upgrades.at(static_cast<std::size_t>(part)) =
            std::make_shared<UpgradeComponent>(m_truckType, m_truckType, part, m_selectedPrestigeLevel);
    }
}

UpgradeComponent& Truck::GetUpgradeComponent(UpgradePart part) const {
    return *m_upgrades.at(static_cast<std::size_t>(part));
}

bool Truck::CanAffordUpgrade(UpgradePart part) const {
    const IWallet* wallet = IWallet::Current();
    if (!wallet) {
        return false;
    }
    // The cost names its own currency, and that balance is the one compared. A balance equal to
    // the cost is enough.
    const CurrencyAmount cost = GetUpgradeComponent(part).CostForNextLevel();
    return wallet->GetBalance(cost.Name()) >= cost.Quantity();
}

bool Truck::CanAffordAnUpgrade() const {
    return std::ranges::any_of(k_upgradeParts, [&](UpgradePart part) { return CanAffordUpgrade(part); });
}

bool Truck::HasTruckBeenUpgraded() const {
    // Level 1 is the state before any upgrade, so it doesn't count.
    return std::ranges::any_of(m_upgrades, [](const auto& component) { return component->Level() > 1; });
}

bool Truck::HasBeenUpgraded(const std::string& truckType) {
    static constexpr std::array<UpgradePart, 4> k_order{UpgradePart::Engine, UpgradePart::Suspension, UpgradePart::Tilt,
                                                        UpgradePart::Tyres};
    return std::ranges::any_of(k_order,
                               [&](UpgradePart part) { return UpgradeComponent::IsUpgraded(truckType, part); });
}

std::string Truck::CurrencyName() const {
    return m_truckType + std::string(UpgradeLibrary::k_coinsSuffix);
}

const DealerItem* Truck::DealerItem() const {
    const Ref<Dealer> dealer = TruckServices::TheDealer();
    return dealer ? dealer->GetItem(m_truckType) : nullptr;
}

bool Truck::IsUnlocked() const {
    const Axle::DealerItem* item = DealerItem();
    return item && item->IsUnlocked();
}

int Truck::LastLoadedPrestigeLevel() const {
    return WexelPlayerPrefs::GetInt(m_truckType + std::string(k_lastLoadedPrestigeSuffix), 0, true);
}

void Truck::SetLastLoadedPrestigeLevel(int level) const {
    WexelPlayerPrefs::SetInt(m_truckType + std::string(k_lastLoadedPrestigeSuffix), level, true);
}

bool Truck::Prestige() {
    const Ref<UpgradeLibrary> library = TruckServices::Library();
    // When the library is absent or refuses, the components keep their levels.
    if (!library || !library->Prestige(m_truckType)) {
        return false;
    }
    for (const auto& component : m_upgrades) {
        component->SetLevel(0, false);
    }
    return true;
}

// Turns false when the saved level moves on while the selected one stays, until
// SetSelectedPrestigeLevel catches up.
bool Truck::IsCurrentPrestigeLevel() const {
    return UpgradeLibrary::GetPrestigeLevel(m_truckType) == m_selectedPrestigeLevel;
}

bool Truck::IsAtMaxCurrency() const {
    // An earlier level answers at once, without needing the library. At the current level, a
    // missing library means false.
    if (!IsCurrentPrestigeLevel()) {
        return true;
    }
    const Ref<UpgradeLibrary> library = TruckServices::Library();
    return library && library->CanPrestige(m_truckType, m_selectedPrestigeLevel, true, false);
}

std::string Truck::GetTruckTag(int prestigeLevel) {
    if (prestigeLevel <= 0) {
        return {};
    }
    if (prestigeLevel == 1) {
        return WexelCore::Localise(k_gtVehicleTag);
    }
    // Numbering starts again after the GT level: level 2 gives the SX text with "1", level 3 with
    // "2".
    return WexelCore::Localise(k_sxVehicleTag) + std::to_string(prestigeLevel - 1);
}

} // namespace Axle
