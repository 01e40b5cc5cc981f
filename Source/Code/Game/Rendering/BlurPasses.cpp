/*
 * Shrinks a picture, blurs it in repeated pairs of passes, and hands the result on by one of two
 * routes. BlurInto does the work for both, in temporary textures. The separate pass runs after its
 * camera has drawn and copies the result into a lasting texture, while the image pass publishes it
 * as a shader global and composites at once. Both need SetValues first to give them their
 * settings, and both create their material on first use.
 */
#include "Code/Game/Rendering/BlurPasses.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(BlurWexelSeparatePass, Component);
AXLE_REGISTER(BlurWexelOnRenderImage, Component);

namespace {

constexpr std::string_view k_blurShaderName = "Hidden/FastBlurWexel";

// Sizes arrive here after right shifts, which can bring a small texture down to 0, so each side is
// kept at 1 or more.
RenderTextureDesc Working(int width, int height) {
    return {.width = std::max(width, 1),
            .height = std::max(height, 1),
            .format = TextureFormat::Rgba8,
            .depthBits = 16,
            .samples = 1,
            .filter = FilterMode::Bilinear};
}

// The blur size is given for the full picture and scaled to the shrunken one: downsample 1 gives
// 1/4, downsample 2 gives 1/8.
float Downscale(int downsample) {
    return 1.0f / static_cast<float>(1 << (downsample + 1));
}

} // namespace

// Holds one temporary texture at a time between passes and returns the last, still unreleased.
// With no iterations the caller gets the picture merely downsampled. The material's _Parameter is
// overwritten here, so callers cannot rely on their own value afterwards.
std::shared_ptr<RenderTexture> BlurInto(const Texture& source, int width, int height, int intermediateWidth,
                                        int intermediateHeight, const BlurSettings& settings, Material& material,
                                        bool spreadGrowsByIteration) {
    const float k = Downscale(settings.downsample);
    std::shared_ptr<RenderTexture> current = RenderTexture::GetTemporary(Working(width, height));
    if (settings.intermediateDownsample) {
        // Shrinking in two steps lets more source texels contribute than one large jump would. The
        // intermediate is released as soon as the second step has read it.
        std::shared_ptr<RenderTexture> half =
            RenderTexture::GetTemporary(Working(intermediateWidth, intermediateHeight));
        Graphics::Blit(source, half.get(), &material, BlurPass::k_downsample);
        Graphics::Blit(*half, current.get(), &material, BlurPass::k_downsample);
        RenderTexture::ReleaseTemporary(half);
    } else {
        Graphics::Blit(source, current.get(), &material, BlurPass::k_downsample);
    }
    const int first = settings.blurType == BlurKind::SgxGauss ? 3 : 1;
    const int n = std::max(settings.blurIterations, 0);
    // With blur size 3, downsample 1 and two iterations, the growing spread is 0.375 and then
    // 0.75, while the other rule gives 0.75 and then 1.75.
    for (int i = 0; i < n; ++i) {
        // The separate pass widens its spread up to the full size; the image pass adds a texel per iteration.
        const float spread = spreadGrowsByIteration
                                 ? static_cast<float>(i + 1) / static_cast<float>(n) * settings.blurSize * k
                                 : settings.blurSize * k + static_cast<float>(i);
        material.SetVector("_Parameter", {spread, -spread, 0.0f, 0.0f});
        // A pass cannot read the texture it writes, so each draws into a fresh one. The old one
        // goes back to the pool only after the blit has read it.
        for (const int pass : {first, first + 1}) {
            std::shared_ptr<RenderTexture> next = RenderTexture::GetTemporary(Working(width, height));
            Graphics::Blit(*current, next.get(), &material, pass);
            RenderTexture::ReleaseTemporary(current);
            current = std::move(next);
        }
    }
    return current;
}

void BlurWexelSeparatePass::SetValues(const BlurSettings& settings, std::shared_ptr<RenderTexture> renderTexture,
                                      std::shared_ptr<RenderTexture> blurredTexture) {
    m_settings = settings;
    m_renderTexture = std::move(renderTexture);
    m_blurredTexture = std::move(blurredTexture);
}

