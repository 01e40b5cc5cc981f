#pragma once

#include "Code/Game/Truck/ITruckController.h"
#include "Engine/Scene/Component.h"

#include <optional>

namespace Axle {

class MeshRenderer;
class Renderer;

/// The body paint of a truck. At creation it remembers, renderer by renderer, the colour of every mesh whose
/// material is marked as paint (a "_Paint" value); a prestige level or the dealer's colour then recolours those
/// meshes on copies of their materials, and the default puts back exactly what was seen at creation.
class TruckCustomisation : public Component, public ITruckCustomisation {
public:
    /// The material value that marks a surface as paint.
    static constexpr std::string_view k_paintProperty = "_Paint";

    void ChangeColour(Colour colour) override;
    void ChangeToDefaultColour() override;
    const std::vector<Ref<MeshRenderer>>& BodyRenderers() const { return m_bodyRenderers; }

protected:
    void OnCreate() override;

private:
    std::vector<Ref<MeshRenderer>> m_bodyRenderers;
    /// One for each renderer, at the same place: none for a renderer that had no material at creation.
    std::vector<std::optional<Colour>> m_defaultBodyColours;
};

/// Marks which side of the truck a wheel's pivot sits on; read by no code.
class WheelPivot : public Component {
public:
    enum class Side { Right = 0, Left = 1 };
    AXLE_FIELDS(m_side)

private:
    Side m_side = Side::Right;
};

/// Marks a truck template's visible axle; no behaviour.
class AxleController : public Component {};
/// Marks a point on a visible axle; no behaviour.
class AxleMarker : public Component {};

} // namespace Axle
