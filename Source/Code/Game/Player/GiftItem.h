#pragma once

#include "Code/Game/Core/CurrencyAmount.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Axle {

/// One timed gift: how long the player waits for it and what it holds of each truck's coins and of "Premium".
/// In a loaded gift every amount is present; a currency that it does not give has quantity 0.
struct GiftItem {
    AXLE_FIELDS(m_time, m_microCurrency, m_monsterRodCurrency, m_apcCurrency, m_buggyCurrency, m_tankCurrency,
                m_bouncerCurrency, m_bigRigCurrency, m_openClassicCurrency, m_premiumCurrency)

    /// The trucks whose coins a gift holds, in the order in which they are credited and shown.
    static constexpr std::array<std::string_view, 8> k_softCurrencyTrucks{
        "Micro", "MonsterRod", "APC", "Buggy", "Tank", "Bouncer", "BigRig", "OpenClassic"};
    static constexpr std::string_view k_premium = "Premium";

    /// Seconds to wait for this gift.
    std::int32_t m_time = 0;
    std::optional<CurrencyAmount> m_microCurrency;
    std::optional<CurrencyAmount> m_monsterRodCurrency;
    std::optional<CurrencyAmount> m_apcCurrency;
    std::optional<CurrencyAmount> m_buggyCurrency;
    std::optional<CurrencyAmount> m_tankCurrency;
    std::optional<CurrencyAmount> m_bouncerCurrency;
    std::optional<CurrencyAmount> m_bigRigCurrency;
    std::optional<CurrencyAmount> m_openClassicCurrency;
    std::optional<CurrencyAmount> m_premiumCurrency;

    std::int32_t Time() const { return m_time; }
    /// The amount of the currency of exactly that name, one of the nine above; absent for any other.
    const std::optional<CurrencyAmount>& GetCurrency(std::string_view type) const;
    /// The first soft-currency amount above 0, in truck order.
    std::optional<CurrencyAmount> GetSoftCurrency() const;
    const std::optional<CurrencyAmount>& GetPremiumCurrency() const { return m_premiumCurrency; }

    /// "250 MicroCoins, 5 Premium", or with the font's coin and premium glyphs "250 Micro[, 5 ]".
    std::string GetRewardString(bool useFontSymbols) const;
    static std::string AppendGiftValue(const std::string& awardString, const std::string& appendString);

    /// Absent for an empty text; else that currency with the text read as a whole number (0 when it is none).
    static std::optional<CurrencyAmount> SetCurrency(const std::string& type, const std::string& currencyString);
    void SetMicroCurrency(const std::string& text);
    void SetMonsterRodCurrency(const std::string& text);
    void SetAPCCurrency(const std::string& text);
    void SetBuggyCurrency(const std::string& text);
    void SetTankCurrency(const std::string& text);
    void SetBouncerCurrency(const std::string& text);
    void SetBigRigCurrency(const std::string& text);
    void SetOpenClassicCurrency(const std::string& text);
    void SetPremiumCurrency(const std::string& text);

    /// One cell of a sheet row: "Time (Seconds)", or a currency field by its name ("m_microCurrency"). False for a
    /// column that the row does not have.
    bool SetCell(std::string_view column, std::string_view cell);

    /// Gives every currency that is absent a quantity of 0, as a loaded gift has.
    void FillAbsentAmounts();

    /// The nine amount fields with their currency names, soft currencies first.
    struct Slot {
        std::string_view currency;
        std::optional<CurrencyAmount> GiftItem::* field;
    };
    static const std::array<Slot, 9>& Slots();
};

} // namespace Axle
