/*
 * Runs the depth of field of the camera it sits on, once after each frame. It sizes the bokeh
 * discs, publishes the blur range to the shaders, then sets up either a hidden background camera
 * or a plain image pass according to the two mode flags. The passes receive their settings afresh
 * each time, so changed fields take effect without a restart. The camera's original culling mask
 * is saved at creation, and the later masks derive from it.
 */
#include "Code/Game/Rendering/BlurWexel.h"

#include "Code/Game/Rendering/BokehController.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(BlurWexel, Component);

namespace {

RenderTextureDesc BlurTarget(int width, int height) {
    return {.width = std::max(width, 1),
            .height = std::max(height, 1),
            .format = TextureFormat::Rgba8,
            .depthBits = 16,
            .samples = 1,
            .filter = FilterMode::Bilinear};
}

LayerMask Without(LayerMask mask, LayerMask removed) {
    return {mask.bits & ~removed.bits};
}

} // namespace

// The mask is saved before anything narrows it; OnDisable and both modes restore or build from
// this copy.
void BlurWexel::OnCreate() {
    m_thisCam = Owner().Find<Camera>();
    if (!m_thisCam) {
        WexelCore::Log("The BlurWexel script must be attached to a camera. Disabling because no camera was detected.");
        SetEnabled(false);
        return;
    }
    m_defaultCullingMaskState = m_thisCam->CullingMask();
    ShaderGlobals::DisableKeyword("NOT_USING_BLUR");
    ShaderGlobals::EnableKeyword("USING_BLUR");
    const int quality = Application::QualityLevel();
    // Quality 0 halves the texture sides, so 960 x 640 becomes 480 x 320 with a quarter of the
    // pixels. Levels other than 0, 1 and 2 keep the authored values.
    if (quality == 0) {
        m_blurIterations = 1;
        m_intermediateDownsample = true;
        m_rtWidth /= 2;
        m_rtHeight /= 2;
    } else if (quality == 1 || quality == 2) {
        m_blurIterations = 2;
        m_intermediateDownsample = true;
    }
    m_allBokehControllers.clear();
}

// Undoes what the update did to the camera and the shader keywords. The hidden camera goes first,
// while the texture it draws into still exists.
void BlurWexel::OnDisable() {
    DropSeparatePass();
    m_rtBlur.reset();
    m_rtBlurred.reset();
    if (m_onRenderImageScript) {
        m_onRenderImageScript->DestroyNow();
        m_onRenderImageScript = {};
    }
    if (m_thisCam) {
        m_thisCam->SetCullingMask(m_defaultCullingMaskState);
        m_thisCam->SetClearMode(ClearMode::Skybox);
        m_thisCam->SetBackdrop(nullptr);
    }
    ShaderGlobals::DisableKeyword("USING_BLUR");
    ShaderGlobals::EnableKeyword("NOT_USING_BLUR");
}

void BlurWexel::AddBokehController(const Ref<BokehController>& controller) {
    m_allBokehControllers.push_back(controller);
}

// Blurring everything doubles the blur size. The cast of the type relies on BlurType and BlurKind
// keeping the same numbers.
BlurSettings BlurWexel::Settings() const {
    return {.downsample = m_downsample,
            .blurSize = m_blurEverything ? m_blurSize * 2.0f : m_blurSize,
            .blurIterations = m_blurIterations,
            .intermediateDownsample = m_intermediateDownsample,
            .blurType = static_cast<BlurKind>(m_blurType)};
}

void BlurWexel::SetValues(BlurWexelSeparatePass& pass) const {
    pass.SetValues(Settings(), m_rtBlur, m_rtBlurred);
}

void BlurWexel::SetValues(BlurWexelOnRenderImage& pass) const {
    pass.SetValues(Settings(), m_renderSeparatePass, m_rtWidth, m_rtHeight);
}

void BlurWexel::OnAfterFrame() {
    if (!m_thisCam) {
        return;
    }
    UpdateBokeh();
    UpdateFocus();
    if (m_renderSeparatePass) {
        UpdateSeparatePass();
    } else {
        // The mode can change while running, so the camera's mask, clearing and backdrop are put
        // back here, or it would go on leaving out the always-blurred layers.
        DropSeparatePass();
        m_thisCam->SetCullingMask(m_defaultCullingMaskState);
        m_thisCam->SetClearMode(ClearMode::Skybox);
        m_thisCam->SetBackdrop(nullptr);
        m_thisCam->SetEnabled(m_render);
    }
    UpdateImagePass();
}

// A focus object overrides the fixed distance. Its offset is projected on the viewing direction,
// so moving it sideways does not shift the focus, and an object behind the camera counts as 0.
// With a focus of 12 and a fade of 5 the blur runs from 12 to 17, held within the near and far
// planes.
void BlurWexel::UpdateFocus() {
    m_currentFocus = m_focusDistance;
    if (m_focusTransform) {
        const Transform& camera = m_thisCam->GetTransform();
        const Vec3 offset = m_focusTransform->GetTransform().Position() - camera.Position();
        m_currentFocus = std::max(0.0f, glm::dot(offset, camera.Forward()));
    }
    const Camera& camera = *m_thisCam;
    ShaderGlobals::SetFloat("_BlurStart", m_currentFocus > camera.NearPlane() ? m_currentFocus : camera.NearPlane());
    ShaderGlobals::SetFloat("_BlurEnd", std::min(m_currentFocus + m_focusFadeOutDistance, camera.FarPlane()));
}

