/*
 * Works out the shape and measures of a track section, and copies sections and their placements.
 * DiraCurve picks the height profile by kind, GetSectionLength measures it in short chords, and
 * both the equalise curve and the tile count divide by that length. The equalise curve is stored,
 * not derived on demand, so it has to be recalculated after the hill's profile changes.
 */
#include "Code/Game/Level/LevelSection.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Axle {

namespace {

constexpr float k_checkpointLength = 10.0f;
constexpr float k_loopLength = 40.0f;
constexpr float k_boosterLength = 10.0f;
/// A drawbridge section is half a metre longer than its bridge, so the deck clears the far rim.
constexpr float k_drawbridgeSlack = 0.5f;

Curve Flat(float length, float rise = 0.0f) {
    return Curve({{0.0f, 0.0f}, {length, rise}});
}

/// A quarter circle of radius 8 dropping from the start, then a level run out to 15: the way down of a split loop.
Curve SplitLoop() {
    // Nine keys 11 degrees apart cover 0 to 88 degrees, just short of the full quarter.
    constexpr int k_arcKeys = 9;
    constexpr float k_radius = 8.0f;
    constexpr float k_degreeStep = 11.0f;
    // The negative sign turns the sine downwards, so the arc drops. The first key comes out at (0,
    // 0), the fifth at about (2.25, -5.56) and the ninth at about (7.72, -8.0).
    constexpr float k_toRadians = -0.017453292f;
    std::vector<CurveKey> keys;
    for (int k = 0; k < k_arcKeys; ++k) {
        const float angle = (180.0f - k_degreeStep * static_cast<float>(k)) * k_toRadians;
        keys.push_back({k_radius + k_radius * std::cos(angle), k_radius * std::sin(angle)});
    }
    keys.push_back({15.0f, -k_radius});
    // Chord slopes on the arc make it bend evenly; the last key stays flat so the run out is level.
    for (int k = 0; k < k_arcKeys; ++k) {
        // The run-out key is already in the list, so the last arc key has a next one too.
        const CurveKey& next = keys[static_cast<std::size_t>(k) + 1];
        CurveKey& key = keys[static_cast<std::size_t>(k)];
        key.outTangent = (next.value - key.value) / (next.time - key.time);
        // The first key has nothing before it, so its in tangent keeps the default.
        if (k > 0) {
            const CurveKey& before = keys[static_cast<std::size_t>(k) - 1];
            key.inTangent = (key.value - before.value) / (key.time - before.time);
        }
    }
    return Curve(std::move(keys));
}

} // namespace

float DrawBridgeLengths::Of(Length length) {
    switch (length) {
    case Length::Medium: return k_mediumLength;
    case Length::Long: return k_longLength;
    default: return k_shortLength;
    }
}

// Takes the first and last key as the ends, so the keys have to be in time order. An empty curve
// gives four zeros and hence a length of 0.
ProfileEnds ProfileEnds::Of(const Curve& curve) {
    const std::span<const CurveKey> keys = curve.Keys();
    if (keys.empty()) {
        return {};
    }
    return {keys.front().time, keys.front().value, keys.back().time, keys.back().value};
}

// The lock offset moves along with the position, so a coin that sits on a prop shifts by the same
// amount. The index of that prop is kept, while the ground lock starts at its defaults.
LevelSection::Coin::Coin(const Coin& other, Vec3 offset)
    : m_position(other.m_position + offset),
      m_value(other.m_value),
      m_lockToProp(other.m_lockToProp),
      m_propToLockTo(other.m_propToLockTo),
      m_propLockOffset(other.m_propLockOffset + Vec2(offset.x, offset.y)) {}

void LevelSection::Coin::CycleValue() {
    m_value = m_value == 3 ? 1 : m_value + 1;
}

// The ground lock and the instance references also start afresh, so the copy does not point at the
// original's instances.
LevelSection::Prop::Prop(const Prop& other, Vec3 offset)
    : m_type(other.m_type),
      m_position(other.m_position + offset),
      m_rotation(other.m_rotation),
      m_handleOffset(other.m_handleOffset),
      m_waitForTrigger(other.m_waitForTrigger),
      m_triggerDistance(other.m_triggerDistance),
      m_windForce(other.m_windForce),
      m_windDistance(other.m_windDistance) {}

// Stepping by number needs the enum values to stay gapless with PlatformC last; a type added after
// it would not be reached.
void LevelSection::Prop::CycleType() {
    m_type = m_type == PropType::PlatformC ? PropType::Trailer : static_cast<PropType>(static_cast<int>(m_type) + 1);
}

// Worked out from the type alone; the stored m_handleOffset is not read.
Vec3 LevelSection::Prop::HandleOffset() const {
    const bool trailer = m_type == PropType::Trailer || m_type == PropType::TrailerB;
    return trailer ? Vec3(0.08f, 1.52f, 0.0f) : Vec3(0.0f);
}

