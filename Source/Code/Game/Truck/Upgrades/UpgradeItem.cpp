/*
 * Turns the text cells of a design sheet into upgrade and tyre rows. Two tables pair each column
 * title with a function that parses the cell into its field, and SetCell looks the title up and
 * runs that function. A tyre row tries its own columns first and then the common ones. Unreadable
 * numbers become fallback values instead of errors, so a typing mistake in a sheet passes without
 * notice.
 */
#include "Code/Game/Truck/Upgrades/UpgradeItem.h"

#include "Engine/Base/Names.h"
#include "Engine/Base/NumberText.h"

namespace Axle {

namespace {

// "12" gives 12, while "-5" and text that is no number both give 0.
std::int32_t NonNegativeWhole(std::string_view cell) {
    return std::max(ParseInt(cell).value_or(0), 0);
}

/// A sheet column and how its cell reaches the row.
template <class Row>
struct Column {
    std::string_view title;
    void (*read)(Row& row, std::string_view cell);
};

// Taking the field as a template argument makes a separate plain function for each field, which
// fits the read pointer of Column. Negative values are kept, as a centre of mass offset may need
// them.
template <float UpgradeItem::* Field>
void ReadFloat(UpgradeItem& row, std::string_view cell) {
    row.*Field = ParseFloat(cell).value_or(0.0f);
}

// The array size must match the number of rows: a larger one would leave entries whose read
// pointer is null. Neither m_value nor m_skipCost has a column, so SetCell does not touch them.
const std::array<Column<UpgradeItem>, 16> k_upgradeColumns{{
    {"Level", [](UpgradeItem& row, std::string_view cell) { row.SetLevel(cell); }},
    {"Cost", [](UpgradeItem& row, std::string_view cell) { row.m_cost = ParseInt(cell).value_or(0); }},
    {"CoM X", &ReadFloat<&UpgradeItem::m_centreOfMassOffsetX>},
    {"CoM Y", &ReadFloat<&UpgradeItem::m_centreOfMassOffsetY>},
    {"Top Speed", &ReadFloat<&UpgradeItem::m_forwardSpeed>},
    {"Max Torque", &ReadFloat<&UpgradeItem::m_maxTorque>},
    {"Friction", &ReadFloat<&UpgradeItem::m_wheelFriction>},
    {"Throttle Time", &ReadFloat<&UpgradeItem::m_throttleTime>},
    {"Suspension Stiffness", &ReadFloat<&UpgradeItem::m_suspensionStiffness>},
    {"Suspension Damping", &ReadFloat<&UpgradeItem::m_suspensionDamping>},
    {"Mid Air Torque", &ReadFloat<&UpgradeItem::m_midAirTorque>},
    {"Max rotate speed", &ReadFloat<&UpgradeItem::m_midAirMaxRotate>},
    {"Wheel Mass", &ReadFloat<&UpgradeItem::m_wheelMass>},
    {"Time", [](UpgradeItem& row, std::string_view cell) { row.SetTime(cell); }},
    {"PurchaseXP", [](UpgradeItem& row, std::string_view cell) { row.SetPurchaseXP(cell); }},
    {"Description", [](UpgradeItem& row, std::string_view cell) { row.SetDescription(cell); }},
}};

const std::array<Column<TyreItem>, 4> k_tyreColumns{{
    {"Front Tyre Size", [](TyreItem& row, std::string_view cell) { row.SetFrontTyreSize(cell); }},
    {"Rear Tyre Size", [](TyreItem& row, std::string_view cell) { row.SetRearTyreSize(cell); }},
    {"Front Tyre Style", [](TyreItem& row, std::string_view cell) { row.SetFrontTyreStyle(cell); }},
    {"Rear Tyre Style", [](TyreItem& row, std::string_view cell) { row.SetRearTyreStyle(cell); }},
}};

template <class Row, std::size_t N>
bool ReadCell(const std::array<Column<Row>, N>& columns, Row& row, std::string_view column, std::string_view cell) {
    // Titles must match exactly, including case, as in "Max rotate speed". An unknown title leaves
    // the row unchanged.
    const auto found = std::ranges::find(columns, column, &Column<Row>::title);
    if (found == columns.end()) {
        return false;
    }
    found->read(row, cell);
    return true;
}

} // namespace

bool UpgradeItem::SetCell(std::string_view column, std::string_view cell) {
    return ReadCell(k_upgradeColumns, *this, column, cell);
}

// Hides the base version rather than overriding it, so a call through an UpgradeItem reference
// does not reach the tyre columns.
bool TyreItem::SetCell(std::string_view column, std::string_view cell) {
    return ReadCell(k_tyreColumns, *this, column, cell) || UpgradeItem::SetCell(column, cell);
}

std::string_view UpgradePartName(UpgradePart part) {
    static constexpr std::array<std::string_view, 4> k_names{"Engine", "Tyres", "Suspension", "Tilt"};
    // The order must follow the enum's numbers, since the value is the index; one outside 0 to 3
    // makes at() throw.
    return k_names.at(static_cast<std::size_t>(part));
}

void UpgradeItem::SetLevel(std::string_view cell) {
    m_level = NonNegativeWhole(cell);
}

void UpgradeItem::SetTime(std::string_view cell) {
    // A negative time becomes 0, which means delivery at once.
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
    // Text that names no style also ends up as the default, just like an empty cell.
    return cell.empty() ? m_defaultWheelStyle : ParseEnum<WheelStyle>(cell).value_or(m_defaultWheelStyle);
}

} // namespace Axle
