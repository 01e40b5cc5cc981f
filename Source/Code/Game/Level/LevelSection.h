#pragma once

#include "Engine/Base/Curve.h"
#include "Engine/Base/Maths.h"
#include "Engine/Base/Ref.h"
#include "Engine/Scene/Declare.h"

#include <vector>

namespace Axle {

class PropObject;

/// Which of the three drawbridges a drawbridge section holds; their lengths are the bridge's own.
struct DrawBridgeLengths {
    enum class Length { Short = 0, Medium = 1, Long = 2 };
    /// Metres.
    static constexpr float k_shortLength = 10.0f;
    static constexpr float k_mediumLength = 17.5f;
    static constexpr float k_longLength = 25.0f;
    static float Of(Length length);
};

/// One authored piece of a track: its kind, its height profile over distance, and what stands on it. Sections join
/// end to end in the level's list. Local x of the profile runs along the track and its value is height; both are
/// metres. A record of the level's template: the level owns it, and it owns its three placement lists.
class LevelSection {
public:
    enum class LevelSectionType {
        Dira = 0,
        Checkpoint = 1,
        CarCrushing = 2,
        Ravine = 3,
        Drawbridge = 4,
        Loop = 5,
        Booster = 6
    };
    enum class BridgeType { Off = 0, Taut = 1, Slack = 2, Droopy = 3, Crumble = 4, Platform = 5 };
    enum class LoopType { Standard = 0, Split = 1 };

    /// A coin's place, relative to the section: x from the profile's first time, y from its first value.
    struct Coin {
        AXLE_FIELDS(m_position, m_value, m_collected, m_lockToDira, m_diraLockX, m_diraLockY, m_lockToProp,
                    m_propToLockTo, m_propLockOffset)

        Coin() = default;
        /// Moved by the offset and not collected.
        Coin(const Coin& other, Vec3 offset);
        /// 1 -> 2 -> 3 -> 1.
        void CycleValue();

        Vec3 m_position{2.0f, 3.0f, 0.0f};
        /// 1, 2 or 3: picks the model and the credit.
        int m_value = 1;
        /// Taken in the current run.
        bool m_collected = false;
        bool m_lockToDira = false;
        float m_diraLockX = 0.0f;
        float m_diraLockY = 0.0f;
        /// Sits on the prop m_propToLockTo of the same section, so the ground's noise does not lift it.
        bool m_lockToProp = false;
        int m_propToLockTo = 0;
        Vec2 m_propLockOffset{0.0f};
    };

    struct Fuel {
        AXLE_FIELDS(m_position, m_collected)

        Fuel() = default;
        explicit Fuel(Vec3 position) : m_position(position) {}

        Vec3 m_position{2.0f, 3.0f, 0.0f};
        bool m_collected = false;
    };

    struct Prop {
        enum class PropType {
            Trailer = 0,
            Ball = 1,
            ExplosiveIncendiary = 2,
            ExplosiveShockwave = 3,
            Log = 4,
            LogB = 5,
            Fan = 6,
            TrailerB = 7,
            Tyre = 8,
            Boulder = 9,
            Platform = 10,
            PlatformB = 11,
            PlatformC = 12,
        };

        AXLE_FIELDS(m_type, m_position, m_rotation, m_handleOffset, m_waitForTrigger, m_triggerDistance, m_windForce,
                    m_windDistance, m_lockToDira, m_diraLockX, m_diraLockY, m_propID)

        Prop() = default;
        Prop(PropType type, Vec3 position) : m_type(type), m_position(position) {}
        /// Moved by the offset, with no id yet.
        Prop(const Prop& other, Vec3 offset);
        /// The next type, after PlatformC back to Trailer.
        void CycleType();
        /// Where the template's pivot sits from the placed point; only trailers have one.
        Vec3 HandleOffset() const;
        void SetHandleOffset(Vec3 offset) { m_handleOffset = offset; }

        PropType m_type = PropType::Trailer;
        Vec3 m_position{3.0f, 3.0f, 0.0f};
        /// Degrees about z.
        float m_rotation = 0.0f;
        Vec3 m_handleOffset{0.0f};
        bool m_waitForTrigger = false;
        float m_triggerDistance = -10.0f;
        float m_windForce = 0.5f;
        float m_windDistance = 20.0f;
        bool m_lockToDira = false;
        float m_diraLockX = 0.0f;
        float m_diraLockY = 0.0f;
        /// Given from the section's m_localID on first request; -1 until then.
        int m_propID = -1;
        /// The instances that the level made of this placement in each lane; the opponent's only for platforms or
        /// a prebuilt track.
        Ref<PropObject> m_propInstancePlayer;
        Ref<PropObject> m_propInstanceOpponent;
    };

