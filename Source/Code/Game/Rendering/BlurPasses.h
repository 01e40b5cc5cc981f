#pragma once

#include "Code/Game/Rendering/PostEffectsBaseWexel.h"

namespace Axle {

class Material;
class RenderTexture;
class Texture;

/// The blur kernels of the background, shared by the two ways of blurring it.
enum class BlurKind { StandardGauss = 0, SgxGauss = 1 };

/// How one blur runs: set by the race camera's BlurWexel.
struct BlurSettings {
    /// Textures are 2^(downsample + 1) times smaller than the source.
    int downsample = 1;
    float blurSize = 3.0f;
    int blurIterations = 2;
    bool intermediateDownsample = true;
    BlurKind blurType = BlurKind::StandardGauss;
};

/// The passes of "Hidden/FastBlurWexel": 0 downsamples, 1 and 2 (3 and 4) blur down and across, 5 lays the sharp
/// image over the blurred one.
namespace BlurPass {
inline constexpr int k_downsample = 0;
inline constexpr int k_composite = 5;
inline constexpr float k_defaultTapOffset = 1.5f;
} // namespace BlurPass

/// Downsamples `source` and blurs it into a new temporary texture of `width` x `height`, which the caller releases.
/// The spread of iteration i is spread(i) times the blur size.
std::shared_ptr<RenderTexture> BlurInto(const Texture& source, int width, int height, int intermediateWidth,
                                        int intermediateHeight, const BlurSettings& settings, Material& material,
                                        bool spreadGrowsByIteration);

/// On the hidden camera that draws the background: blurs what it drew into the texture that the race camera lays
/// behind its sharp layers.
class BlurWexelSeparatePass : public PostEffectsBaseWexel {
public:
    AXLE_FIELDS(m_tapOffset)

    void SetValues(const BlurSettings& settings, std::shared_ptr<RenderTexture> renderTexture,
                   std::shared_ptr<RenderTexture> blurredTexture);
    void OnPostRender(Camera& camera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BlurSettings m_settings;
    std::shared_ptr<RenderTexture> m_renderTexture;
    std::shared_ptr<RenderTexture> m_blurredTexture;
    float m_tapOffset = BlurPass::k_defaultTapOffset;
    std::shared_ptr<Shader> m_blurShader;
    std::shared_ptr<Material> m_blurMaterial;
    Ref<Camera> m_thisCam;
};

/// On the race camera when the blur is composited as an image pass rather than laid under the sharp layers.
class BlurWexelOnRenderImage : public PostEffectsBaseWexel {
public:
    AXLE_FIELDS()

    void SetValues(const BlurSettings& settings, bool renderSeparatePass, int width, int height);
    bool HasImagePass() const override { return true; }
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;

private:
    BlurSettings m_settings;
    bool m_renderSeparatePass = true;
    int m_rtWidth = 960;
    int m_rtHeight = 640;
    std::shared_ptr<Shader> m_blurShader;
    std::shared_ptr<Material> m_blurMaterial;
};

} // namespace Axle
