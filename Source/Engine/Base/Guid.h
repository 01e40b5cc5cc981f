#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace Axle {

/// 16 bytes, in the order in which its text shows them. The default is all zeros.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    /// A random version 4 GUID drawn from the generator, so that a seeded generator gives the same ones again.
    template <std::uniform_random_bit_generator Generator>
    static Guid Random(Generator& generator) {
        std::uniform_int_distribution<int> byte(0, 255);
        Guid guid;
        for (std::uint8_t& b : guid.bytes) {
            b = static_cast<std::uint8_t>(byte(generator));
        }
        return guid.MarkedRandom();
    }

    /// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" or 32 digits alone, in either case, optionally in braces.
    static std::optional<Guid> Parse(std::string_view text);

    /// Lower case with hyphens, 36 characters.
    std::string Text() const;
    /// 32 lower-case digits.
    std::string Digits() const;
    bool IsEmpty() const { return *this == Guid{}; }

    auto operator<=>(const Guid&) const = default;

private:
    Guid MarkedRandom() const;
};

} // namespace Axle
