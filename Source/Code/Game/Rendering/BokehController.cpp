/*
 * Builds one screen-facing quad for a highlight and registers with the camera's blur, which then
 * drives it. The blur calls Show with a place and size or Hide when the highlight is out of view,
 * so nothing here runs per frame by itself. The quad is a child object with a dynamic mesh, and it
 * shares the blur's material.
 */
#include "Code/Game/Rendering/BokehController.h"

#include "Code/Game/Rendering/BlurWexel.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(BokehController, Component);

namespace {

constexpr int k_bokehQuality = 2;

// The main camera's blur wins; the other enabled cameras are searched only when it has none.
Ref<BlurWexel> FindBlur() {
    if (const Ref<Camera> main = Camera::Main()) {
        if (const Ref<BlurWexel> blur = main->Owner().Find<BlurWexel>()) {
            return blur;
        }
    }
    for (const Ref<Camera>& camera : Camera::AllEnabled()) {
        if (const Ref<BlurWexel> blur = camera->Owner().Find<BlurWexel>()) {
            return blur;
        }
    }
    return {};
}

} // namespace

// Below the required quality the whole object is switched off, not just this component.
void BokehController::OnCreate() {
    if (Application::QualityLevel() < k_bokehQuality) {
        Owner().SetActive(false);
    }
}

// Registration comes last, so the blur only ever holds controllers whose quad exists; one that
// fails a check is never added. It must also follow the blur's OnCreate, which empties the list.
void BokehController::OnFirstFrame() {
    m_blurWexel = FindBlur();
    if (!m_blurWexel) {
        WexelCore::Log("No depth of field script found on any camera. Disabling Bokeh Controller.");
        SetEnabled(false);
        return;
    }
    if (!m_blurWexel->BokehMaterial()) {
        WexelCore::Log("No bokeh material found on blur script. Disabling Bokeh Controller.");
        SetEnabled(false);
        return;
    }
    m_bokeh = SceneObject::Create(std::string(k_meshName), Ref<SceneObject>(&Owner()));
    m_bokeh->SetLayer(Owner().Layer());
    m_bokehMesh = std::make_shared<Mesh>();
    m_bokehMesh->MarkDynamic();
    const Ref<MeshRenderer> renderer = m_bokeh->Add<MeshRenderer>();
    renderer->SetMesh(m_bokehMesh);
    renderer->SetSharedMaterial(m_blurWexel->BokehMaterial());
    m_bokeh->SetActive(false);
    m_blurWexel->AddBokehController(Ref<BokehController>(*this));
}

// The corners run top left, top right, bottom left, bottom right, the order that the UVs and
// triangle indices expect. Around (100, 200) with half size 10 the first lands at (90, 210).
void BokehController::Show(const Camera& camera, Vec3 screen, float halfSize) {
    if (!m_bokeh) {
        return;
    }
    // The quad lives in world space, so the object under this one stays where it is and the corners carry it.
    const Transform& own = m_bokeh->GetTransform();
    const std::array<Vec2, 4> corners{Vec2(-1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(-1.0f, -1.0f), Vec2(1.0f, -1.0f)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec3 world = camera.ScreenToWorldPoint(
            {screen.x + corners[i].x * halfSize, screen.y + corners[i].y * halfSize, screen.z});
        // The renderer will apply the object's transform again, so world corners are first taken
        // into its local space.
        m_verts[i] = own.PointToLocal(world);
        m_colors[i] = m_color;
    }
    m_bokehMesh->SetPositions({m_verts.begin(), m_verts.end()});
    m_bokehMesh->SetUvs({m_uvs.begin(), m_uvs.end()});
    m_bokehMesh->SetColours({m_colors.begin(), m_colors.end()});
    m_bokehMesh->SetIndices({m_triangles.begin(), m_triangles.end()});
    m_bokehMesh->RecalculateBounds();
    m_bokeh->SetActive(true);
}

void BokehController::Hide() {
    if (m_bokeh) {
        m_bokeh->SetActive(false);
    }
}

} // namespace Axle
