#include "Tools/Baker/ModelParts.h"

#include <cmath>

// Occlusion baked into the vertex colours: the ground term of the renderer's builder (darker near the ground and
// on faces turned down), and a concavity term that looks out from each corner over its hemisphere through a grid
// of the cells that the model's triangles touch, so that a corner walled in by other parts sees less sky.
namespace Axle::Baker::Detail {
namespace {

constexpr int k_mostCells = 96;
constexpr int k_rays = 16;
constexpr int k_stepsPerRay = 4;
/// Rays keep this far above the face's own plane, where the face's own cells would shadow it.
constexpr float k_lowestRaySine = 0.45f;

class Occupancy {
public:
    Occupancy(const Model& model, float radius) {
        for (const Node& node : model.nodes) {
            for (const Primitive& primitive : node.primitives) {
                for (const Vec3& p : primitive.positions) {
                    m_min = glm::min(m_min, p);
                    m_max = glm::max(m_max, p);
                }
            }
        }
        const Vec3 size = m_max - m_min;
        m_cell = std::max({radius * 0.25f, size.x / k_mostCells, size.y / k_mostCells, size.z / k_mostCells, 1e-3f});
        m_min -= Vec3(m_cell);
        for (int axis = 0; axis < 3; ++axis) {
            m_count[axis] = static_cast<int>(std::ceil((size[axis] + 2.0f * m_cell) / m_cell)) + 1;
        }
        m_filled.assign(static_cast<std::size_t>(m_count.x) * m_count.y * m_count.z, false);
        for (const Node& node : model.nodes) {
            for (const Primitive& primitive : node.primitives) {
                for (std::size_t t = 0; t + 2 < primitive.indices.size(); t += 3) {
                    Fill(primitive.positions[primitive.indices[t]], primitive.positions[primitive.indices[t + 1]],
                         primitive.positions[primitive.indices[t + 2]]);
                }
            }
        }
    }

    float Cell() const { return m_cell; }

    bool Filled(Vec3 p) const {
        const glm::ivec3 c = glm::ivec3(glm::floor((p - m_min) / m_cell));
        if (glm::any(glm::lessThan(c, glm::ivec3(0))) || glm::any(glm::greaterThanEqual(c, m_count))) {
            return false;
        }
        return m_filled[Index(c)];
    }

private:
    std::size_t Index(glm::ivec3 c) const {
        return (static_cast<std::size_t>(c.z) * m_count.y + c.y) * m_count.x + c.x;
    }

    /// Marks the cells of a triangle by sampling it at half a cell apart.
    void Fill(Vec3 a, Vec3 b, Vec3 c) {
        const float longest = std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
        const int steps = std::max(1, static_cast<int>(std::ceil(longest / (m_cell * 0.5f))));
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; i + j <= steps; ++j) {
                const float u = static_cast<float>(i) / steps;
                const float v = static_cast<float>(j) / steps;
                const Vec3 p = a + (b - a) * u + (c - a) * v;
                const glm::ivec3 cell =
                    glm::clamp(glm::ivec3(glm::floor((p - m_min) / m_cell)), glm::ivec3(0), m_count - 1);
                m_filled[Index(cell)] = true;
            }
        }
    }

    Vec3 m_min{std::numeric_limits<float>::max()};
    Vec3 m_max{std::numeric_limits<float>::lowest()};
    float m_cell = 1.0f;
    glm::ivec3 m_count{1};
    std::vector<bool> m_filled;
};

/// Directions over the hemisphere about +y, spread by the golden angle and kept above the lowest slope.
std::array<Vec3, k_rays> HemisphereRays() {
    std::array<Vec3, k_rays> rays;
    for (int i = 0; i < k_rays; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / k_rays;
        const float up = k_lowestRaySine + (1.0f - k_lowestRaySine) * t;
        const float across = std::sqrt(1.0f - up * up);
        const float angle = static_cast<float>(i) * 2.39996323f;
        rays[static_cast<std::size_t>(i)] = {std::cos(angle) * across, up, std::sin(angle) * across};
    }
    return rays;
}

/// The share of rays from a corner that meet the model within the radius.
float Enclosure(const Occupancy& grid, Vec3 at, Vec3 normal, float radius) {
    static const std::array<Vec3, k_rays> k_hemisphere = HemisphereRays();
    const Vec3 helper = std::abs(normal.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 u = glm::normalize(glm::cross(helper, normal));
    const Vec3 v = glm::cross(normal, u);
    const Vec3 start = at + normal * (grid.Cell() * 1.5f);
    int blocked = 0;
    for (const Vec3& ray : k_hemisphere) {
        const Vec3 direction = u * ray.x + normal * ray.y + v * ray.z;
        for (int step = 1; step <= k_stepsPerRay; ++step) {
            if (grid.Filled(start + direction * (radius * static_cast<float>(step) / k_stepsPerRay))) {
                ++blocked;
                break;
            }
        }
    }
    return static_cast<float>(blocked) / k_rays;
}

float LowestPoint(const Model& model) {
    float lowest = std::numeric_limits<float>::max();
    for (const Node& node : model.nodes) {
        for (const Primitive& primitive : node.primitives) {
            for (const Vec3& p : primitive.positions) {
                lowest = std::min(lowest, p.y);
            }
        }
    }
    return lowest == std::numeric_limits<float>::max() ? 0.0f : lowest;
}

} // namespace

void BakeOcclusion(Model& model, const OcclusionSettings& settings) {
    const float ground = settings.ground.value_or(LowestPoint(model));
    const Occupancy grid(model, settings.radius);
    for (Node& node : model.nodes) {
        for (Primitive& primitive : node.primitives) {
            if (primitive.surface == Surface::Light) {
                continue; // a lamp glows the same in a corner
            }
            for (std::size_t i = 0; i < primitive.positions.size(); ++i) {
                const Vec3 p = primitive.positions[i];
                const Vec3 n = primitive.normals[i];
                // The renderer's builder's ground term: a squared falloff over `reach` above the ground.
                const float height = std::clamp((p.y - ground) / std::max(settings.reach, 1e-3f), 0.0f, 1.0f);
                const float nearGround = (1.0f - height) * (1.0f - height);
                const float facing = 0.78f + 0.22f * (n.y * 0.5f + 0.5f);
                const float enclosed = settings.concavity > 0.0f ? Enclosure(grid, p, n, settings.radius) : 0.0f;
                const float light =
                    (1.0f - settings.strength * nearGround) * facing * (1.0f - settings.concavity * enclosed);
                Colour& colour = primitive.colours[i];
                colour = {colour.r * light, colour.g * light, colour.b * light, colour.a};
            }
        }
    }
}

} // namespace Axle::Baker::Detail
