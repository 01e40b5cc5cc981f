#pragma once

#include "Code/Game/Core/CurrencyAmount.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Axle {

/// The four upgradeable parts of a truck. Their names are part of saved keys and analytics texts.
enum class UpgradePart { Engine = 0, Tyres = 1, Suspension = 2, Tilt = 3 };
inline constexpr std::array<UpgradePart, 4> k_upgradeParts{UpgradePart::Engine, UpgradePart::Tyres,
                                                           UpgradePart::Suspension, UpgradePart::Tilt};
/// "Engine", "Tyres", "Suspension" or "Tilt".
std::string_view UpgradePartName(UpgradePart part);

enum class WheelStyle { Narrow = 0, Wide = 1 };
enum class WheelPosition { Rear = 0, Front = 1 };

/// One level of one part of one truck: its price, shown value, the tuning it adds to the vehicle and what buying it
/// gives. Level 1 is the part as delivered.
struct UpgradeItem {
    AXLE_FIELDS(m_level, m_cost, m_value, m_centreOfMassOffsetX, m_centreOfMassOffsetY, m_forwardSpeed, m_maxTorque,
                m_wheelFriction, m_throttleTime, m_suspensionStiffness, m_suspensionDamping, m_midAirTorque,
                m_midAirMaxRotate, m_wheelMass, m_time, m_skipCost, m_purchaseXP, m_description)

    static constexpr std::int32_t k_minimumLevel = 0;
    static constexpr std::int32_t k_minimumCost = 0;
    static constexpr std::int32_t k_minimumPurchaseXP = 0;
    static constexpr float k_minimumValue = 0.0f;
    static constexpr float k_minimumTime = 0.0f;

    std::int32_t m_level = 0;
    /// In the truck's own coins, before prestige scaling.
    std::int32_t m_cost = 0;
    float m_value = 0.0f;
    float m_centreOfMassOffsetX = 0.0f;
    float m_centreOfMassOffsetY = 0.0f;
    float m_forwardSpeed = 0.0f;
    float m_maxTorque = 0.0f;
    float m_wheelFriction = 0.0f;
    float m_throttleTime = 0.0f;
    float m_suspensionStiffness = 0.0f;
    float m_suspensionDamping = 0.0f;
    float m_midAirTorque = 0.0f;
    float m_midAirMaxRotate = 0.0f;
    float m_wheelMass = 0.0f;
    /// Seconds before a bought level is delivered; 0 delivers it at once.
    float m_time = 0.0f;
    CurrencyAmount m_skipCost;
    std::int32_t m_purchaseXP = 0;
    std::string m_description;

    std::int32_t Level() const { return m_level; }
    std::int32_t Cost() const { return m_cost; }
    float Value() const { return m_value; }
    float WaitTime() const { return m_time; }
    const CurrencyAmount& SkipCost() const { return m_skipCost; }
    std::int32_t PurchaseXP() const { return m_purchaseXP; }
    const std::string& Description() const { return m_description; }

    // Spreadsheet cells: an empty or unreadable number, or a negative one, gives 0.
    void SetLevel(std::string_view cell);
    void SetTime(std::string_view cell);
    void SetPurchaseXP(std::string_view cell);
    void SetDescription(std::string_view cell) { m_description = std::string(cell); }
    /// Reads one cell of the design sheet by its column title ("Level", "Cost", "CoM X", "Top Speed", ...). False
    /// for a column that the row does not know.
    bool SetCell(std::string_view column, std::string_view cell);
};

/// A tyre level also chooses the size and style of the front and rear wheels.
struct TyreItem : UpgradeItem {
    AXLE_FIELDS(m_level, m_cost, m_value, m_centreOfMassOffsetX, m_centreOfMassOffsetY, m_forwardSpeed, m_maxTorque,
                m_wheelFriction, m_throttleTime, m_suspensionStiffness, m_suspensionDamping, m_midAirTorque,
                m_midAirMaxRotate, m_wheelMass, m_time, m_skipCost, m_purchaseXP, m_description, m_frontTyreSize,
                m_rearTyreSize, m_frontTyreStyle, m_rearTyreStyle)

    static constexpr std::int32_t k_minimumTyreSize = 1;
    static constexpr std::int32_t k_maximumTyreSize = 10;
    static constexpr WheelStyle m_defaultWheelStyle = WheelStyle::Narrow;

    std::int32_t m_frontTyreSize = 1;
    std::int32_t m_rearTyreSize = 1;
    WheelStyle m_frontTyreStyle = WheelStyle::Narrow;
    WheelStyle m_rearTyreStyle = WheelStyle::Narrow;

    /// The rear value for Rear, the front value for any other position.
    std::int32_t GetTyreSize(WheelPosition position) const;
    WheelStyle GetTyreStyle(WheelPosition position) const;

    // Spreadsheet cells: an empty size is 1 and an unreadable one 0; an empty style is Narrow.
    void SetFrontTyreSize(std::string_view cell) { m_frontTyreSize = ParseTyreSize(cell); }
    void SetRearTyreSize(std::string_view cell) { m_rearTyreSize = ParseTyreSize(cell); }
    void SetFrontTyreStyle(std::string_view cell) { m_frontTyreStyle = ParseTyreStyle(cell); }
    void SetRearTyreStyle(std::string_view cell) { m_rearTyreStyle = ParseTyreStyle(cell); }
    /// The row's columns and the four tyre columns ("Front Tyre Size", "Rear Tyre Style", ...).
    bool SetCell(std::string_view column, std::string_view cell);

private:
    static std::int32_t ParseTyreSize(std::string_view cell);
    static WheelStyle ParseTyreStyle(std::string_view cell);
};

} // namespace Axle
