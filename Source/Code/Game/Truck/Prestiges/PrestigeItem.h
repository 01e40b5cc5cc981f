#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Scene/Declare.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Axle {

class ITruckController;

/// One prestige level of one truck: its menu and body colours and the level cap of its parts.
struct PrestigeItem {
    AXLE_FIELDS(m_level, m_colour, m_colour2, m_truckColour, m_upgradeLimit)

    static constexpr std::int32_t k_minimumLevel = 0;

    std::int32_t m_level = 0;
    Colour m_colour;
    Colour m_colour2;
    Colour m_truckColour;
    /// Used clamped into 1..12.
    std::int32_t m_upgradeLimit = 0;

    std::int32_t Level() const { return m_level; }
    Colour GetColour() const { return m_colour; }
    Colour Colour2() const { return m_colour2; }
    Colour TruckColour() const { return m_truckColour; }
    std::int32_t UpgradeLimit() const { return m_upgradeLimit; }
    /// A prestige row tunes nothing on the vehicle.
    void ApplyToTruckController(ITruckController& /*controller*/) const {}

    // Spreadsheet cells. A level that is empty, unreadable or negative is 0; an empty colour or limit changes nothing.
    void SetLevel(std::string_view cell);
    void SetColour(std::string_view cell);
    void SetColour2(std::string_view cell);
    void SetTruckColour(std::string_view cell);
    void SetUpgradeLimit(std::string_view cell);
    /// Reads one cell of the design sheet by its column title ("Level", "Colour", "Colour2", "Truck Colour",
    /// "Upgrade Limit"). False for a column that the row does not know.
    bool SetCell(std::string_view column, std::string_view cell);
};

/// "#FF8000", "0xFF8000" or with a fourth pair for alpha (255 otherwise), each channel over 255. Pairs that are no
/// hexadecimal read as 0.
Colour HexToColor(std::string_view text);
/// Red, green and blue as two upper-case hexadecimal digits each.
std::string ColorToHex(Colour colour);

} // namespace Axle