void BlurWexelSeparatePass::OnEnable() {
    m_thisCam = Owner().Find<Camera>();
}

// The camera must stop drawing into the texture when the pass ends. The found shader is kept, so
// enabling again only rebuilds the material.
void BlurWexelSeparatePass::OnDisable() {
    m_blurMaterial.reset();
    if (m_thisCam && m_thisCam->TargetTexture()) {
        m_thisCam->SetTargetTexture(nullptr);
    }
}

void BlurWexelSeparatePass::OnPostRender(Camera&) {
    if (!m_renderTexture || !m_blurredTexture) {
        return;
    }
    if (!m_blurShader) {
        m_blurShader = Shader::Find(k_blurShaderName);
    }
    m_blurMaterial = CheckShaderAndCreateMaterial(m_blurShader, m_blurMaterial);
    if (!m_blurMaterial) {
        return;
    }
    // The downsampling passes in BlurInto run before its loop sets _Parameter, so a starting value
    // is set here.
    const float k = Downscale(m_settings.downsample);
    m_blurMaterial->SetVector("_Parameter", {m_settings.blurSize * k, -m_settings.blurSize * k, 0.0f, 0.0f});
    m_blurMaterial->SetFloat("_TapOffset", m_tapOffset);
    const int w = m_renderTexture->Width();
    const int h = m_renderTexture->Height();
    // For a 960 x 640 texture and downsample 1, the intermediate is 480 x 320 and the result 240 x
    // 160. The target made by BlurWexel uses the same shift, so the sizes match for the copy.
    const int shift = m_settings.downsample + 1;
    std::shared_ptr<RenderTexture> result =
        BlurInto(*m_renderTexture, w >> shift, h >> shift, w >> m_settings.downsample, h >> m_settings.downsample,
                 m_settings, *m_blurMaterial, true);
    m_blurredTexture->DiscardContents();
    Graphics::Copy(*result, *m_blurredTexture);
    RenderTexture::ReleaseTemporary(result);
}

void BlurWexelOnRenderImage::SetValues(const BlurSettings& settings, bool renderSeparatePass, int width, int height) {
    m_settings = settings;
    m_renderSeparatePass = renderSeparatePass;
    m_rtWidth = width;
    m_rtHeight = height;
}

void BlurWexelOnRenderImage::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    if (!m_blurShader) {
        m_blurShader = Shader::Find(k_blurShaderName);
    }
    m_blurMaterial = CheckShaderAndCreateMaterial(m_blurShader, m_blurMaterial);
    // Without a material the picture still has to reach the destination, so it is passed on
    // unblurred.
    if (!m_blurMaterial) {
        Graphics::Blit(source, destination);
        return;
    }
    if (m_renderSeparatePass) {
        // The hidden camera has blurred the background already: only lay the sharp image over it.
        Graphics::Blit(source, destination, m_blurMaterial.get(), BlurPass::k_composite);
        return;
    }
    const float k = Downscale(m_settings.downsample);
    m_blurMaterial->SetVector("_Parameter", {m_settings.blurSize * k, -m_settings.blurSize * k, 0.0f, 0.0f});
    m_blurMaterial->SetFloat("_TapOffset", BlurPass::k_defaultTapOffset);
    const int shift = m_settings.downsample + 1;
    std::shared_ptr<RenderTexture> result =
        BlurInto(source, m_rtWidth >> shift, m_rtHeight >> shift, m_rtWidth >> m_settings.downsample,
                 m_rtHeight >> m_settings.downsample, m_settings, *m_blurMaterial, false);
    // The composite blit is handed only the sharp source, so the blurred picture must be in the
    // global before it. The temporary may be released only once that blit is done.
    ShaderGlobals::SetTexture("_FinalBlur", result);
    Graphics::Blit(source, destination, m_blurMaterial.get(), BlurPass::k_composite);
    RenderTexture::ReleaseTemporary(result);
}

} // namespace Axle