// The hidden camera is made on first use and then brought into line with the race camera every
// frame, since that one moves and may change its lens.
void BlurWexel::UpdateSeparatePass() {
    if (!m_separateCamera) {
        const Ref<SceneObject> hidden = SceneObject::Create(std::string(k_separateCameraName));
        m_separateCamera = hidden->Add<Camera>();
        m_separatePassScript = hidden->Add<BlurWexelSeparatePass>();
    }
    if (!m_rtBlur) {
        const int shift = m_downsample + 1;
        m_rtBlur = RenderTexture::Create(BlurTarget(m_rtWidth, m_rtHeight));
        m_rtBlurred = RenderTexture::Create(BlurTarget(m_rtWidth >> shift, m_rtHeight >> shift));
    }
    Camera& hidden = *m_separateCamera;
    const Rect viewport = hidden.Viewport();
    // The copy overwrites the hidden camera's settings, so its viewport is saved around it and
    // everything that must differ is set afterwards.
    hidden.CopyFrom(*m_thisCam);
    hidden.SetViewport(viewport);
    hidden.GetTransform().SetPose(m_thisCam->GetTransform().Position(), m_thisCam->GetTransform().Rotation());
    hidden.SetClearMode(ClearMode::Skybox);
    hidden.SetCullingMask(m_blurEverything ? m_defaultCullingMaskState
                                           : LayerMask{m_blurAlwaysMask.bits | m_blurSometimesMask.bits});
    // The lower depth puts the hidden camera ahead of the race camera, which needs the finished
    // blur when it draws.
    hidden.SetDepth(m_thisCam->Depth() - 0.5f);
    SetValues(*m_separatePassScript);

    // Layers in the always mask leave the race camera: mask 0111 without 0100 leaves 0011. Layers
    // in the sometimes mask stay, so both cameras draw them.
    m_thisCam->SetCullingMask(m_blurEverything ? LayerMask{} : Without(m_defaultCullingMaskState, m_blurAlwaysMask));
    m_thisCam->SetClearMode(m_noBlending ? ClearMode::DepthOnly : ClearMode::SolidColour);
    // Without blending the blurred picture is the main camera's backdrop: it fills only the pixels that the sharp
    // layers leave, where a copy before the camera drew would have filled every one.
    m_thisCam->SetBackdrop(m_noBlending && m_render ? m_rtBlurred : nullptr);
    ShaderGlobals::SetTexture("_FinalBlur", m_rtBlurred);
    hidden.SetTargetTexture(m_rtBlur);
    hidden.SetAspect(m_thisCam->Aspect());
    hidden.SetEnabled(m_render);
}

// Destroys the whole hidden object with its pass. The two textures stay, ready if the mode is
// switched on again.
void BlurWexel::DropSeparatePass() {
    if (m_separateCamera) {
        m_separateCamera->Owner().DestroyNow();
    }
    m_separateCamera = {};
    m_separatePassScript = {};
}

void BlurWexel::UpdateImagePass() {
    // Here the backdrop already puts the blur behind the sharp layers, so an image pass would be
    // wasted work.
    if (m_renderSeparatePass && m_noBlending) {
        if (m_onRenderImageScript) {
            m_onRenderImageScript->DestroyNow();
            m_onRenderImageScript = {};
        }
        return;
    }
    if (!m_onRenderImageScript) {
        m_onRenderImageScript = Owner().Add<BlurWexelOnRenderImage>();
    }
    SetValues(*m_onRenderImageScript);
}

void BlurWexel::UpdateBokeh() {
    const Camera& camera = *m_thisCam;
    const auto width = static_cast<float>(camera.PixelWidth());
    const auto height = static_cast<float>(camera.PixelHeight());
    for (const Ref<BokehController>& controller : m_allBokehControllers) {
        if (!controller) {
            continue;
        }
        const Vec3 world = controller->GetTransform().Position();
        const Vec3 screen = camera.WorldToScreenPoint(world);
        // A disc whose centre is just off the screen still reaches into it. An end size of 50
        // allows 25 pixels beyond each edge.
        const float margin = controller->EndSize() * 0.5f;
        const bool visible = m_useBokeh && screen.x >= -margin && screen.y >= -margin && screen.x <= width + margin &&
                             screen.y <= height + margin && screen.z >= 0.0f;
        if (!visible) {
            controller->Hide();
            continue;
        }
        const float distance = glm::length(world - camera.GetTransform().Position());
        // With focus 0, fade 5 and offset 50, a source 27.5 away gives 0.5. Sizes 0 to 50 then
        // give 25 pixels on a screen 640 high at a 40 degree field of view. Twice the height
        // doubles that, and twice the angle halves it.
        const float f = std::clamp((distance - m_focusDistance) /
                                       (m_focusDistance + m_focusFadeOutDistance + m_bokehEndDistanceOffset),
                                   0.0f, 1.0f);
        const bool own = controller->OverridesGlobalValues();
        const float start = own ? controller->StartSize() : m_bokehStartSize;
        const float end = own ? controller->EndSize() : m_bokehEndSize;
        const float size = (start + f * (end - start)) * (height / 640.0f) / (camera.FieldOfView() / 40.0f);
        // Pulling the disc forward could take it past the near plane and clip it, so it stops at
        // 1.1 times that distance.
        const float depth = std::max(screen.z - m_bokehZOffset, camera.NearPlane() * 1.1f);
        controller->Show(camera, {screen.x, screen.y, depth}, size * 0.5f);
    }
}

} // namespace Axle
