/*
 * Holds a gift's amounts, one optional field per currency, and turns them into a reward text.
 * SetCell fills the fields from named table columns, and Slots ties each currency name to its
 * field so that lookups can loop over them. An absent amount differs from an amount of zero until
 * FillAbsentAmounts is called.
 */
#include "Code/Game/Player/GiftItem.h"

#include "Engine/Base/NumberText.h"

#include <algorithm>

namespace Axle {

// The order matters: GetSoftCurrency and GetRewardString index this table with positions from
// k_softCurrencyTrucks, and the words in GetRewardString follow the same order. The soft
// currencies must therefore come first and the premium one last.
const std::array<GiftItem::Slot, 9>& GiftItem::Slots() {
    static const std::array<Slot, 9> k_slots{{
        {"MicroCoins", &GiftItem::m_microCurrency},
        {"MonsterRodCoins", &GiftItem::m_monsterRodCurrency},
        {"APCCoins", &GiftItem::m_apcCurrency},
        {"BuggyCoins", &GiftItem::m_buggyCurrency},
        {"TankCoins", &GiftItem::m_tankCurrency},
        {"BouncerCoins", &GiftItem::m_bouncerCurrency},
        {"BigRigCoins", &GiftItem::m_bigRigCurrency},
        {"OpenClassicCoins", &GiftItem::m_openClassicCurrency},
        {k_premium, &GiftItem::m_premiumCurrency},
    }};
    return k_slots;
}

const std::optional<CurrencyAmount>& GiftItem::GetCurrency(std::string_view type) const {
    // Static, because the method returns a reference that must outlive the call. An unknown name
    // and a currency without an amount both lead to an empty optional.
    static const std::optional<CurrencyAmount> k_absent;
    for (const Slot& slot : Slots()) {
        if (slot.currency == type) {
            return this->*slot.field;
        }
    }
    return k_absent;
}

// Gives the first soft currency above zero in table order, not the largest: with 0 Micro, 50 APC
// and 80 Tank it returns the 50 APC. The premium amount is not considered.
std::optional<CurrencyAmount> GiftItem::GetSoftCurrency() const {
    for (std::size_t i = 0; i < k_softCurrencyTrucks.size(); ++i) {
        if (const std::optional<CurrencyAmount>& amount = this->*Slots().at(i).field;
            amount && amount->Quantity() > 0) {
            return amount;
        }
    }
    return std::nullopt;
}

std::string GiftItem::AppendGiftValue(const std::string& awardString, const std::string& appendString) {
    return awardString.empty() ? appendString : awardString + ", " + appendString;
}

// Joins the amounts above zero with commas, soft currencies first. 100 Micro and 5 premium give
// "100 MicroCoins, 5 Premium", or "100 Micro[, 5 ]" with font symbols.
std::string GiftItem::GetRewardString(bool useFontSymbols) const {
    // The truck words in the order of the soft currencies, each after a blank.
    static constexpr std::array<std::string_view, k_softCurrencyTrucks.size()> k_truckWords{
        " Micro", " MonsterRod", " APC", " Buggy", " Tank", " Bouncer", " BigRig", " OpenClassic"};
    // "[" and " ]" are where the game's font keeps its coin and premium glyphs.
    std::string reward;
    for (std::size_t i = 0; i < k_softCurrencyTrucks.size(); ++i) {
        if (const std::optional<CurrencyAmount>& amount = this->*Slots().at(i).field;
            amount && amount->Quantity() > 0) {
            reward = AppendGiftValue(reward, std::to_string(amount->Quantity()) + std::string(k_truckWords.at(i)) +
                                                 (useFontSymbols ? "[" : "Coins"));
        }
    }
    if (m_premiumCurrency && m_premiumCurrency->Quantity() > 0) {
        reward = AppendGiftValue(reward,
                                 std::to_string(m_premiumCurrency->Quantity()) + (useFontSymbols ? " ]" : " Premium"));
    }
    return reward;
}

// Column names must match exactly. False means that the column is not one of this item's and
// nothing was changed.
bool GiftItem::SetCell(std::string_view column, std::string_view cell) {
    using Setter = void (GiftItem::*)(const std::string&);
    static constexpr std::array<std::pair<std::string_view, Setter>, 9> k_currencyColumns{{
        {"m_microCurrency", &GiftItem::SetMicroCurrency},
        {"m_monsterRodCurrency", &GiftItem::SetMonsterRodCurrency},
        {"m_apcCurrency", &GiftItem::SetAPCCurrency},
        {"m_buggyCurrency", &GiftItem::SetBuggyCurrency},
        {"m_tankCurrency", &GiftItem::SetTankCurrency},
        {"m_bouncerCurrency", &GiftItem::SetBouncerCurrency},
        {"m_bigRigCurrency", &GiftItem::SetBigRigCurrency},
        {"m_openClassicCurrency", &GiftItem::SetOpenClassicCurrency},
        {"m_premiumCurrency", &GiftItem::SetPremiumCurrency},
    }};
    if (column == "Time (Seconds)") {
        // Text that is not a number counts as 0, and a negative time is raised to 0.
        m_time = std::max(ParseInt(cell).value_or(0), 0);
        return true;
    }
    for (const auto& [name, setter] : k_currencyColumns) {
        if (name == column) {
            (this->*setter)(std::string(cell));
            return true;
        }
    }
    return false;
}

// Builds the amount without storing it. An empty cell means no amount, while "0" or unreadable
// text gives an amount of zero. Negative numbers are not raised to zero here, unlike the time.
std::optional<CurrencyAmount> GiftItem::SetCurrency(const std::string& type, const std::string& currencyString) {
    if (currencyString.empty()) {
        return std::nullopt;
    }
    return CurrencyAmount(type, ParseInt(currencyString).value_or(0));
}

// Each setter replaces its field, so an empty text also removes an amount set earlier. The type
// name has to equal the one in Slots, by which GetCurrency finds the field.
void GiftItem::SetMicroCurrency(const std::string& text) {
    m_microCurrency = SetCurrency("MicroCoins", text);
}
void GiftItem::SetMonsterRodCurrency(const std::string& text) {
    m_monsterRodCurrency = SetCurrency("MonsterRodCoins", text);
}
void GiftItem::SetAPCCurrency(const std::string& text) {
    m_apcCurrency = SetCurrency("APCCoins", text);
}
void GiftItem::SetBuggyCurrency(const std::string& text) {
    m_buggyCurrency = SetCurrency("BuggyCoins", text);
}
void GiftItem::SetTankCurrency(const std::string& text) {
    m_tankCurrency = SetCurrency("TankCoins", text);
}
void GiftItem::SetBouncerCurrency(const std::string& text) {
    m_bouncerCurrency = SetCurrency("BouncerCoins", text);
}
void GiftItem::SetBigRigCurrency(const std::string& text) {
    m_bigRigCurrency = SetCurrency("BigRigCoins", text);
}
void GiftItem::SetOpenClassicCurrency(const std::string& text) {
    m_openClassicCurrency = SetCurrency("OpenClassicCoins", text);
}
void GiftItem::SetPremiumCurrency(const std::string& text) {
    m_premiumCurrency = SetCurrency(std::string(k_premium), text);
}

// Call it after the cells are read, since an empty cell set later would make its amount absent
// again. Amounts already present stay as they are.
void GiftItem::FillAbsentAmounts() {
    for (const Slot& slot : Slots()) {
        if (std::optional<CurrencyAmount>& amount = this->*slot.field; !amount) {
            amount = CurrencyAmount(std::string(slot.currency), 0);
        }
    }
}

} // namespace Axle
