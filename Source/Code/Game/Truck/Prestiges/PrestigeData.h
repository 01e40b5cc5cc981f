#pragma once

#include "Code/Game/Truck/Prestiges/PrestigeList.h"

#include <memory>

namespace Axle {

/// The prestige table: one list per truck.
class PrestigeData : public Asset {
public:
    AXLE_FIELDS(m_data)

    const std::vector<std::shared_ptr<PrestigeList>>& Lists() const { return m_data; }

    /// That truck's row of that level; none without a list or a row.
    const PrestigeItem* GetItem(std::string_view truckType, int level) const;
    /// White without a list or a row.
    Colour GetColour(std::string_view truckType, int level) const;
    /// The rows of that truck's list; 1 without one.
    int GetMaxLevel(std::string_view truckType) const;

    /// The first list that is a T.
    template <class T>
    T* GetList() const {
        for (const std::shared_ptr<PrestigeList>& list : m_data) {
            if (auto* wanted = dynamic_cast<T*>(list.get())) {
                return wanted;
            }
        }
        return nullptr;
    }
    /// The list at the position when it is a T.
    template <class T>
    T* GetList(std::size_t position) const {
        return position < m_data.size() ? dynamic_cast<T*>(m_data[position].get()) : nullptr;
    }
    /// The first list of that truck.
    template <class T>
    T* GetList(std::string_view truckType) const {
        for (const std::shared_ptr<PrestigeList>& list : m_data) {
            if (list->IsTruckType(truckType)) {
                return dynamic_cast<T*>(list.get());
            }
        }
        return nullptr;
    }

    /// Takes imported lists.
    void SetWorkSheets(std::vector<std::shared_ptr<PrestigeList>> lists) { m_data = std::move(lists); }

    void OnLoaded() override;

private:
    std::vector<std::shared_ptr<PrestigeList>> m_data;
};

} // namespace Axle
