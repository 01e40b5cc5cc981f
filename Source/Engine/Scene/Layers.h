#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Axle {

/// A set of layers. In content: a list of names, "Everything", or {"except": [names]}.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {~0u}; }
    /// Unknown names are left out.
    static LayerMask Of(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

/// The 32 layers, named by Content/Settings/Layers.json. Layer 0 is "Default".
namespace Layers {

inline constexpr int k_count = 32;

std::optional<int> Find(std::string_view name);
/// Empty for a layer without a name.
const std::string& Name(int layer);

} // namespace Layers
} // namespace Axle
