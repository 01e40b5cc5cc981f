#pragma once

#include "Engine/Base/Maths.h"

namespace Axle {

/// The shortest turn that brings direction from onto direction to; none when either has no length.
inline Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalised(from);
    const Vec3 b = Normalised(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) {
        return k_noRotation;
    }
    const float cosine = glm::dot(a, b);
    if (cosine < -0.99999f) {
        // Opposite directions: any axis across them will do.
        Vec3 axis = glm::cross(Vec3(1.0f, 0.0f, 0.0f), a);
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(Vec3(0.0f, 1.0f, 0.0f), a);
        }
        return glm::angleAxis(k_pi, glm::normalize(axis));
    }
    const Vec3 cross = glm::cross(a, b);
    return glm::normalize(Quat(1.0f + cosine, cross.x, cross.y, cross.z));
}

} // namespace Axle
