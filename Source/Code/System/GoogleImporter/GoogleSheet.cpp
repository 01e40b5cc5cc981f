/*
 * Looks up a worksheet's cells by column name, with a linear search for each call.
 */
#include "Code/System/GoogleImporter/GoogleSheet.h"

#include <algorithm>

namespace Axle {

std::optional<std::size_t> SheetTable::ColumnIndex(std::string_view column) const {
    const auto found = std::ranges::find(columns, column);
    if (found == columns.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - columns.begin());
}

std::string_view SheetTable::Cell(std::size_t row, std::string_view column) const {
    const std::optional<std::size_t> index = ColumnIndex(column);
    // The row's own length is checked too, since a row may hold fewer cells than there are
    // columns.
    if (!index || row >= rows.size() || *index >= rows[row].size()) {
        return {};
    }
    return rows[row][*index];
}

} // namespace Axle
