/*
 * Keeps a list of short-lived particles and draws them as one mesh of camera-facing quads. Play
 * and Emit add particles through Spawn; Simulate ages, moves and removes them, then spawns what
 * the rate and the loop call for. CollectDraws rebuilds the quads from the living particles each
 * time it is called. m_playing governs only the clock and the timed spawning, so particles go on
 * moving after Stop. Positions are stored in world or local space according to m_space, and
 * whatever reads them must convert to match.
 */
#include "Engine/Render/ParticleSystem.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(ParticleSystem, Renderer);

namespace {} // namespace

void ParticleSystem::OnCreate() {
    // A zero state would stay zero through each xorshift step and make every random number 0, so
    // seed 0 becomes 1. Play does not seed again, so a replay carries on with the stream.
    m_random = m_seed == 0 ? 1 : m_seed;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (m_playOnAwake) {
        // Children are left out, so that enabling this system does not start those that should
        // wait.
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    // Switched off, nothing advances the clock: left playing, the system would count as playing for good. Its
    // particles go too, so that none hang frozen in the air to carry on where they were when it comes back.
    m_playing = false;
    m_particles.clear();
}

// Living particles stay; only the clock and the fraction of a particle still owed start afresh.
// The burst is spawned at once, before the next Simulate.
void ParticleSystem::Play(bool withChildren) {
    m_playing = true;
    m_time = 0.0f;
    m_owed = 0.0f;
    if (m_burst > 0) {
        Spawn(m_burst);
    }
    if (withChildren) {
        for (const Ref<ParticleSystem>& child : Owner().FindAllInChildren<ParticleSystem>(Inactive::Include)) {
            // Playing this system a second time would emit its burst twice.
            if (child.Get() != this) {
                child->Play(false);
            }
        }
    }
}

void ParticleSystem::Stop(bool withChildren) {
    m_playing = false;
    if (withChildren) {
        for (const Ref<ParticleSystem>& child : Owner().FindAllInChildren<ParticleSystem>(Inactive::Include)) {
            if (child.Get() != this) {
                child->Stop(false);
            }
        }
    }
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

float ParticleSystem::Random01() {
    // xorshift32: the system's own stream, so that the same seed makes the same dust.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but never reaching 1.
    // Dividing all 32 bits could round up to 1.
    return static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
}

Vec3 ParticleSystem::ToWorld(Vec3 position) const {
    return m_space == SimulationSpace::World ? GetTransform().PointToWorld(position) : position;
}

void ParticleSystem::Spawn(int count) {
    // Draws a random number even when both ends are equal, so narrowing a range to one value does
    // not shift the numbers that follow.
    const auto pick = [this](Range range) { return range.min + (range.max - range.min) * Random01(); };
    // Particles over the limit are dropped, not put off: with 195 alive and a limit of 200, a
    // count of 10 adds 5.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_maxParticles; ++i) {
        Vec3 position{0.0f};
        Vec3 direction{0.0f, 0.0f, 1.0f};
        switch (m_shape) {
        case EmitShape::Point: break;
        case EmitShape::Sphere: {
            // An even z with an even angle spreads directions evenly over the sphere. The distance
            // below is even along the radius, so particles crowd towards the centre.
            const float z = Random01() * 2.0f - 1.0f;
            const float angle = Random01() * 6.2831853f;
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {ring * std::cos(angle), ring * std::sin(angle), z};
            position = direction * (m_shapeRadius * Random01());
            break;
        }
        case EmitShape::Cone: {
            // Spread within the half-angle around +z, from a disc of the shape's radius.
            const float angle = Random01() * 6.2831853f;
            // The square root spreads particles evenly over a disc instead of bunching them in the
            // middle. At 25 degrees a draw of 0.25 gives 0.466 * 0.5 = 0.233, about 13 degrees off
            // the axis. The position uses the same angle, so particles start on the side they lean
            // towards. The half-angle must stay below 90 degrees, where the tangent has no limit.
            const float spread = std::tan(m_shapeAngle * k_degreesToRadians) * std::sqrt(Random01());
            direction = glm::normalize(Vec3(std::cos(angle) * spread, std::sin(angle) * spread, 1.0f));
            const float r = m_shapeRadius * std::sqrt(Random01());
            position = {std::cos(angle) * r, std::sin(angle) * r, 0.0f};
            break;
        }
        case EmitShape::Box: position = (Vec3(Random01(), Random01(), Random01()) - 0.5f) * m_boxSize; break;
        }
        Particle particle{};
        if (m_space == SimulationSpace::World) {
            // World particles are placed once and stay behind when the object moves; local ones
            // are converted at each draw and move with it.
            particle.position = GetTransform().PointToWorld(position);
            particle.velocity = GetTransform().Rotation() * direction * pick(m_startSpeed);
        } else {
            particle.position = position;
            particle.velocity = direction * pick(m_startSpeed);
        }
        // CollectDraws divides by the lifetime, so it must not be zero.
        particle.lifetime = std::max(pick(m_startLifetime), 0.001f);
        particle.size = pick(m_startSize);
        particle.spin = Random01() * 6.2831853f;
        m_particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        // Velocity changes before position, so a step moves with the new speed. In local space
        // gravity acts along the object's own axes.
        particle.velocity += m_gravity * seconds;
        // Without the floor a long step would throw particles backwards: drag 4 over 0.5 seconds
        // gives a factor of -1.
        particle.velocity *= std::max(0.0f, 1.0f - m_drag * seconds);
        particle.position += particle.velocity * seconds;
    }
    // Removing the dead first makes room under the limit for the particles spawned below, and
    // keeps age / lifetime below 1 for drawing.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!m_playing) {
        return;
    }
    m_time += seconds;
    if (m_emitting && m_rate > 0.0f) {
        // Carries fractions over from step to step: a rate of 10 with steps of 0.03 owes 0.3 each
        // time, so the fourth step reaches 1.2, spawns one and keeps 0.2. Nothing builds up while
        // emission is off.
        m_owed += m_rate * seconds;
        const int due = static_cast<int>(m_owed);
        m_owed -= static_cast<float>(due);
        Spawn(due);
    }
    if (m_time >= m_duration) {
        if (m_looping) {
            // The overshoot is kept, so 5.02 of 5 seconds restarts at 0.02 and loops do not drift.
            // The floor avoids a remainder by zero. A step longer than several loops still gives
            // one burst.
            m_time = std::fmod(m_time, std::max(m_duration, 0.001f));
            if (m_burst > 0) {
                Spawn(m_burst);
            }
        } else {
            m_playing = false;
        }
    }
}