    AXLE_FIELDS(m_type, m_diraCurve, m_equaliseCurve, m_startPos, m_endPos, m_noiseOverride, m_noiseAmplitude, m_coins,
                m_fuel, m_props, m_localID, m_ravineWidth, m_ravineOffset, m_crumbleDelay, m_platformOffset,
                m_bridgeType, m_drawbridgeLength, m_openingTime, m_openTime, m_closingTime, m_closedTime, m_openAngle,
                m_triggerDistance, m_hingeFromRight, m_startOpen, m_waitForTrigger, m_instantRotate, m_breakForce,
                m_configID, m_carCrushingLength, m_loopType, m_boostForce, m_editMode, m_showDrawbridgeTrigger,
                m_lengthSampleOffset, m_equaliseSampleOffset)

    LevelSection() = default;
    explicit LevelSection(LevelSectionType type) : m_type(type) {}
    /// The tile count is not used.
    LevelSection(LevelSectionType type, int /*tiles*/) : m_type(type) {}
    /// The same kind, profile, noise, placements and set-piece values; positions and authoring fields start afresh.
    static LevelSection CopyOf(const LevelSection& other);

    /// The height profile by kind. Only a hill keeps its own; the others are built anew on each call, so take it once.
    Curve DiraCurve() const;
    void SetDiraCurve(Curve curve) { m_diraCurve = std::move(curve); }
    /// Metres along the profile, measured in chords of m_lengthSampleOffset.
    float GetSectionLength() const;
    /// Rebuilds m_equaliseCurve, which maps a fraction of the hill's arc length to a fraction of its time span.
    void CalculateEqualiseCurve();
    /// How many tiles of this length cover the arc; at least 1.
    int GetTiles(float meshLength) const;
    int GetTiles() const { return 1; }

    LevelSectionType m_type = LevelSectionType::Dira;
    Curve m_diraCurve{{{0.0f, 0.0f}, {100.0f, 10.0f}}};
    Curve m_equaliseCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    /// Level positions of the ends, derived when the track is assembled.
    Vec3 m_startPos{0.0f};
    Vec3 m_endPos{0.0f};
    bool m_noiseOverride = false;
    float m_noiseAmplitude = 1.0f;
    std::vector<Coin> m_coins;
    std::vector<Fuel> m_fuel;
    std::vector<Prop> m_props;
    int m_localID = 0;
    /// Ravine: the gap's width and the far rim's height above the near one, metres.
    float m_ravineWidth = 30.0f;
    float m_ravineOffset = 0.0f;
    /// Seconds from a crumbling plank's first touch to its fall.
    float m_crumbleDelay = 0.4f;
    float m_platformOffset = -2.0f;
    BridgeType m_bridgeType = BridgeType::Off;
    DrawBridgeLengths::Length m_drawbridgeLength = DrawBridgeLengths::Length::Medium;
    /// Drawbridge: seconds of each phase, the opening in degrees, the trigger's x from the start.
    float m_openingTime = 3.0f;
    float m_openTime = 3.0f;
    float m_closingTime = 3.0f;
    float m_closedTime = 3.0f;
    float m_openAngle = 90.0f;
    float m_triggerDistance = -10.0f;
    bool m_hingeFromRight = false;
    bool m_startOpen = false;
    bool m_waitForTrigger = true;
    bool m_instantRotate = false;
    float m_breakForce = 100.0f;
    int m_configID = 0;
    float m_carCrushingLength = 30.0f;
    LoopType m_loopType = LoopType::Standard;
    float m_boostForce = 50.0f;
    bool m_editMode = false;
    bool m_showDrawbridgeTrigger = false;
    float m_lengthSampleOffset = 0.1f;
    float m_equaliseSampleOffset = 0.5f;
};

using LevelSectionType = LevelSection::LevelSectionType;

/// The first and last key of a profile: t0, h0, t1, h1.
struct ProfileEnds {
    float t0 = 0.0f;
    float h0 = 0.0f;
    float t1 = 0.0f;
    float h1 = 0.0f;
    static ProfileEnds Of(const Curve& curve);
    float Length() const { return t1 - t0; }
    float Rise() const { return h1 - h0; }
};

} // namespace Axle
