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

protected:
    /// Gives the material the depth that the pass reads; false when there is none to show, and the image then
    /// passes through unchanged.
    virtual bool BindDepth(Material& material) = 0;

private:
    std::shared_ptr<Shader> m_postEffectsShader;
    std::shared_ptr<Material> m_postEffectsMaterial;
};

/// The depth of what the camera itself draws: while the view is on, the camera draws its depth texture for it.
class DebugMainRenderBuffer : public DepthDebugEffect {
public:
    static constexpr int k_pass = 8;

    int DepthPass() const override { return k_pass; }
    bool NeedsDepthTexture() const override { return m_bDebugDepth; }

protected:
    bool BindDepth(Material& material) override;
};

/// The depth that the soft particles fade against. Where soft particles are off (at the lowest quality and on
/// Android) there is none: the view then shows the picture unchanged, logs why once and keeps a small window open
/// over the game that says so.
class DebugSoftParticleDepth : public DepthDebugEffect {
public:
    static constexpr int k_pass = 11;
    static constexpr std::string_view k_noDepthMessage =
        "No soft-particle depth to show: soft particles are off at the lowest quality and on Android, or not drawn "
        "yet.";

    int DepthPass() const override { return k_pass; }

protected:
    bool BindDepth(Material& material) override;

private:
    void OnUpdate() override;

    bool m_missingDepth = false;
    bool m_toldNoDepth = false;
};

} // namespace Axle
