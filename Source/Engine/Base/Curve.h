#pragma once

#include <optional>
#include <span>
#include <vector>

namespace Axle {

class Value;

/// A point of a curve. Tangents are slopes, in value per unit of time.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    bool operator==(const CurveKey&) const = default;
};

/// What a curve gives before its first key or after its last.
enum class CurveWrap { Clamp, Loop };

/// Keys by rising time; between two, the cubic Hermite segment with the left key's out tangent and the right key's
/// in tangent. An empty curve is 0 everywhere, a curve of one key is that key's value.
class Curve {
public:
    Curve() = default;
    /// Sorts the keys by time.
    explicit Curve(std::vector<CurveKey> keys);

    /// Content writes a list of keys, each [time, value] or [time, value, inTangent, outTangent] or a map of those
    /// names; or a map {"keys": [...], "preWrap": "Loop", "postWrap": "Clamp"}. Throws ValueError otherwise.
    static Curve FromValue(const Value& value);

    float Evaluate(float time) const;

    /// Adds a key with flat tangents, keeping the order; its index, or nothing when a key has that time already.
    std::optional<std::size_t> AddKey(float time, float value);
    std::optional<std::size_t> AddKey(CurveKey key);
    /// Gives the key one tangent on both sides: 0 takes the slope through its neighbours, limited so that the curve
    /// does not overshoot them; 1 makes it flat; weights between blend the two.
    void SmoothTangents(std::size_t index, float weight);

    std::span<const CurveKey> Keys() const { return m_keys; }
    void SetWrap(CurveWrap before, CurveWrap after);
    CurveWrap WrapBefore() const { return m_before; }
    CurveWrap WrapAfter() const { return m_after; }

    bool operator==(const Curve&) const = default;

private:
    float Wrapped(float time) const;

    std::vector<CurveKey> m_keys;
    CurveWrap m_before = CurveWrap::Clamp;
    CurveWrap m_after = CurveWrap::Clamp;
};

} // namespace Axle
