/*
 * Registers the upgrade list types and answers wheel size and style queries from the last tyre row
 * of the asked level, or with a fixed default when no row has that level.
 */
#include "Code/Game/Truck/Upgrades/UpgradeList.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(UpgradeList, Asset);
AXLE_REGISTER(DefaultUpgradeList, UpgradeList);
AXLE_REGISTER(TyreUpgradeList, UpgradeList);

std::int32_t TyreUpgradeList::GetTyreSize(WheelPosition position, int level) const {
    const TyreItem* row = GetItemFromLevel(level);
    return row ? row->GetTyreSize(position) : TyreItem::k_minimumTyreSize;
}

WheelStyle TyreUpgradeList::GetTyreStyle(WheelPosition position, int level) const {
    const TyreItem* row = GetItemFromLevel(level);
    return row ? row->GetTyreStyle(position) : TyreItem::m_defaultWheelStyle;
}

} // namespace Axle
