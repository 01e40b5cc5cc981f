#pragma once

#include <compare>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Axle {

/// A dotted version number of two to four parts, such as "2.1.0". Parts compare as numbers, one by one, and a
/// missing part comes before any number: "2.0" < "2.0.0" < "2.1" < "10.0".
class Version {
public:
    static std::optional<Version> Parse(std::string_view text);

    std::span<const int> Parts() const { return m_parts; }
    std::string Text() const;

    std::strong_ordering operator<=>(const Version& other) const;
    bool operator==(const Version& other) const = default;

private:
    std::vector<int> m_parts;
};

} // namespace Axle
