#pragma once

#include "Engine/Render/Texture.h"

namespace Axle {

/// What a render target is made of.
struct RenderTextureDesc {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba8;
    /// 0, 16 or 24 bits of depth.
    int depthBits = 16;
    /// 1 for none; more draws multisampled and resolves into the texture when it is read.
    int samples = 1;
    FilterMode filter = FilterMode::Bilinear;

    bool operator==(const RenderTextureDesc&) const = default;
};

/// A texture that cameras and blits draw into.
class RenderTexture : public Texture {
public:
    AXLE_FIELDS()

    RenderTexture();
    explicit RenderTexture(const RenderTextureDesc& desc);

    static std::shared_ptr<RenderTexture> Create(const RenderTextureDesc& desc);

    /// A free texture of exactly this description from the pool, else a new one. Give it back with
    /// ReleaseTemporary; one left unused for a few frames is freed.
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDesc& desc);
    static void ReleaseTemporary(std::shared_ptr<RenderTexture>& texture);
    /// Temporaries made and not yet freed, in use or waiting.
    static int TemporaryCount();

    /// Whether the device can draw into this format; answers true for Rgba8 without a context.
    static bool IsFormatSupported(TextureFormat format);

    bool RowsFromTop() const override { return false; }
    const RenderTextureDesc& Desc() const { return m_desc; }
    /// Changes the size; the contents are lost.
    void SetSize(int width, int height);
    /// Tells the device that the old contents are not needed, which saves reading them back on tiled GPUs.
    void DiscardContents();

private:
    RenderTextureDesc m_desc;
};

} // namespace Axle
