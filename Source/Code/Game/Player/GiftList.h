#pragma once

#include "Code/Game/Player/GiftItem.h"
#include "Engine/Scene/Resources.h"

#include <memory>
#include <span>
#include <vector>

namespace Axle {

/// The authored, ordered list of timed gifts, "Name.asset.json" of type GiftList.
class GiftList : public Asset {
public:
    AXLE_FIELDS(m_items)

    /// A negative index counts as 0; null at or past the end.
    const GiftItem* GetItem(int index) const;
    /// Seconds; 0 past the end.
    std::int32_t GetTime(int index) const;
    std::optional<CurrencyAmount> GetCurrency(int index, std::string_view type) const;
    /// The next index, or the same one at the last gift.
    int GetNextIndex(int index) const;
    /// The previous index, or the same one at the first gift.
    int GetPreviousIndex(int index) const;
    int GiftCount() const { return static_cast<int>(m_items.size()); }
    /// For the authoring tool that fills the list from a spreadsheet.
    void SetEntries(std::span<const GiftItem> entries);

    void OnLoaded() override;

    std::vector<GiftItem> m_items;
};

/// Several gift lists, of which only the first is read. Kept for the authoring tool; the game does not use it.
class GiftData : public Asset {
public:
    AXLE_FIELDS(m_giftLists)

    const GiftItem* GetItem(int index) const;
    std::int32_t GetTime(int index) const;
    /// A quantity; 0 when there is none.
    std::int32_t GetCurrency(int index, std::string_view type) const;
    int GetNextIndex(int index) const;
    void SetWorkSheets(std::vector<std::shared_ptr<GiftList>> worksheets) { m_giftLists = std::move(worksheets); }

    std::vector<std::shared_ptr<GiftList>> m_giftLists;

private:
    const GiftList* First() const { return m_giftLists.empty() ? nullptr : m_giftLists.front().get(); }
};

} // namespace Axle
