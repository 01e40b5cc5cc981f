#pragma once

#include "Tools/Baker/Baker.h"
#include "Tools/Baker/Fields.h"

#include <map>

namespace Axle::Baker::Detail {

/// What a part hands down to the parts inside it.
struct Placement {
    /// From the part's space to the model's.
    Mat4 transform{1.0f};
    int node = 0;
    Colour colour = k_white;
    Surface surface = Surface::Solid;
};

/// Walks a recipe's parts and gathers their triangles, in the model's space, into the nodes that they belong to.
class PartReader {
public:
    /// The model with its root node; `palette` gives colours by name.
    PartReader(Model& model, std::map<std::string, Colour, std::less<>> palette);
    /// Parts that others place by name with "use".
    void SetDefinitions(const ValueMap* definitions) { m_definitions = definitions; }

    void ReadParts(const Value& parts, const std::string& path, const Placement& placement);
    /// Where each node's origin lies in the model's space, by node index.
    const std::vector<Vec3>& Origins() const { return m_origins; }

private:
    void ReadPart(const Fields& part, const Placement& placement);
    /// Every copy that "array" and "mirror" make, as a transform in the parent's space.
    std::vector<Mat4> Copies(const Fields& part) const;
    int AddNode(const std::string& name, const Placement& placement, const Mat4& transform);
    void AddShape(const Fields& part, const Placement& placement);
    /// A tread's links with the blend shapes "Half" and "Full" that scroll them; its node takes the shapes.
    void AddTread(const Fields& part, const Placement& placement, float bevel);
    void Use(const Fields& part, const Placement& placement);
    Colour ReadColour(const Value& value, const std::string& path) const;

    Model& m_model;
    std::map<std::string, Colour, std::less<>> m_palette;
    std::vector<Vec3> m_origins;
    std::map<std::string, int, std::less<>> m_nameCounts;
    const ValueMap* m_definitions = nullptr;
    int m_depth = 0;
};

/// Darkens the vertex colours of every primitive but the lights near the ground plane and in concave corners.
struct OcclusionSettings {
    std::optional<float> ground;
    float reach = 0.6f;
    float strength = 0.45f;
    float concavity = 0.5f;
    /// How far a corner looks for geometry around it, metres.
    float radius = 0.35f;
};
/// Positions are in the model's space.
void BakeOcclusion(Model& model, const OcclusionSettings& settings);

} // namespace Axle::Baker::Detail
