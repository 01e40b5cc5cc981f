#pragma once

#include "Code/Game/Truck/Prestiges/PrestigeItem.h"
#include "Engine/Scene/Resources.h"

#include <vector>

namespace Axle {

/// One truck's prestige levels, in rows from level 0 up.
class PrestigeList : public Asset {
public:
    AXLE_FIELDS()

    /// The row at a position of this truck's list: a negative position gives the first row; none past the end or
    /// for another truck.
    virtual const PrestigeItem* GetItem(std::string_view truckType, int position) const = 0;
    /// The last row of that level; none when no row has it.
    virtual const PrestigeItem* GetItemFromLevel(int level) const = 0;
    /// The first colour of that level's row; white without one.
    virtual Colour GetColor(int level) const = 0;
    virtual bool IsTruckType(std::string_view truckType) const = 0;
    /// The number of rows.
    virtual int MaxLevel() const = 0;
};

template <class T>
class PrestigeListOf : public PrestigeList {
public:
    AXLE_FIELDS(m_items, m_truckType)

    /// Takes imported rows; the list belongs to the truck that the sheet is named after.
    void SetEntries(std::vector<T> entries, std::string_view sheetName) {
        m_items = std::move(entries);
        m_truckType = std::string(sheetName);
    }
    const std::vector<T>& Items() const { return m_items; }
    const std::string& TruckType() const { return m_truckType; }

    const T* GetItem(std::string_view truckType, int position) const override {
        if (truckType != m_truckType || m_items.empty() || position >= static_cast<int>(m_items.size())) {
            return nullptr;
        }
        return &m_items[static_cast<std::size_t>(std::max(position, 0))];
    }
    const T* GetItemFromLevel(int level) const override {
        for (auto row = m_items.rbegin(); row != m_items.rend(); ++row) {
            if (row->m_level == level) {
                return &*row;
            }
        }
        return nullptr;
    }
    Colour GetColor(int level) const override {
        const T* row = GetItemFromLevel(level);
        return row ? row->m_colour : Colour{};
    }
    bool IsTruckType(std::string_view truckType) const override { return truckType == m_truckType; }
    int MaxLevel() const override { return static_cast<int>(m_items.size()); }

private:
    std::vector<T> m_items;
    std::string m_truckType = "Micro";
};

class DefaultPrestigeList : public PrestigeListOf<PrestigeItem> {};

} // namespace Axle
