/*
 * Builds keyframe curves from content values and evaluates them by cubic Hermite interpolation.
 * The keys stay sorted by rising time, which the binary searches rely on: the constructor sorts
 * them and AddKey inserts at the right place. Evaluation first brings the time into the range of
 * the keys, then finds the segment around it and blends the values and tangents of its two ends.
 */
#include "Engine/Base/Curve.h"

#include "Engine/Base/Maths.h"
#include "Engine/Base/Value.h"

#include <fmt/format.h>

namespace Axle {
namespace {

// Anything that is not a list is read as a map. Tangents left out of either form are 0, so the
// curve is flat at that key.
CurveKey KeyFromValue(const Value& value) {
    if (value.IsList()) {
        const ValueList& list = value.AsList();
        if (list.size() != 2 && list.size() != 4) {
            throw ValueError("a key is [time, value] or [time, value, inTangent, outTangent]");
        }
        CurveKey key{list[0].AsFloat(), list[1].AsFloat()};
        if (list.size() == 4) {
            key.inTangent = list[2].AsFloat();
            key.outTangent = list[3].AsFloat();
        }
        return key;
    }
    const auto read = [&value](std::string_view name, bool needed) {
        const Value& field = value[name];
        if (field.IsNull() && needed) {
            throw ValueError(fmt::format("a key needs \"{}\"", name));
        }
        return field.IsNull() ? 0.0f : field.AsFloat();
    };
    // Refuses unknown names before reading the fields, so a misspelt "inTangent" is an error and
    // not a silent 0.
    for (const auto& [name, field] : value.AsMap()) {
        if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent") {
            throw ValueError(fmt::format("a key has no \"{}\"", name));
        }
    }
    return {read("time", true), read("value", true), read("inTangent", false), read("outTangent", false)};
}

std::vector<CurveKey> KeysFromValue(const Value& list) {
    std::vector<CurveKey> keys;
    for (std::size_t i = 0; const Value& key : list.AsList()) {
        try {
            keys.push_back(KeyFromValue(key));
        } catch (const ValueError& error) {
            // Puts the key's position in front, counted from 0: a fault in the third key reads
            // "key 2: ...".
            throw ValueError(fmt::format("key {}: {}", i, error.what()));
        }
        ++i;
    }
    return keys;
}

// The slope of the line between two keys.
float Slope(const CurveKey& from, const CurveKey& to) {
    return (to.value - from.value) / (to.time - from.time);
}

} // namespace

Curve::Curve(std::vector<CurveKey> keys) : m_keys(std::move(keys)) {
    // Stable, so two keys of the same time keep their given order and make a step: the first ends
    // the segment on its left, the second starts the one on its right.
    std::ranges::stable_sort(m_keys, {}, &CurveKey::time);
}

Curve Curve::FromValue(const Value& value) {
    if (value.IsList()) {
        return Curve(KeysFromValue(value));
    }
    Curve curve(KeysFromValue(value["keys"]));
    for (const auto& [name, field] : value.AsMap()) {
        if (name == "preWrap") {
            curve.m_before = field.AsEnum<CurveWrap>();
        } else if (name == "postWrap") {
            curve.m_after = field.AsEnum<CurveWrap>();
        } else if (name != "keys") {
            throw ValueError(fmt::format("a curve has no \"{}\"", name));
        }
    }
    return curve;
}

// Needs at least one key; Evaluate returns before this for an empty curve.
float Curve::Wrapped(float time) const {
    const float first = m_keys.front().time;
    const float last = m_keys.back().time;
    const CurveWrap wrap = time < first ? m_before : m_after;
    // Keys that span no time have no period to repeat, so they fall through to the clamp.
    if (wrap == CurveWrap::Loop && last > first) {
        return first + Repeat(time - first, last - first);
    }
    return std::clamp(time, first, last);
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    time = Wrapped(time);
    // Finds the first key strictly later than the time. A time exactly on a key therefore starts
    // that key's segment, and the span below is above zero.
    const auto right = std::ranges::upper_bound(m_keys, time, {}, &CurveKey::time);
    if (right == m_keys.begin()) {
        return m_keys.front().value;
    }
    if (right == m_keys.end()) {
        return m_keys.back().value;
    }
    const CurveKey& a = *(right - 1);
    const CurveKey& b = *right;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return a.value; // an infinite tangent holds the value until the next key
    }
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The weights of the two values and two tangents. Tangents are per unit of time while s runs
    // over the segment, hence the factor span. With flat keys (0, 0) and (2, 4), time 1 gives s =
    // 0.5 and h01 = 0.5, so the result is 2.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

std::optional<std::size_t> Curve::AddKey(float time, float value) {
    return AddKey(CurveKey{time, value});
}

std::optional<std::size_t> Curve::AddKey(CurveKey key) {
    // Unlike the constructor, this refuses a second key of the same time.
    const auto at = std::ranges::lower_bound(m_keys, key.time, {}, &CurveKey::time);
    if (at != m_keys.end() && at->time == key.time) {
        return std::nullopt;
    }
    const auto added = m_keys.insert(at, key); // may move the keys, so begin() is read after
    return static_cast<std::size_t>(added - m_keys.begin());
}

void Curve::SmoothTangents(std::size_t index, float weight) {
    if (index >= m_keys.size() || m_keys.size() < 2) {
        return;
    }
    const CurveKey& key = m_keys[index];
    float tangent = 0.0f;
    if (index == 0) {
        tangent = Slope(key, m_keys[1]);
    } else if (index + 1 == m_keys.size()) {
        tangent = Slope(m_keys[index - 1], key);
    } else {
        // The slope through both neighbours, limited as monotone cubic interpolation does.
        const float before = Slope(m_keys[index - 1], key);
        const float after = Slope(key, m_keys[index + 1]);
        const float through = Slope(m_keys[index - 1], m_keys[index + 1]);
        const float limit = 3.0f * std::min(std::abs(before), std::abs(after));
        // Slopes of opposite sign, or a flat one, mark a peak, dip or level stretch, where only a
        // flat tangent avoids overshoot. For evenly spaced keys with slopes 1 and 10, through is
        // 5.5 and limit 3, so the tangent is 3; a weight of 0.5 then makes it 1.5.
        tangent = before * after <= 0.0f ? 0.0f : Sign(through) * std::min(std::abs(through), limit);
    }
    tangent *= 1.0f - Clamp01(weight);
    m_keys[index].inTangent = tangent;
    m_keys[index].outTangent = tangent;
}

void Curve::SetWrap(CurveWrap before, CurveWrap after) {
    m_before = before;
    m_after = after;
}

} // namespace Axle
