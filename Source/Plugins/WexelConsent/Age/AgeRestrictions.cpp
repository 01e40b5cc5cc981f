/*
 * Turns an age band into the set of consents its player may give. The answers sit in one constant
 * table, and the object handed to callers just reads a single row of it. Changing a band's rules
 * therefore means editing its row, not adding a class.
 */
#include "Plugins/WexelConsent/Age/IAgeRestrictions.h"

#include <array>
#include <string_view>

namespace Axle {

namespace {

struct Rules {
    std::string_view name;
    bool att;
    bool cmp;
    bool anyTracking;
    bool personalisedAds;
    bool restricted;
};

/// The default band's rules first, then one row per band from the youngest.
constexpr std::array<Rules, 5> k_rules{{
    {"AgeGroupDefaultStrategy", false, false, false, false, true},
    {"ZeroToTwelveStrategy", false, false, false, false, true},
    {"ThirteenToFifteenStrategy", false, false, false, false, false},
    {"SixteenToSeventeenStrategy", false, true, true, true, false},
    {"EighteenAndAboveStrategy", true, true, true, true, false},
}};

class BandRestrictions final : public IAgeRestrictions {
public:
    explicit BandRestrictions(const Rules& rules) : m_rules(rules) {}
    bool CanConsentToAtt() const override { return m_rules.att; }
    bool CanConsentToCmp() const override { return m_rules.cmp; }
    bool CanConsentToAnyTracking() const override { return m_rules.anyTracking; }
    bool CanConsentToPersonalizedAds() const override { return m_rules.personalisedAds; }
    bool IsAgeRestricted() const override { return m_rules.restricted; }
    std::string Name() const override { return std::string(m_rules.name); }

private:
    // Refers to the row instead of copying it, which works because k_rules has static storage. A
    // temporary Rules passed here would dangle.
    const Rules& m_rules;
};

} // namespace

std::unique_ptr<IAgeRestrictions> AgeRestrictionsFor(AgeGroup group) {
    const int band = static_cast<int>(group);
    // Bands are shifted by one because row 0 holds the default: 2 picks row 3,
    // SixteenToSeventeenStrategy, while -1 or 4 picks row 0.
    const std::size_t row = band >= 0 && band <= 3 ? static_cast<std::size_t>(band) + 1 : 0;
    return std::make_unique<BandRestrictions>(k_rules[row]);
}

} // namespace Axle
