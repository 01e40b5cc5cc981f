/*
 * Turns renderer components into draw items: for each sub-mesh, a renderer appends its mesh, a
 * material and the object's world matrix to a sink that the caller owns. Materials and meshes are
 * shared until an Own call clones them; a flag remembers the clone, and setting a shared one
 * clears it. A skinned renderer lets the plain one build the items, then points them at a blended
 * copy of the mesh that it keeps between calls. Items hold raw pointers, so they must be used
 * while the meshes and materials they name are still held.
 */
#include "Engine/Render/Material.h"
#include "Engine/Render/Private/RenderSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(Renderer, Component);
AXLE_REGISTER(MeshFilter, Component);
AXLE_REGISTER(MeshRenderer, Renderer);
AXLE_REGISTER(SkinnedMeshRenderer, MeshRenderer);

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
    } else {
        m_materials.front() = std::move(material);
    }
    m_ownsFirst = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownsFirst = false;
}

// The clone takes the first slot, so SharedMaterial answers it too from then on. Setting materials
// anew clears the flag, and the next call clones again. The renderer keeps ownership of the
// pointer.
Material* Renderer::OwnMaterial() {
    if (m_materials.empty() || !m_materials.front()) {
        return nullptr;
    }
    if (!m_ownsFirst) {
        m_materials.front() = m_materials.front()->Clone();
        m_ownsFirst = true;
    }
    return m_materials.front().get();
}

void Renderer::OnEnable() {
    World::Use<RenderSystem>();
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    m_owned = false;
}

// The clone replaces m_mesh itself, so a MeshRenderer that falls back to this filter draws the
// deformed copy with no further step.
Mesh* MeshFilter::OwnMesh() {
    if (!m_mesh) {
        return nullptr;
    }
    if (!m_owned) {
        m_mesh = m_mesh->Clone();
        m_owned = true;
    }
    return m_mesh.get();
}

// With an empty field the filter is looked up on each call, so one that gets another mesh is
// followed at the next draw.
const Mesh* MeshRenderer::DrawnMesh() const {
    if (m_mesh) {
        return m_mesh.get();
    }
    const Ref<MeshFilter> filter = Owner().Find<MeshFilter>();
    return filter ? filter->SharedMesh().get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = DrawnMesh();
    return mesh ? mesh->GetBounds().Transformed(GetTransform().LocalToWorld()) : Bounds{};
}

void MeshRenderer::CollectDraws(std::vector<DrawItem>& sink) {
    const Mesh* mesh = DrawnMesh();
    if (!mesh) {
        return;
    }
    const auto& materials = SharedMaterials();
    // A mesh without sub-meshes still gives one item, for sub-mesh 0. With 4 sub-meshes and 2
    // materials, the items take materials 0, 1, 1, 1.
    const int count = std::max<int>(1, static_cast<int>(mesh->SubMeshes().size()));
    for (int sub = 0; sub < count; ++sub) {
        // Sub-meshes beyond the materials draw with the last one.
        const Material* material = materials.empty()
                                       ? Material::Error().get()
                                       : materials[std::min<std::size_t>(sub, materials.size() - 1)].get();
        sink.push_back({mesh, sub, material ? material : Material::Error().get(), GetTransform().LocalToWorld()});
    }
}

float SkinnedMeshRenderer::BlendShapeWeight(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_weights.size() ? m_weights[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) {
        return;
    }
    // The list grows only as far as the highest index set: index 2 on an empty list gives three
    // weights, the first two 0.
    if (m_weights.size() <= static_cast<std::size_t>(index)) {
        m_weights.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    }
    m_weights[index] = weight;
}

int SkinnedMeshRenderer::BlendShapeCount() const {
    const Mesh* mesh = DrawnMesh();
    return mesh ? static_cast<int>(mesh->BlendShapes().size()) : 0;
}

void SkinnedMeshRenderer::CollectDraws(std::vector<DrawItem>& sink) {
    const Mesh* source = DrawnMesh();
    if (!source || source->BlendShapes().empty()) {
        MeshRenderer::CollectDraws(sink);
        return;
    }
    // m_weights may be shorter than the source's shapes, or longer after a change of mesh: missing
    // weights count as 0 and surplus ones are ignored.
    std::vector<float> weights(source->BlendShapes().size(), 0.0f);
    std::copy_n(m_weights.begin(), std::min(m_weights.size(), weights.size()), weights.begin());
    // The blended copy is made again only when the weights or the source change, and only its positions and
    // normals when the source is the same: a scrolling track changes its weights every frame.
    const bool sourceChanged =
        !m_blended || m_blendedVersion != source->Version() || m_blendedSerial != source->Serial();
    if (sourceChanged || weights != m_blendedWeights) {
        // Blending starts from the source's own vertices each time, not from the last result, so
        // offsets do not pile up from frame to frame.
        std::vector<Vec3> positions(source->Positions().begin(), source->Positions().end());
        std::vector<Vec3> normals(source->Normals().begin(), source->Normals().end());
        for (std::size_t shape = 0; shape < weights.size(); ++shape) {
            // A weight of 50 gives 0.5, so an offset of (0, 2, 0) moves its vertex up by 1.
            const float w = weights[shape] / 100.0f;
            if (w == 0.0f) {
                continue;
            }
            const BlendShape& blend = source->BlendShapes()[shape];
            for (std::size_t i = 0; i < positions.size(); ++i) {
                positions[i] += blend.positions[i] * w;
                // A shape whose normals do not match the mesh's in number bends the positions
                // only.
                if (blend.normals.size() == normals.size()) {
                    normals[i] += blend.normals[i] * w;
                }
            }
        }
        // The copy is cloned once and refilled afterwards, even for another source mesh, which is
        // why a changed source rewrites the uvs, colours, indices and sub-meshes too. Its shapes
        // are cleared because their effect is already in the positions.
        if (!m_blended) {
            m_blended = source->Clone();
            m_blended->ClearBlendShapes();
            m_blended->MarkDynamic();
        }
        m_blended->SetPositions(std::move(positions));
        m_blended->SetNormals(std::move(normals));
        if (sourceChanged) {
            m_blended->SetUvs({source->Uvs().begin(), source->Uvs().end()});
            m_blended->SetColours({source->Colours().begin(), source->Colours().end()});
            m_blended->SetIndices({source->Indices().begin(), source->Indices().end()});
            m_blended->SetSubMeshes({source->SubMeshes().begin(), source->SubMeshes().end()});
        }
        m_blended->RecalculateBounds();
        m_blendedWeights = weights;
        m_blendedVersion = source->Version();
        m_blendedSerial = source->Serial();
    }
    const std::size_t before = sink.size();
    MeshRenderer::CollectDraws(sink);
    // Items before this index were in the sink already and must keep their meshes. The sub-mesh
    // numbers came from the source and fit the copy, which has the same sub-meshes.
    for (std::size_t i = before; i < sink.size(); ++i) {
        sink[i].mesh = m_blended.get();
    }
}

} // namespace Axle