// Fields are copied by hand, so one that is not listed here, such as m_carCrushingLength or
// m_configID, takes the class default. A new field has to be added here if copies are to keep it.
LevelSection LevelSection::CopyOf(const LevelSection& other) {
    LevelSection copy(other.m_type);
    copy.m_diraCurve = Curve(std::vector<CurveKey>(other.m_diraCurve.Keys().begin(), other.m_diraCurve.Keys().end()));
    copy.m_equaliseCurve =
        Curve(std::vector<CurveKey>(other.m_equaliseCurve.Keys().begin(), other.m_equaliseCurve.Keys().end()));
    copy.m_noiseOverride = other.m_noiseOverride;
    copy.m_noiseAmplitude = other.m_noiseAmplitude;
    copy.m_coins = other.m_coins;
    copy.m_fuel = other.m_fuel;
    copy.m_props = other.m_props;
    copy.m_ravineWidth = other.m_ravineWidth;
    copy.m_ravineOffset = other.m_ravineOffset;
    copy.m_crumbleDelay = other.m_crumbleDelay;
    copy.m_platformOffset = other.m_platformOffset;
    copy.m_bridgeType = other.m_bridgeType;
    copy.m_drawbridgeLength = other.m_drawbridgeLength;
    copy.m_openingTime = other.m_openingTime;
    copy.m_openTime = other.m_openTime;
    copy.m_closingTime = other.m_closingTime;
    copy.m_closedTime = other.m_closedTime;
    copy.m_openAngle = other.m_openAngle;
    copy.m_triggerDistance = other.m_triggerDistance;
    copy.m_hingeFromRight = other.m_hingeFromRight;
    copy.m_startOpen = other.m_startOpen;
    copy.m_waitForTrigger = other.m_waitForTrigger;
    copy.m_instantRotate = other.m_instantRotate;
    copy.m_loopType = other.m_loopType;
    return copy;
}

Curve LevelSection::DiraCurve() const {
    switch (m_type) {
    case LevelSectionType::Dira: return m_diraCurve;
    case LevelSectionType::CarCrushing: return Flat(m_carCrushingLength);
    case LevelSectionType::Ravine: return Flat(m_ravineWidth, m_ravineOffset);
    // A medium bridge of 17.5 gives a section of 18 metres.
    case LevelSectionType::Drawbridge: return Flat(DrawBridgeLengths::Of(m_drawbridgeLength) + k_drawbridgeSlack);
    case LevelSectionType::Loop: return m_loopType == LoopType::Split ? SplitLoop() : Flat(k_loopLength);
    case LevelSectionType::Booster: return Flat(k_boosterLength);
    default: return Flat(k_checkpointLength);
    }
}

// The step has to be above zero or the loop would not end. For a profile from 0 to 1 with a step
// of 0.4, the loop adds the chords to 0.4 and 0.8, and the return adds the last one to 1, so no
// remainder is lost.
float LevelSection::GetSectionLength() const {
    const Curve curve = DiraCurve();
    const ProfileEnds ends = ProfileEnds::Of(curve);
    Vec2 previous{ends.t0, curve.Evaluate(ends.t0)};
    float sum = 0.0f;
    for (float t = ends.t0 + m_lengthSampleOffset; t < ends.t1; t += m_lengthSampleOffset) {
        const Vec2 point{t, curve.Evaluate(t)};
        sum += glm::length(point - previous);
        previous = point;
    }
    return sum + glm::length(Vec2(ends.t1, curve.Evaluate(ends.t1)) - previous);
}

void LevelSection::CalculateEqualiseCurve() {
    // Built from the authored hill profile, which is the only one that a tile mesh is bent onto.
    const Curve& curve = m_diraCurve;
    const ProfileEnds ends = ProfileEnds::Of(curve);
    // The length is that of the section's kind, which is measured on m_diraCurve for a hill; for
    // other kinds the two profiles differ.
    const float arc = GetSectionLength();
    Curve equalise;
    equalise.AddKey(0.0f, 0.0f);
    Vec2 previous{ends.t0, ends.h0};
    float sum = 0.0f;
    for (float t = ends.t0 + m_equaliseSampleOffset; sum < arc && t < ends.t1; t += m_equaliseSampleOffset) {
        const Vec2 point{t, curve.Evaluate(t)};
        sum += glm::length(point - previous);
        // The key's time is the share of the arc covered, and its value the share of the time
        // span. If 22 of 110 metres of arc are covered at t 15 of 100, the key is (0.2, 0.15):
        // steep ground uses up arc faster than distance.
        equalise.AddKey(sum / arc, (t - ends.t0) / ends.Length());
        previous = point;
    }
    equalise.AddKey(1.0f, 1.0f);
    // Tangents are smoothed once the list is complete, because they depend on the neighbouring
    // keys.
    for (std::size_t i = 0; i < equalise.Keys().size(); ++i) {
        equalise.SmoothTangents(i, 0.0f);
    }
    m_equaliseCurve = std::move(equalise);
}

int LevelSection::GetTiles(float meshLength) const {
    // Written as a negated test so that NaN also ends here, along with zero and negative lengths.
    if (!(meshLength > 0.0f)) {
        return 1;
    }
    // Rounds down: an arc of 45 with a mesh of 10 gives 4 tiles, and an arc of 6 gives 0, which is
    // raised to 1.
    const int tiles = static_cast<int>(std::floor(GetSectionLength() / meshLength));
    return tiles < 2 ? 1 : tiles;
}

} // namespace Axle
