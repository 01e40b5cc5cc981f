#pragma once

#include <string_view>

namespace Axle {

/// The build-time defaults of the SDK's test application. Nothing reads them.
struct WexelBundleInfo {
    static constexpr std::string_view productName = "Platform Test";
    static constexpr std::string_view identifier = "com.wexel.platformtest";
    static constexpr std::string_view version = "0.00.01";
};

} // namespace Axle
