/*
 * Gives render textures their GL framebuffers and keeps a pool of temporary ones. Framebuffers are
 * built the first time DrawFramebuffer is called and dropped by SetSize, so they are rebuilt at
 * the new size. A multisampled texture is drawn into separate buffers, and Resolve copies these
 * into the texture before it is read. Temporaries go from GetTemporary to ReleaseTemporary and
 * back, and AgeTemporaries frees those left idle.
 */
#include "Engine/Render/RenderTexture.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/GpuTexture.h"

namespace Axle {
namespace {

/// Frames that a free temporary waits for someone to want it before it is freed.
constexpr int k_idleFramesBeforeFree = 3;

// A pool entry keeps its texture alive by itself, so releasing one only clears the flag.
struct Pooled {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = false;
    int idleFrames = 0;
};
WorldLocal<std::vector<Pooled>> g_pool;

GLenum DepthFormat(int bits) {
    return bits >= 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
}

// Must switch at the same bit count as DepthFormat: a format with stencil goes on the combined
// attachment point, one without on the depth point alone.
GLenum DepthAttachment(int bits) {
    return bits >= 24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

} // namespace

namespace Detail {

// Call it for each drawing rather than keeping the id: it also marks the texture for resolving,
// and the id changes after SetSize. Gives 0 when there is no colour texture to attach.
GLuint GpuTexture::DrawFramebuffer(const RenderTexture& owner) {
    const GLuint colour = Prepare(owner);
    if (!colour) {
        return 0;
    }
    const RenderTextureDesc& desc = owner.Desc();
    if (!framebuffer) {
        GLuint ids[2] = {0, 0};
        glGenFramebuffers(1, &ids[0]);
        framebuffer.Reset(ids[0]);
        glBindFramebuffer(GL_FRAMEBUFFER, ids[0]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        // With multisampling, depth belongs to the multisampled framebuffer made below, since the
        // attachments of one framebuffer must agree in sample count. This one then only receives
        // the resolved colour.
        if (desc.depthBits > 0 && desc.samples <= 1) {
            glGenRenderbuffers(1, &ids[1]);
            depth.Reset(ids[1]);
            glBindRenderbuffer(GL_RENDERBUFFER, ids[1]);
            glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(desc.depthBits), desc.width, desc.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, DepthAttachment(desc.depthBits), GL_RENDERBUFFER, ids[1]);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Console::Error(fmt::format("Render texture {} x {} cannot be drawn into", desc.width, desc.height));
        }
        if (desc.samples > 1) {
            // Drawing goes to multisampled buffers, resolved into the texture before it is read.
            GLuint buffers[2];
            glGenFramebuffers(1, &buffers[0]);
            multisampleFramebuffer.Reset(buffers[0]);
            glGenRenderbuffers(1, &buffers[1]);
            multisampleColour.Reset(buffers[1]);
            glBindFramebuffer(GL_FRAMEBUFFER, buffers[0]);
            glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples, InfoOf(desc.format).internalFormat,
                                             desc.width, desc.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[1]);
            if (desc.depthBits > 0) {
                GLuint depthId = 0;
                glGenRenderbuffers(1, &depthId);
                depth.Reset(depthId);
                glBindRenderbuffer(GL_RENDERBUFFER, depthId);
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples, DepthFormat(desc.depthBits), desc.width,
                                                 desc.height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, DepthAttachment(desc.depthBits), GL_RENDERBUFFER, depthId);
            }
        }
        // The binds above went straight to GL, not through Device, so what it knows of the bound
        // state no longer holds.
        Device::Invalidate();
    }
    if (multisampleFramebuffer) {
        // Set on every call, not just the first, because the caller is about to draw and the
        // texture will be behind the buffers again.
        needsResolve = true;
        return multisampleFramebuffer.Id();
    }
    return framebuffer.Id();
}

void GpuTexture::Resolve(const RenderTexture& owner) {
    if (!needsResolve || !multisampleFramebuffer || !Gl::IsReady()) {
        return;
    }
    const RenderTextureDesc& desc = owner.Desc();
    // This runs while a draw is being set up, so the target that is bound stays bound.
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampleFramebuffer.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.Id());
    // GL resolves samples only between rectangles of the same size. Depth is not copied, so it
    // stays in the multisampled buffer.
    glBlitFramebuffer(0, 0, desc.width, desc.height, 0, 0, desc.width, desc.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds both the read and the draw target to what was the draw target, which also undoes the
    // read binding made above.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    needsResolve = false;
}

} // namespace Detail

