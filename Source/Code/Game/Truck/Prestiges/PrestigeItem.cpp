/*
 * Turns the text cells of a design sheet into the fields of a prestige row, and converts colours
 * to and from hexadecimal text. SetCell finds the column title in a table of member functions and
 * hands the cell to that setter, whose own rule decides what an empty or unreadable cell does.
 */
#include "Code/Game/Truck/Prestiges/PrestigeItem.h"

#include "Engine/Base/NumberText.h"

#include <charconv>

namespace Axle {

namespace {

// A pair that would run past the end of the text stays 0. "80" is 128, which gives about 0.502.
float HexChannel(std::string_view text, std::size_t at) {
    unsigned value = 0;
    if (at + 2 <= text.size()) {
        std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    }
    return static_cast<float>(value) / 255.0f;
}

std::string WithoutMarkers(std::string_view text) {
    std::string cleaned(text);
    for (std::string_view marker : {std::string_view("0x"), std::string_view("#")}) {
        // The search resumes at the erased position because the rest of the text has moved there,
        // so "##" loses both signs.
        for (std::size_t at = cleaned.find(marker); at != std::string::npos; at = cleaned.find(marker, at)) {
            cleaned.erase(at, marker.size());
        }
    }
    return cleaned;
}

struct Column {
    std::string_view title;
    void (PrestigeItem::*read)(std::string_view cell);
};

constexpr std::array<Column, 5> k_columns{{
    {"Level", &PrestigeItem::SetLevel},
    {"Colour", &PrestigeItem::SetColour},
    {"Colour2", &PrestigeItem::SetColour2},
    {"Truck Colour", &PrestigeItem::SetTruckColour},
    {"Upgrade Limit", &PrestigeItem::SetUpgradeLimit},
}};

} // namespace

// The title must match exactly, capitals and spaces included.
bool PrestigeItem::SetCell(std::string_view column, std::string_view cell) {
    const auto found = std::ranges::find(k_columns, column, &Column::title);
    if (found == k_columns.end()) {
        return false;
    }
    (this->*found->read)(cell);
    return true;
}

Colour HexToColor(std::string_view text) {
    const std::string hex = WithoutMarkers(text);
    // Counted after the markers are gone: "0xFF800040" leaves eight digits, so its alpha is 64 /
    // 255.
    const float alpha = hex.size() == 8 ? HexChannel(hex, 6) : 1.0f;
    return {HexChannel(hex, 0), HexChannel(hex, 2), HexChannel(hex, 4), alpha};
}

std::string ColorToHex(Colour colour) {
    // Clamped so that a channel never needs more than two digits; 0.5 becomes 127.5, rounds to 128
    // and prints as "80".
    auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(colour.r), byte(colour.g), byte(colour.b));
}

void PrestigeItem::SetLevel(std::string_view cell) {
    m_level = std::max(ParseInt(cell).value_or(0), 0);
}

void PrestigeItem::SetColour(std::string_view cell) {
    if (!cell.empty()) {
        m_colour = HexToColor(cell);
    }
}

void PrestigeItem::SetColour2(std::string_view cell) {
    if (!cell.empty()) {
        m_colour2 = HexToColor(cell);
    }
}

void PrestigeItem::SetTruckColour(std::string_view cell) {
    if (!cell.empty()) {
        m_truckColour = HexToColor(cell);
    }
}

void PrestigeItem::SetUpgradeLimit(std::string_view cell) {
    if (!cell.empty()) {
        // An unreadable limit keeps the old one, whereas an unreadable level becomes 0.
        m_upgradeLimit = ParseInt(cell).value_or(m_upgradeLimit);
    }
}

} // namespace Axle
