#pragma once

#include "Engine/Render/Renderer.h"

namespace Axle {

/// A value picked evenly between two ends for each particle.
struct Range {
    AXLE_FIELDS(min, max)
    float min = 0.0f;
    float max = 0.0f;

    static Range Of(float value) { return {value, value}; }
};

enum class EmitShape { Point, Sphere, Cone, Box };
enum class SimulationSpace { World, Local };

/// Camera-facing quads that are born, move, grow, fade and die: dust, sparks, smoke. The start values may change
/// while it plays and apply to particles born afterwards.
class ParticleSystem : public Renderer {
public:
    AXLE_FIELDS(m_duration, m_looping, m_playOnAwake, m_startLifetime, m_startSpeed, m_startSize, m_startColour,
                m_endColour, m_endSize, m_gravity, m_drag, m_rate, m_burst, m_maxParticles, m_shape, m_shapeRadius,
                m_shapeAngle, m_boxSize, m_space, m_emitting, m_sortingOffset, m_seed)
    AXLE_METHODS(Clear)

    /// Restarts the clock and emits. With children, their systems play too.
    void Play(bool withChildren = true);
    /// Ends emission; the living particles finish their lives.
    void Stop(bool withChildren = true);
    void Clear();
    /// Emits this many at once, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return m_playing; }
    /// Playing, or with particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    /// Seconds each particle lives.
    Range StartLifetime() const { return m_startLifetime; }
    void SetStartLifetime(Range lifetime) { m_startLifetime = lifetime; }
    /// Metres a second along the shape's direction.
    Range StartSpeed() const { return m_startSpeed; }
    void SetStartSpeed(Range speed) { m_startSpeed = speed; }
    /// Width of the quad in metres.
    Range StartSize() const { return m_startSize; }
    void SetStartSize(Range size) { m_startSize = size; }
    /// The emission switch: off stops new particles but not the clock.
    bool IsEmitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }
    /// Moves this system's particles nearer (negative) or further in the back-to-front sort, in metres.
    float SortingOffset() const { return m_sortingOffset; }
    void SetSortingOffset(float offset) { m_sortingOffset = offset; }
    /// Particles a second while emitting.
    float Rate() const { return m_rate; }
    void SetRate(float rate) { m_rate = rate; }

    /// Advances by this many seconds: what the render system does each frame with the game's delta.
    void Simulate(float seconds);

    Bounds WorldBounds() const override;
    void CollectDraws(std::vector<DrawItem>& sink) override;

protected:
    void OnCreate() override;
    /// Plays on each switch on with play-on-awake; a switch off stops it and clears its particles.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        float spin;
    };
    void Spawn(int count);
    Vec3 ToWorld(Vec3 position) const;
    float Random01();

    float m_duration = 5.0f;
    bool m_looping = true;
    bool m_playOnAwake = true;
    Range m_startLifetime = Range::Of(1.0f);
    Range m_startSpeed = Range::Of(1.0f);
    Range m_startSize = Range::Of(0.3f);
    Colour m_startColour = k_white;
    Colour m_endColour = k_white.WithAlpha(0.0f);
    /// Size at the end of life, times the start size.
    float m_endSize = 1.0f;
    Vec3 m_gravity{0.0f};
    /// Fraction of speed lost per second.
    float m_drag = 0.0f;
    float m_rate = 10.0f;
    int m_burst = 0;
    int m_maxParticles = 200;
    EmitShape m_shape = EmitShape::Cone;
    float m_shapeRadius = 0.2f;
    /// Half-angle of the cone, in degrees.
    float m_shapeAngle = 25.0f;
    Vec3 m_boxSize{1.0f};
    SimulationSpace m_space = SimulationSpace::World;
    bool m_emitting = true;
    float m_sortingOffset = 0.0f;
    std::uint32_t m_seed = 1;

    std::vector<Particle> m_particles;
    float m_time = 0.0f;
    float m_owed = 0.0f;
    bool m_playing = false;
    std::uint32_t m_random = 1;
    std::shared_ptr<Mesh> m_quads;
};

} // namespace Axle
