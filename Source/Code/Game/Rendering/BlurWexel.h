#pragma once

#include "Code/Game/Rendering/BlurPasses.h"
#include "Engine/Scene/Layers.h"

#include <vector>

namespace Axle {

class BokehController;

/// The race camera's depth of field: a hidden camera draws the background layers at a reduced size and blurs them,
/// the result is laid on the screen before the race camera draws the sharp layers over it, and bokeh quads glow in
/// the blurred distance. Fewer and smaller passes at low quality.
class BlurWexel : public Component {
public:
    enum class BlurType { StandardGauss = 0, SgxGauss = 1 };

    AXLE_FIELDS(m_render, m_downsample, m_blurSize, m_blurIterations, m_intermediateDownsample, m_blurType,
                m_focusTransform, m_focusDistance, m_focusFadeOutDistance, m_renderSeparatePass, m_noBlending,
                m_blurAlwaysMask, m_blurSometimesMask, m_blurEverything, m_useBokeh, m_bokehStartSize, m_bokehEndSize,
                m_bokehEndDistanceOffset, m_bokehZOffset, m_bokehMaterial, m_rtWidth, m_rtHeight)

    static constexpr std::string_view k_separateCameraName = "BlurSeparatePassCamera";

    /// Bokeh sources draw in the order they register.
    void AddBokehController(const Ref<BokehController>& controller);
    void SetValues(BlurWexelSeparatePass& pass) const;
    void SetValues(BlurWexelOnRenderImage& pass) const;
    /// Cleared while a menu covers the race: the hidden camera stops drawing.
    void SetRender(bool render) { m_render = render; }

    const std::shared_ptr<Material>& BokehMaterial() const { return m_bokehMaterial; }
    /// Metres in front of the camera where the blur begins.
    float FocusDistance() const { return m_currentFocus; }
    int BlurIterations() const { return m_blurIterations; }
    int BlurWidth() const { return m_rtWidth; }
    int BlurHeight() const { return m_rtHeight; }
    const Ref<Camera>& SeparateCamera() const { return m_separateCamera; }

protected:
    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDisable() override;

private:
    BlurSettings Settings() const;
    void UpdateFocus();
    void UpdateSeparatePass();
    void DropSeparatePass();
    void UpdateImagePass();
    void UpdateBokeh();

    bool m_render = true;
    int m_downsample = 1;
    float m_blurSize = 3.0f;
    int m_blurIterations = 2;
    bool m_intermediateDownsample = true;
    BlurType m_blurType = BlurType::StandardGauss;
    Ref<SceneObject> m_focusTransform;
    float m_focusDistance = 0.0f;
    /// Metres behind the focus over which the blur fades in.
    float m_focusFadeOutDistance = 5.0f;
    bool m_renderSeparatePass = true;
    bool m_noBlending = true;
    LayerMask m_blurAlwaysMask;
    LayerMask m_blurSometimesMask;
    bool m_blurEverything = false;
    bool m_useBokeh = true;
    /// Pixels at the focus distance and at the far end.
    float m_bokehStartSize = 0.0f;
    float m_bokehEndSize = 50.0f;
    float m_bokehEndDistanceOffset = 50.0f;
    /// Metres nearer to the camera than the source.
    float m_bokehZOffset = 20.0f;
    std::shared_ptr<Material> m_bokehMaterial;
    int m_rtWidth = 960;
    int m_rtHeight = 640;

    std::vector<Ref<BokehController>> m_allBokehControllers;
    Ref<Camera> m_thisCam;
    std::shared_ptr<RenderTexture> m_rtBlur;
    std::shared_ptr<RenderTexture> m_rtBlurred;
    Ref<Camera> m_separateCamera;
    Ref<BlurWexelSeparatePass> m_separatePassScript;
    Ref<BlurWexelOnRenderImage> m_onRenderImageScript;
    LayerMask m_defaultCullingMaskState;
    float m_currentFocus = 0.0f;
};

} // namespace Axle
