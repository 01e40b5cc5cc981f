#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

/// What the game keeps of the authoring tool that fills its tables from spreadsheets: the interfaces its table assets
/// offer, the markers on their rows, and the sheet's cells as the tool reads them.
namespace Axle {

/// One worksheet's cells: the first row names the columns, every later row is one entry.
struct SheetTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    /// The column's index, matched exactly; none when the sheet lacks it.
    std::optional<std::size_t> ColumnIndex(std::string_view column) const;
    /// The cell of a row under a column; empty for a missing column or a short row.
    std::string_view Cell(std::size_t row, std::string_view column) const;
};

/// A list asset that takes the rows of one worksheet.
class IGoogleWorksheet {
public:
    virtual ~IGoogleWorksheet() = default;
    virtual void SetEntries(const SheetTable& sheet) = 0;
};

/// A table asset made of worksheets, in the spreadsheet's order.
class IGoogleSheetRoot {
public:
    virtual ~IGoogleSheetRoot() = default;
    virtual void SetWorkSheets(const std::vector<SheetTable>& sheets) = 0;
};

/// Marks a list type as the one for the worksheets whose name matches, or for rows of a type, or both.
struct GoogleWorksheetAttribute {
    explicit GoogleWorksheetAttribute(std::string sheetName) : name(std::move(sheetName)) {}
    explicit GoogleWorksheetAttribute(std::type_index rowType) : type(rowType) {}
    GoogleWorksheetAttribute(std::string sheetName, std::type_index rowType)
        : name(std::move(sheetName)), type(rowType) {}
    std::string name;
    std::optional<std::type_index> type;
};

/// The column that fills a row field.
struct GoogleFieldNameAttribute {
    explicit GoogleFieldNameAttribute(std::string column) : name(std::move(column)) {}
    std::string name;
};

/// Marks the row field that takes a column without a name of its own.
struct GoogleDefaultColumnAttribute {};

} // namespace Axle
