#include "Tools/Baker/Shapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

// The loop of a tread runs clockwise as seen from -z: along the top from the rear wheel to the front one, round the
// front wheel, back along the bottom and round the rear wheel. A link sits at a distance along that loop, turned to
// lie along it, so a link moved on by a whole pitch stands where the next one stood.
namespace Axle::Baker::Detail {
namespace {

/// The guide tooth on a link's inner face, as a share of the link's size.
constexpr Vec3 k_toothShare{0.35f, 0.9f, 0.3f};

struct LoopPoint {
    Vec2 at;
    /// Along the loop.
    Vec2 tangent;
};

LoopPoint PointOnLoop(const Tread& tread, float distance) {
    const Vec2 span = tread.front - tread.rear;
    const float straight = glm::length(span);
    const Vec2 ahead = straight > 0.0f ? span / straight : Vec2(1.0f, 0.0f);
    // The side of the top run; the bottom run lies on the other.
    const Vec2 up{-ahead.y, ahead.x};
    const float arc = k_pi * tread.radius;
    const float loop = 2.0f * (straight + arc);
    float u = std::fmod(distance, loop);
    if (u < 0.0f) {
        u += loop;
    }
    // Round a wheel clockwise from the `from` side: the angle from `from` falls as the distance grows.
    const auto round = [&](Vec2 centre, Vec2 from, float along) {
        const float angle = -along / tread.radius;
        const Vec2 out = from * std::cos(angle) + Vec2(-from.y, from.x) * std::sin(angle);
        return LoopPoint{centre + out * tread.radius, {out.y, -out.x}};
    };
    if (u < straight) {
        return {tread.rear + up * tread.radius + ahead * u, ahead};
    }
    u -= straight;
    if (u < arc) {
        return round(tread.front, up, u);
    }
    u -= arc;
    if (u < straight) {
        return {tread.front - up * tread.radius - ahead * u, -ahead};
    }
    return round(tread.rear, -up, u - straight);
}

} // namespace

void AddTread(MeshBuilder& builder, const Mat4& transform, const Tread& tread, float shift, float bevel) {
    const float loop = 2.0f * (glm::length(tread.front - tread.rear) + k_pi * tread.radius);
    const float pitch = loop / static_cast<float>(tread.links);
    const Vec3 tooth = tread.link * k_toothShare;
    for (int i = 0; i < tread.links; ++i) {
        const LoopPoint point = PointOnLoop(tread, (static_cast<float>(i) + shift) * pitch);
        // The link's x runs along the loop and its y outwards, away from the wheels.
        const Mat4 place = glm::translate(Mat4(1.0f), Vec3(point.at, 0.0f)) *
                           glm::rotate(Mat4(1.0f), std::atan2(point.tangent.y, point.tangent.x), Vec3(0, 0, 1));
        builder.SetTransform(transform * place);
        builder.AddBox(Vec3(0.0f), tread.link, bevel);
        // The tooth is small enough to go unbevelled, which keeps the mesh that is blended every frame light.
        builder.AddBox(Vec3(0.0f, -(tread.link.y + tooth.y) * 0.5f, 0.0f), tooth);
    }
}

} // namespace Axle::Baker::Detail
