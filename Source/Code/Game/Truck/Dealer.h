#pragma once

#include "Code/Game/Truck/DealerItem.h"
#include "Engine/Scene/Component.h"

#include <map>
#include <vector>

namespace Axle {

/// The catalogue of trucks in the order the garage shows them. The list is authored and does not change at run time.
class Dealer : public Component {
public:
    AXLE_FIELDS(m_items)
    AXLE_METHODS(ClearUnlockedItems)

    /// The first item of that name or id; null when none has it.
    const DealerItem* GetItem(std::string_view name) const;
    const DealerItem* GetItemById(std::int32_t id) const;
    const std::vector<DealerItem>& Items() const { return m_items; }
    std::vector<DealerItem>& Items() { return m_items; }
    /// The unlocked trucks; asking records every free or won truck as unlocked.
    int NumItemsOwned() const;
    /// The trucks that the garage has still to flag as newly won.
    int GetUnlockedItems() const;
    /// Flagged trucks before and after the named one; 0 when it is first, last or not in the list.
    int GetUnlockItemsLeft(std::string_view truckName) const;
    int GetUnlockItemsRight(std::string_view truckName) const;
    /// The truck's place in the list; -1, with the error logged, when it is not in the list.
    int GetVehicleIndex(const std::string& truckName);
    void ClearUnlockedItems();

protected:
    /// Shows itself to the stages, and stops when it goes.
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<DealerItem> m_items;
    std::map<std::string, int, std::less<>> m_truckNameMapping;
};

} // namespace Axle
