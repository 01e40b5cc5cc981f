/*
 * Fetches one worksheet as JSON and turns it into a SheetTable. FetchWorksheet sends the address
 * built by Url, and its reply handler passes the text to ReadSheetValues, which converts it row by
 * row and cell by cell. One unreadable row or cell rejects the whole table. The handler receives
 * either a table with an empty problem text or no table with a reason.
 */
#include "Code/System/GoogleImporter/GoogleSheetReader.h"

#include "Engine/Base/Json.h"

#include <fmt/format.h>

#include <cctype>

namespace Axle {
namespace {

/// Letters, digits and "-._~" stand; every other byte goes as %XX.
std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        // Character tests need a non-negative value, and a plain char may be negative for bytes
        // above 127. A space comes out as "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

std::optional<std::string> CellText(const Value& cell) {
    switch (cell.GetKind()) {
    case Value::Kind::Text: return cell.AsText();
    // An empty text holds the cell's place, so the cells after it stay under their columns.
    case Value::Kind::Null: return std::string();
    case Value::Kind::Bool: return std::string(cell.AsBool() ? "TRUE" : "FALSE");
    case Value::Kind::Int:
    case Value::Kind::Long: return std::to_string(cell.AsLong());
    case Value::Kind::Double:
    case Value::Kind::Float: return fmt::format("{}", cell.AsDouble());
    default: return std::nullopt;
    }
}

std::optional<std::vector<std::string>> RowTexts(const Value& row) {
    if (!row.IsList()) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    texts.reserve(row.AsList().size());
    for (const Value& cell : row.AsList()) {
        std::optional<std::string> text = CellText(cell);
        if (!text) {
            return std::nullopt;
        }
        texts.push_back(std::move(*text));
    }
    return texts;
}

std::string FailureText(const Net::Reply& reply) {
    switch (reply.outcome) {
    // Reached for answers that are not a success, for example "status 404".
    case Net::Outcome::Answered: return fmt::format("status {}", reply.status);
    case Net::Outcome::TimedOut: return "timed out";
    case Net::Outcome::TooLarge: return "answer too large";
    case Net::Outcome::Failed: break;
    }
    return "no answer";
}

} // namespace

std::string WorksheetAddress::Url() const {
    // Each part is encoded by itself, so a "/" in a worksheet name becomes "%2F" and does not
    // split the path; the base goes in unchanged.
    return fmt::format("{}/{}/values/{}?key={}", base, PercentEncode(sheetId), PercentEncode(worksheet),
                       PercentEncode(apiKey));
}

std::optional<SheetTable> ReadSheetValues(std::string_view worksheet, std::string_view json) {
    const std::optional<Value> answer = Json::TryParse(json);
    // The pointer leads into the parsed answer, which must therefore live until the rows are read.
    const Value* values = answer && answer->IsMap() ? answer->AsMap().Find("values") : nullptr;
    if (!values || !values->IsList()) {
        return std::nullopt;
    }
    SheetTable table{std::string(worksheet), {}, {}};
    for (const Value& row : values->AsList()) {
        std::optional<std::vector<std::string>> texts = RowTexts(row);
        if (!texts) {
            return std::nullopt;
        }
        // Compares addresses, not contents, so a later row that repeats the column names is still
        // kept as data.
        if (&row == &values->AsList().front()) {
            table.columns = std::move(*texts);
            continue;
        }
        // With three columns, a row of five cells is cut to three, while a row of two stays short
        // and Cell answers empty for the third.
        if (texts->size() > table.columns.size()) {
            texts->resize(table.columns.size());
        }
        table.rows.push_back(std::move(*texts));
    }
    // An empty list of values gives a table without columns or rows, not a failure.
    return table;
}

Net::Transfer FetchWorksheet(const WorksheetAddress& address, SheetHandler onDone) {
    Net::Request request;
    request.url = address.Url();
    return Net::Send(std::move(request),
                     [worksheet = address.worksheet, onDone = std::move(onDone)](const Net::Reply& reply) {
                         if (!reply.IsSuccess()) {
                             // The address holds the key, so only the outcome is told, never the address.
                             onDone(std::nullopt, FailureText(reply));
                             return;
                         }
                         std::optional<SheetTable> table = ReadSheetValues(worksheet, reply.Text());
                         // Told before the table is handed on: the arguments may be made in either order.
                         const std::string problem = table ? std::string() : std::string("not a values answer");
                         onDone(std::move(table), problem);
                     });
}

} // namespace Axle