RenderTexture::RenderTexture() : RenderTexture(RenderTextureDesc{16, 16}) {}

RenderTexture::RenderTexture(const RenderTextureDesc& desc) : m_desc(desc) {
    // Bad values are corrected rather than refused: a width of 0 becomes 1, and 8 samples become
    // 4.
    m_desc.width = std::max(desc.width, 1);
    m_desc.height = std::max(desc.height, 1);
    m_desc.samples = std::clamp(desc.samples, 1, 4);
    Resize(m_desc.width, m_desc.height, desc.format);
    SetWrap(WrapMode::Clamp);
    SetFilter(desc.filter);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(const RenderTextureDesc& desc) {
    return std::make_shared<RenderTexture>(desc);
}

// Reuses a free texture only when its whole description matches, and otherwise adds one to the
// pool. A reused texture still holds its last picture, so the caller must clear or cover it.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDesc& desc) {
    for (Pooled& pooled : *g_pool) {
        if (!pooled.inUse && pooled.texture->Desc() == desc) {
            pooled.inUse = true;
            pooled.idleFrames = 0;
            return pooled.texture;
        }
    }
    Pooled& made = g_pool->emplace_back(Pooled{Create(desc), true, 0});
    return made.texture;
}

// Empties the caller's pointer, but other copies of it stay valid and must no longer be used,
// since the texture may be handed out again at once. A null pointer or a texture from outside the
// pool is simply reset.
void RenderTexture::ReleaseTemporary(std::shared_ptr<RenderTexture>& texture) {
    for (Pooled& pooled : *g_pool) {
        if (pooled.texture == texture) {
            pooled.inUse = false;
        }
    }
    texture.reset();
}

int RenderTexture::TemporaryCount() {
    // Counts idle temporaries as well as those in use.
    return static_cast<int>(g_pool->size());
}

namespace Detail {
/// Called once a frame by the renderer: frees temporaries that nobody asked for lately.
void AgeTemporaries() {
    // Textures in use do not age. One released during a frame counts 1 at that frame's end, then 2
    // and 3, and is freed at 4, so it can still be reused in the three frames after its release.
    std::erase_if(*g_pool,
                  [](Pooled& pooled) { return !pooled.inUse && ++pooled.idleFrames > k_idleFramesBeforeFree; });
}
} // namespace Detail

bool RenderTexture::IsFormatSupported(TextureFormat format) {
    // Until GL is ready the extensions cannot be asked for, so just the two eight-bit formats are
    // reported.
    if (format == TextureFormat::Rgba8 || format == TextureFormat::R8 || !Gl::IsReady()) {
        return format == TextureFormat::Rgba8 || format == TextureFormat::R8;
    }
    // Half floats are drawable only with one of these extensions.
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // A core profile returns null here and lists its extensions by index instead, so both ways are
    // tried.
    const std::string_view list = extensions ? extensions : "";
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const std::string_view name =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name == "GL_EXT_color_buffer_float" || name == "GL_EXT_color_buffer_half_float") {
            return true;
        }
    }
    return list.find("color_buffer_half_float") != std::string_view::npos;
}

void RenderTexture::SetSize(int width, int height) {
    // Lets callers set the size for every drawing, as the camera's depth texture does, without
    // rebuilding anything.
    if (width == m_desc.width && height == m_desc.height) {
        return;
    }
    m_desc.width = std::max(width, 1);
    m_desc.height = std::max(height, 1);
    Detail::GpuTexture& gpu = Gpu();
    // These were made for the old size. An empty framebuffer is what makes the next
    // DrawFramebuffer build the whole set again.
    gpu.framebuffer.Reset();
    gpu.depth.Reset();
    gpu.multisampleFramebuffer.Reset();
    gpu.multisampleColour.Reset();
    Resize(m_desc.width, m_desc.height, m_desc.format);
}

void RenderTexture::DiscardContents() {
    // Without a framebuffer nothing has been drawn into the texture yet, so there is nothing to
    // discard.
    if (!Gl::IsReady() || !Gpu().framebuffer) {
        return;
    }
    // The texture's framebuffer stays bound afterwards, so a caller must bind its own target
    // before drawing elsewhere.
    Device::BindTarget(Gpu().DrawFramebuffer(*this), 0, 0, m_desc.width, m_desc.height);
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0};
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, attachments);
}

} // namespace Axle
