#include "Code/Game/Truck/Upgrades/UpgradeItem.h"

#include "Engine/Base/Names.h"
#include "Engine/Base/NumberText.h"

namespace Axle {

namespace {

std::int32_t NonNegativeWhole(std::string_view cell) {
    return std::max(ParseInt(cell).value_or(0), 0);
}

} // namespace

std::string_view UpgradePartName(UpgradePart part) {
    static constexpr std::array<std::string_view, 4> k_names{"Engine", "Tyres", "Suspension", "Tilt"};
    return k_names.at(static_cast<std::size_t>(part));
}

void UpgradeItem::SetLevel(std::string_view cell) {
    m_level = NonNegativeWhole(cell);
}

void UpgradeItem::SetTime(std::string_view cell) {
    m_time = std::max(ParseFloat(cell).value_or(0.0f), k_minimumTime);
}

void UpgradeItem::SetPurchaseXP(std::string_view cell) {
    m_purchaseXP = NonNegativeWhole(cell);
}

std::int32_t TyreItem::GetTyreSize(WheelPosition position) const {
    return position == WheelPosition::Rear ? m_rearTyreSize : m_frontTyreSize;
}

WheelStyle TyreItem::GetTyreStyle(WheelPosition position) const {
    return position == WheelPosition::Rear ? m_rearTyreStyle : m_frontTyreStyle;
}

std::int32_t TyreItem::ParseTyreSize(std::string_view cell) {
    return cell.empty() ? k_minimumTyreSize : ParseInt(cell).value_or(0);
}

WheelStyle TyreItem::ParseTyreStyle(std::string_view cell) {
    return cell.empty() ? m_defaultWheelStyle : ParseEnum<WheelStyle>(cell).value_or(m_defaultWheelStyle);
}

} // namespace Axle
