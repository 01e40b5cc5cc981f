/*
 * Draws full-screen image passes at once and collects meshes to be drawn later. Blit settles the
 * target, puts the source into a private copy of the material and draws one quad for each pass
 * that binds. DrawMesh draws nothing itself but adds to g_queued, which Frame hands out through
 * QueuedMeshes and empties through ClearQueuedMeshes. SetBlitScreen changes where a Blit without a
 * destination lands, and holds until it is called again.
 */
#include "Engine/Render/Graphics.h"

#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Frame.h"
#include "Engine/Render/Private/GpuTexture.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/RenderTexture.h"

namespace Axle {
namespace {

WorldLocal<std::vector<Frame::QueuedMesh>> g_queued;

struct ScreenOverride {
    GLuint framebuffer;
    int width;
    int height;
};
// Set while a camera's image passes run, so that a null destination means the camera's own target.
std::optional<ScreenOverride> g_blitScreen;

} // namespace

namespace Frame {

// Returns the live list, so a DrawMesh or ClearQueuedMeshes while it is being walked invalidates
// the iterators.
const std::vector<QueuedMesh>& QueuedMeshes() {
    return *g_queued;
}

void ClearQueuedMeshes() {
    g_queued->clear();
}

void SetBlitScreen(std::optional<std::tuple<GLuint, int, int>> screen) {
    if (screen) {
        g_blitScreen = ScreenOverride{std::get<0>(*screen), std::get<1>(*screen), std::get<2>(*screen)};
    } else {
        g_blitScreen.reset();
    }
}

} // namespace Frame

void Graphics::Blit(const Texture& source, RenderTexture* destination, const Material* material, int pass) {
    if (!Gl::IsReady()) {
        return;
    }
    static const Material copy(Pipeline::BuiltinShader(Pipeline::Builtin::Copy));
    GLuint framebuffer = Device::ScreenFramebuffer();
    int width = Device::ScreenWidth();
    int height = Device::ScreenHeight();
    // An explicit destination wins over g_blitScreen, which in turn wins over the device's screen.
    if (destination) {
        framebuffer = destination->Gpu().DrawFramebuffer(*destination);
        width = destination->Width();
        height = destination->Height();
    } else if (g_blitScreen) {
        framebuffer = g_blitScreen->framebuffer;
        width = g_blitScreen->width;
        height = g_blitScreen->height;
    }
    // A material without a shader counts as no material, since its null shader would be
    // dereferenced on the next line.
    const Material& using_ = material && material->GetShader() ? *material : copy;
    const Shader& shader = *using_.GetShader();
    // The source goes in as _MainTex on a copy of the parameters, so the caller's material is left as it was.
    Material bound = *using_.Clone();
    // A handle that does not own: the source outlives this call.
    bound.SetTexture("_MainTex", std::shared_ptr<Texture>(std::shared_ptr<Texture>(), const_cast<Texture*>(&source)));
    bound.SetVector("_MainTex_TexelSize",
                    Vec4(1.0f / static_cast<float>(source.Width()), 1.0f / static_cast<float>(source.Height()),
                         static_cast<float>(source.Width()), static_cast<float>(source.Height())));
    Device::BindTarget(framebuffer, 0, 0, width, height);
    // With three passes, a pass of 1 gives first = last = 1, while -1 or 7 gives 0 to 2. A shader
    // with no passes gives last = -1, so the loop does not run.
    const int first = pass >= 0 && pass < shader.PassCount() ? pass : 0;
    const int last = pass >= 0 && pass < shader.PassCount() ? pass : shader.PassCount() - 1;
    for (int each = first; each <= last; ++each) {
        Pipeline::View view;
        view.width = width;
        view.height = height;
        if (Pipeline::BindMaterial(bound, shader, each, &view, Mat4(1.0f))) {
            Device::DrawFullScreenQuad();
        }
    }
}

void Graphics::Copy(const Texture& source, RenderTexture& destination) {
    Blit(source, &destination);
}

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& localToWorld, std::shared_ptr<Material> material,
                        int layer, Camera* camera) {
    if (mesh && material) {
        // The entry shares ownership, so mesh and material stay alive until the list is cleared
        // even if the caller lets go of them.
        g_queued->push_back({std::move(mesh), localToWorld, std::move(material), layer, Ref<Camera>(camera)});
    }
}

bool Graphics::IsAvailable() {
    return Gl::IsReady();
}

} // namespace Axle
