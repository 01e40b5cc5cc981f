#pragma once

#include <string>
#include <string_view>

namespace Axle {

/// The MD5 digest of the bytes as 32 lower-case hex digits. For identifiers only: MD5 protects nothing.
std::string Md5Hex(std::string_view bytes);

} // namespace Axle
