/*
 * Turns a gift index into a gift, a wait or an amount, and steps the index without leaving the
 * list. GiftList does the bounds checks, mostly in GetItem. GiftData forwards to its first list
 * and has a neutral answer when there is none.
 */
#include "Code/Game/Player/GiftList.h"

#include "Engine/Scene/Register.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(GiftList, Asset);
AXLE_REGISTER(GiftData, Asset);

const GiftItem* GiftList::GetItem(int index) const {
    // An index of -1 therefore finds the first gift, and the cast to an unsigned type cannot wrap.
    const auto at = static_cast<std::size_t>(std::max(index, 0));
    return at < m_items.size() ? &m_items[at] : nullptr;
}

std::int32_t GiftList::GetTime(int index) const {
    const GiftItem* item = GetItem(index);
    return item ? item->Time() : 0;
}

std::optional<CurrencyAmount> GiftList::GetCurrency(int index, std::string_view type) const {
    const GiftItem* item = GetItem(index);
    return item ? item->GetCurrency(type) : std::nullopt;
}

int GiftList::GetNextIndex(int index) const {
    // With three gifts, -1 gives 0, 1 gives 2 and 2 stays 2; GiftManager takes an unchanged index
    // as the end of the list.
    return index < GiftCount() - 1 ? index + 1 : index;
}

int GiftList::GetPreviousIndex(int index) const {
    return index > 0 ? index - 1 : index;
}

void GiftList::SetEntries(std::span<const GiftItem> entries) {
    // Entries are copied as they come; absent amounts are filled in OnLoaded, not here.
    m_items.assign(entries.begin(), entries.end());
}

void GiftList::OnLoaded() {
    for (GiftItem& item : m_items) {
        item.FillAbsentAmounts();
    }
}

const GiftItem* GiftData::GetItem(int index) const {
    const GiftList* list = First();
    return list ? list->GetItem(index) : nullptr;
}

std::int32_t GiftData::GetTime(int index) const {
    const GiftList* list = First();
    return list ? list->GetTime(index) : 0;
}

std::int32_t GiftData::GetCurrency(int index, std::string_view type) const {
    const GiftList* list = First();
    const std::optional<CurrencyAmount> amount = list ? list->GetCurrency(index, type) : std::nullopt;
    return amount ? amount->Quantity() : 0;
}

int GiftData::GetNextIndex(int index) const {
    const GiftList* list = First();
    return list ? list->GetNextIndex(index) : index;
}

} // namespace Axle
