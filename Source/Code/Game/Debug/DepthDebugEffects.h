#pragma once

#include "Code/Game/Rendering/PostEffectsBaseWexel.h"

#include <memory>

namespace Axle {

/// A camera effect that, while `m_bDebugDepth` is set, replaces the image by a depth view of the post-effects
/// shader; otherwise it passes the image through.
class DepthDebugEffect : public PostEffectsBaseWexel {
public:
    AXLE_FIELDS(m_bDebugDepth, m_postEffectsShader)

    /// Off, the camera draws straight to its target as though the effect were not there.
    bool HasImagePass() const override { return m_bDebugDepth; }
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;
    /// The shader pass that draws the view.
    virtual int DepthPass() const = 0;

    bool m_bDebugDepth = false;

private:
    std::shared_ptr<Shader> m_postEffectsShader;
    std::shared_ptr<Material> m_postEffectsMaterial;
};

/// The depth of the camera's own render buffer.
class DebugMainRenderBuffer : public DepthDebugEffect {
public:
    static constexpr int k_pass = 7;
    int DepthPass() const override { return k_pass; }
};

/// The depth that the soft particles fade against.
class DebugSoftParticleDepth : public DepthDebugEffect {
public:
    static constexpr int k_pass = 11;
    int DepthPass() const override { return k_pass; }
};

} // namespace Axle
