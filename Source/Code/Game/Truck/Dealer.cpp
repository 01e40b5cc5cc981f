/*
 * Answers questions about the truck list by searching it in order, and makes the dealer known to
 * the stage services from creation to destruction. Counts and flags come from each item's saved
 * state, so even const calls here can read or write player preferences.
 */
#include "Code/Game/Truck/Dealer.h"

#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageServiceSeams.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(Dealer, Component);

void Dealer::OnCreate() {
    StageServiceSeams::InstallDealer(*this);
}

void Dealer::OnDestroy() {
    StageServiceSeams::RemoveDealer(*this);
}

namespace {

/// The position of the first item of that name; nothing when none has it.
std::optional<std::size_t> PositionOf(const std::vector<DealerItem>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &DealerItem::m_name);
    return found == items.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - items.begin()));
}

int CountShowingUnlocked(std::span<const DealerItem> items) {
    return static_cast<int>(std::ranges::count_if(items, &DealerItem::ShowUnlocked));
}

} // namespace

const DealerItem* Dealer::GetItem(std::string_view name) const {
    const std::optional<std::size_t> position = PositionOf(m_items, name);
    // Points into m_items, so it is valid only while the vector is not resized.
    return position ? &m_items[*position] : nullptr;
}

const DealerItem* Dealer::GetItemById(std::int32_t id) const {
    const auto found = std::ranges::find(m_items, id, &DealerItem::m_id);
    return found == m_items.end() ? nullptr : &*found;
}

int Dealer::NumItemsOwned() const {
    // Visits every item, because IsUnlocked also saves and reports a truck that has just become
    // unlocked.
    return static_cast<int>(std::ranges::count_if(m_items, &DealerItem::IsUnlocked));
}

int Dealer::GetUnlockedItems() const {
    return CountShowingUnlocked(m_items);
}

int Dealer::GetUnlockItemsLeft(std::string_view truckName) const {
    const std::optional<std::size_t> position = PositionOf(m_items, truckName);
    // For the truck at position 2 of five this counts positions 0 and 1, and GetUnlockItemsRight
    // counts 3 and 4.
    return position ? CountShowingUnlocked(std::span(m_items).first(*position)) : 0;
}

int Dealer::GetUnlockItemsRight(std::string_view truckName) const {
    const std::optional<std::size_t> position = PositionOf(m_items, truckName);
    // For the last truck the offset equals the size, which gives a valid empty span.
    return position ? CountShowingUnlocked(std::span(m_items).subspan(*position + 1)) : 0;
}

int Dealer::GetVehicleIndex(const std::string& truckName) {
    // Built on the first question and not refreshed, so names and order must stay fixed from then
    // on. try_emplace keeps the first of two equal names, as PositionOf does.
    if (m_truckNameMapping.empty()) {
        for (std::size_t index = 0; index < m_items.size(); ++index) {
            m_truckNameMapping.try_emplace(m_items[index].m_name, static_cast<int>(index));
        }
    }
    const auto found = m_truckNameMapping.find(truckName);
    if (found == m_truckNameMapping.end()) {
        WexelCore::LogError("Truck name mapping not found for: " + truckName);
        return -1;
    }
    return found->second;
}

void Dealer::ClearUnlockedItems() {
    for (const DealerItem& item : m_items) {
        if (item.ShowUnlocked()) {
            // Possible on a const item because the marker is kept in the preferences, not in the
            // object.
            item.SetShowUnlocked(false);
        }
    }
}

} // namespace Axle