// With no particles the result stays an empty box, its min above its max.
Bounds ParticleSystem::WorldBounds() const {
    Bounds bounds;
    for (const Particle& particle : m_particles) {
        const Vec3 at =
            m_space == SimulationSpace::World ? particle.position : GetTransform().PointToWorld(particle.position);
        bounds.Encapsulate(Bounds::FromCentre(at, Vec3(particle.size)));
    }
    return bounds;
}

void ParticleSystem::CollectDraws(std::vector<DrawItem>& sink) {
    const Ref<Camera> camera = Camera::Main();
    if (m_particles.empty() || !camera) {
        return;
    }
    // Quads face the camera: built each frame in world space from the camera's right and up.
    const Vec3 right = camera->GetTransform().Right();
    const Vec3 up = camera->GetTransform().Up();
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<Colour> colours;
    std::vector<std::uint32_t> indices;
    positions.reserve(m_particles.size() * 4);
    // Far particles first, so that their blending comes out right within the system.
    std::vector<const Particle*> sorted;
    sorted.reserve(m_particles.size());
    for (const Particle& particle : m_particles) {
        sorted.push_back(&particle);
    }
    const Vec3 eye = camera->GetTransform().Position();
    const auto worldOf = [&](const Particle& p) {
        return m_space == SimulationSpace::World ? p.position : GetTransform().PointToWorld(p.position);
    };
    std::ranges::sort(sorted, std::greater<>(), [&](const Particle* p) { return glm::distance(worldOf(*p), eye); });
    for (const Particle* particle : sorted) {
        const float t = particle->age / particle->lifetime;
        // Half the quad's width, since a and b below reach from the centre to its sides. Start
        // size 0.3 with end size 2 is 0.45 wide at half its life, so this is 0.225.
        const float size = particle->size * Lerp(1.0f, m_endSize, t) * 0.5f;
        const Colour colour = Lerp(m_startColour, m_endColour, t);
        const Vec3 centre = worldOf(*particle);
        const float c = std::cos(particle->spin);
        const float s = std::sin(particle->spin);
        const Vec3 a = (right * c + up * s) * size;
        const Vec3 b = (up * c - right * s) * size;
        const auto first = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), {centre - a - b, centre + a - b, centre + a + b, centre - a + b});
        uvs.insert(uvs.end(), {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}});
        colours.insert(colours.end(), 4, colour);
        indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
    if (!m_quads) {
        m_quads = std::make_shared<Mesh>();
        m_quads->MarkDynamic();
    }
    // Positions must come before the other lists, because a new count empties those that no longer
    // match.
    m_quads->SetPositions(std::move(positions));
    m_quads->SetUvs(std::move(uvs));
    m_quads->SetColours(std::move(colours));
    m_quads->SetIndices(std::move(indices));
    m_quads->RecalculateBounds();
    static const std::shared_ptr<Material> k_default = [] {
        auto material = std::make_shared<Material>(Pipeline::BuiltinShader(Pipeline::Builtin::Sprite));
        material->SetName("Default particle");
        material->SetTexture("_MainTex", Pipeline::SoftDisc());
        return material;
    }();
    const std::shared_ptr<Material> material = SharedMaterial() ? SharedMaterial() : k_default;
    // The corners are already in world space, so the matrix is the identity; the object's own
    // would move them twice. The item holds plain pointers, and the mesh stays owned by this
    // system.
    sink.push_back({m_quads.get(), 0, material.get(), Mat4(1.0f)});
}

} // namespace Axle
