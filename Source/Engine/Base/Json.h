#pragma once

#include "Engine/Base/Value.h"

namespace Axle::Json {

/// Throws ValueError, with line and column, for bad syntax or nesting deeper than 64. Whole numbers become Int or
/// Long, others Double. Of a repeated key the last value holds.
Value Parse(std::string_view text);
std::optional<Value> TryParse(std::string_view text);
/// For hand-written files: allows comments and refuses a repeated key.
Value ParseAuthored(std::string_view text);

/// One line without blanks, keys in their order. Enumerators are written by name, bytes as a list of numbers,
/// non-finite numbers as null.
std::string Write(const Value& value);

} // namespace Axle::Json
