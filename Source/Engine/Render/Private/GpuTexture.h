#pragma once

#include "Engine/Render/Private/Gl.h"
#include "Engine/Render/RenderTexture.h"

namespace Axle::Detail {

/// The GPU side of a Texture: its name in the current context and the pixels still to send.
struct GpuTexture {
    struct Region {
        int x, y, width, height;
        Bytes pixels;
    };

    Gl::TextureId texture;
    std::uint32_t generation = 0;
    /// The whole picture in memory, rows from the top; kept so that a new context can be given it again.
    Bytes pixels;
    std::array<Bytes, 6> faces;
    std::vector<Region> regions;
    bool dirty = true;
    bool parametersDirty = true;
    bool mipmaps = false;

    // Render targets.
    Gl::FramebufferId framebuffer;
    Gl::RenderbufferId depth;
    Gl::FramebufferId multisampleFramebuffer;
    Gl::RenderbufferId multisampleColour;
    bool needsResolve = false;

    /// Makes the texture current on the GPU and answers its name; 0 without graphics.
    GLuint Prepare(const Texture& owner);
    /// The framebuffer to draw into (the multisampled one when there is one); 0 without graphics.
    GLuint DrawFramebuffer(const RenderTexture& owner);
    /// After drawing into a multisampled target, before it is read.
    void Resolve(const RenderTexture& owner);
    GLenum Target(const Texture& owner) const { return owner.IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }

private:
    void Forget();
    void Upload(const Texture& owner);
    void ApplyParameters(const Texture& owner);
};

struct FormatInfo {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    int bytesPerPixel;
};
FormatInfo InfoOf(TextureFormat format);

} // namespace Axle::Detail
