#pragma once

#include "Engine/Base/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

/// The standard alphabet with "=" padding.
namespace Axle::Base64 {

std::string Encode(ByteView bytes);
/// Nothing for a length that is no multiple of four, a foreign character or padding out of place. Blanks are
/// skipped, as line breaks in stored text may need.
std::optional<Bytes> Decode(std::string_view text);

} // namespace Axle::Base64
