#pragma once

#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsMaterial2D.h"
#include "Engine/Scene/Component.h"

namespace Axle {

namespace PhysicsDetail {
struct ColliderState;
struct ShapeSink;
} // namespace PhysicsDetail

/// A shape of the 2D physics. It belongs to the nearest RigidBody2D on its object or above it, or else stands
/// still as scenery. It follows its transform's scale, a mirroring one too, and its object's layer.
class Collider2D : public Component {
public:
    AXLE_FIELDS(m_trigger, m_usedByEffector, m_offset, m_material)

    Collider2D();
    ~Collider2D() override;

    int Order() const override { return k_engineOrder - 1; }

    /// A trigger reports overlaps and pushes nothing.
    bool IsTrigger() const { return m_trigger; }
    void SetTrigger(bool trigger);
    /// An effector on the same object acts on what overlaps this trigger.
    bool IsUsedByEffector() const { return m_usedByEffector; }
    void SetUsedByEffector(bool used) { m_usedByEffector = used; }
    /// Metres in the object's space, before its scale.
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset);

    /// Null for the default material (friction 0.4, no bounce).
    const std::shared_ptr<PhysicsMaterial2D>& Material() const { return m_material; }
    void SetMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float Friction() const;
    float Bounciness() const;

    /// The body that carries this collider; empty when it is scenery.
    Ref<RigidBody2D> AttachedBody() const;
    /// Whether the world point lies inside the shape.
    bool OverlapPoint(Vec2 point) const;
    /// The middle of the shape's bounds in the world.
    Vec2 WorldCentre() const;

    PhysicsDetail::ColliderState* State() const { return m_state.get(); }
    /// Builds the shape again from its fields and transform: called by each shape's setters.
    void Rebuild();

protected:
    friend struct PhysicsDetail::ColliderState;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override;
    void OnParentChanged() override;

    /// Emits the shape's pieces in the object's own space, scale applied, offset not yet.
    virtual void EmitShapes(PhysicsDetail::ShapeSink& sink, Vec2 scale) const = 0;

private:
    bool m_trigger = false;
    bool m_usedByEffector = false;
    Vec2 m_offset{0.0f};
    std::shared_ptr<PhysicsMaterial2D> m_material;

    std::unique_ptr<PhysicsDetail::ColliderState> m_state;
};

class BoxCollider2D : public Collider2D {
public:
    AXLE_FIELDS(m_size)

    /// Metres, before the object's scale.
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size);

protected:
    void EmitShapes(PhysicsDetail::ShapeSink& sink, Vec2 scale) const override;

private:
    Vec2 m_size{1.0f};
};

class CircleCollider2D : public Collider2D {
public:
    AXLE_FIELDS(m_radius)

    /// Metres, before the larger of the object's x and y scales.
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    void EmitShapes(PhysicsDetail::ShapeSink& sink, Vec2 scale) const override;

private:
    float m_radius = 0.5f;
};

/// Outlines of any simple shape, concave ones too; each is cut into convex pieces of at most eight corners.
class PolygonCollider2D : public Collider2D {
public:
    AXLE_FIELDS(m_paths)

    int PathCount() const { return static_cast<int>(m_paths.size()); }
    /// The corners of one outline in the object's space, in either winding.
    std::span<const Vec2> Path(int index) const { return m_paths.at(index); }
    void SetPath(int index, std::vector<Vec2> points);
    void SetPathCount(int count);

protected:
    void EmitShapes(PhysicsDetail::ShapeSink& sink, Vec2 scale) const override;

private:
    std::vector<std::vector<Vec2>> m_paths;
};

/// A line through points: ground that holds from either side with no snag where segments meet, or, as a trigger, a
/// line to cross. Points closer together than the physics can tell apart are merged.
class EdgeCollider2D : public Collider2D {
public:
    AXLE_FIELDS(m_points)

    std::span<const Vec2> Points() const { return m_points; }
    /// Replaces the line at once, also while bodies rest on it.
    void SetPoints(std::vector<Vec2> points);

protected:
    void EmitShapes(PhysicsDetail::ShapeSink& sink, Vec2 scale) const override;

private:
    std::vector<Vec2> m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

} // namespace Axle
