#pragma once

#include "Code/System/GoogleImporter/GoogleSheet.h"
#include "Engine/Net/Http.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Axle {

/// Where one worksheet's values are read from: `base` + "/" + sheet id + "/values/" + worksheet name, with the
/// key as the "key" query value. Every part is percent-encoded.
struct WorksheetAddress {
    std::string base;
    std::string sheetId;
    std::string worksheet;
    std::string apiKey;

    std::string Url() const;
};

/// Reads a values answer, {"values": [["Column", ...], [cell, ...], ...]}. Numbers and flags become their text;
/// a row longer than the header keeps only the named cells. None for anything that is not such an answer.
std::optional<SheetTable> ReadSheetValues(std::string_view worksheet, std::string_view json);

/// Fetches one worksheet; the handler hears on the main thread, in a later frame, with the table or with none and
/// the reason. The key is never logged.
using SheetHandler = std::function<void(std::optional<SheetTable> table, const std::string& error)>;
Net::Transfer FetchWorksheet(const WorksheetAddress& address, SheetHandler onDone);

} // namespace Axle
