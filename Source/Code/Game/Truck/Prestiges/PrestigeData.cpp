/*
 * Answers each prestige question by finding the truck's own list and passing the question on, with
 * a fallback value when no list matches. The lookups by truck type dereference the entries they
 * pass without a check, so they depend on OnLoaded.
 */
#include "Code/Game/Truck/Prestiges/PrestigeData.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(PrestigeList, Asset);
AXLE_REGISTER(DefaultPrestigeList, PrestigeList);
AXLE_REGISTER(PrestigeData, Asset);

const PrestigeItem* PrestigeData::GetItem(std::string_view truckType, int level) const {
    const PrestigeList* list = GetList<PrestigeList>(truckType);
    return list ? list->GetItemFromLevel(level) : nullptr;
}

Colour PrestigeData::GetColour(std::string_view truckType, int level) const {
    const PrestigeList* list = GetList<PrestigeList>(truckType);
    return list ? list->GetColor(level) : Colour{};
}

int PrestigeData::GetMaxLevel(std::string_view truckType) const {
    const PrestigeList* list = GetList<PrestigeList>(truckType);
    return list ? list->MaxLevel() : 1;
}

// Rejects the table at its first null entry; an empty table passes.
void PrestigeData::OnLoaded() {
    for (const std::shared_ptr<PrestigeList>& list : m_data) {
        if (!list) {
            throw std::runtime_error("a prestige list is missing");
        }
    }
}

} // namespace Axle
