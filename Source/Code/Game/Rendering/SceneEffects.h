#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Scene/Component.h"

#include <memory>

namespace Axle {

class Material;
class Texture;

/// How an environment's background sits under the track: read by the track builder when it lowers the background
/// below the deepest part of the course.
class BackgroundSettings : public Component {
public:
    AXLE_FIELDS(m_groundLevel, m_minOffset, m_alwaysUseRaisedStart)

    /// Metres: the height of the background's own ground.
    float m_groundLevel = 0.0f;
    /// Metres: a lowered background sinks at least this far.
    float m_minOffset = 5.0f;
    /// Shows the raised start line even when the background stays where it is.
    bool m_alwaysUseRaisedStart = false;
};

/// Turns its object by a random angle about each chosen axis when it is made, so that copies of one prop differ.
class RandomStartRotation : public Component {
public:
    AXLE_FIELDS(m_randomiseX, m_randomiseY, m_randomiseZ, m_rangeX, m_rangeY, m_rangeZ)

protected:
    void OnCreate() override;

private:
    bool m_randomiseX = true;
    bool m_randomiseY = true;
    bool m_randomiseZ = true;
    /// Degrees, both ends included.
    Vec2 m_rangeX{0.0f, 360.0f};
    Vec2 m_rangeY{0.0f, 360.0f};
    Vec2 m_rangeZ{0.0f, 360.0f};
};

/// Removes its object below the highest quality: destroyed, or only switched off.
class DeactivateOnLowQuality : public Component {
public:
    AXLE_FIELDS(m_destroy)

protected:
    void OnCreate() override;

private:
    bool m_destroy = true;
};

/// Colours of the environment's particles, kept with the scene; it marks itself set on its first frame and then
/// rests.
class EnvironmentParticleColour : public Component {
public:
    AXLE_FIELDS(desertRoadColour, stadiumColour)

    Colour desertRoadColour = k_white;
    Colour stadiumColour = k_white;

    bool IsSet() const { return m_set; }

protected:
    void OnUpdate() override;

private:
    bool m_set = false;
};

} // namespace Axle
