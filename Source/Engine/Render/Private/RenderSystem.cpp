/*
 * Runs the render side of a frame: it finds a context to draw on, steps the particles, then turns
 * the enabled cameras into calls of Pipeline::Draw. Control goes from Run to DrawFrame, and from
 * there to RenderInto for each camera, directly or through RenderCamera when it has a target
 * texture. RenderInto gathers items from the renderers and the queued meshes, may draw a depth
 * texture from them first, draws the picture, and sends it through the image passes. The sun and
 * atmosphere reach shaders as globals, so PublishSun must run before the cameras draw.
 */
#include "Engine/Render/Private/RenderSystem.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Frame.h"
#include "Engine/Render/Private/GpuTexture.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"

namespace Axle {
namespace Detail {
// Declared here rather than in a header. AgeTemporaries is defined in RenderTexture.cpp, and its
// signature there has to stay the same as this one.
void AgeTemporaries();
void CarryOutCaptures(RenderSystem& system);
} // namespace Detail
namespace {

/// The components on the camera's object that take part in its drawing, enabled ones only.
std::vector<CameraListener*> ListenersOf(const Camera& camera) {
    // These are plain pointers, so the components must outlive the drawing that uses the list.
    // Enabled state is read once here: a listener switched on during the drawing joins at the next
    // one.
    std::vector<CameraListener*> listeners;
    for (Component* component : camera.Owner().Components()) {
        if (auto* listener = dynamic_cast<CameraListener*>(component); listener && component->IsEnabled()) {
            listeners.push_back(listener);
        }
    }
    return listeners;
}

// Forward points the way the light shines, so it is negated to give shaders the direction toward
// the sun. Intensity is multiplied into the colour, and alpha is then set to 1 whatever the
// product gave.
void PublishSun() {
    const Ref<Light> sun = Light::Sun();
    if (sun) {
        const Colour colour = sun->GetColour() * sun->Intensity();
        RenderSettings::PublishGlobals(-sun->GetTransform().Forward(), colour.WithAlpha(1.0f),
                                       sun->CastsShadows() ? sun->ShadowStrength() : 0.0f);
    } else {
        // Without a sun the light is black and the shadow strength 0, but the direction still has
        // unit length, so shaders that use it get a usable vector.
        RenderSettings::PublishGlobals(glm::normalize(Vec3(-0.4f, 0.8f, -0.45f)), k_black, 0.0f);
    }
}

// Makes one item for each draw of each visible renderer whose layer is in the camera's mask. The
// items hold raw mesh and material pointers that the renderers must keep valid until drawing ends.
// Frustum culling is left to Pipeline::Draw, which needs the world bounds worked out here.
std::vector<Pipeline::Item> CollectItems(const Camera& camera) {
    std::vector<Pipeline::Item> items;
    std::vector<Renderer::DrawItem> draws;
    const LayerMask mask = camera.CullingMask();
    for (const Ref<Renderer>& renderer : FindAllByType<Renderer>()) {
        if (!renderer->IsVisible() || !mask.Contains(renderer->Owner().Layer())) {
            continue;
        }
        // One vector serves all the renderers, so it must be emptied before each, or the draws of
        // earlier renderers would be added again with this one's sorting order and shadow flag.
        draws.clear();
        renderer->CollectDraws(draws);
        // Null for other kinds of renderer, which then get a sorting offset of 0.
        const auto* particles = dynamic_cast<const ParticleSystem*>(renderer.Get());
        for (const Renderer::DrawItem& draw : draws) {
            items.push_back({draw.mesh, draw.subMesh, draw.material, draw.localToWorld,
                             draw.mesh->GetBounds().Transformed(draw.localToWorld), renderer->SortingOrder(),
                             particles ? particles->SortingOffset() : 0.0f, renderer->CastsShadows()});
        }
    }
    return items;
}

constexpr std::string_view k_depthRangeName = "_MainDepthRange";

bool WantsDepthTexture(const Camera& camera, const std::vector<CameraListener*>& listeners) {
    return camera.GetDepthTextureMode() == DepthTextureMode::Depth ||
           std::ranges::any_of(listeners, [](const CameraListener* listener) { return listener->NeedsDepthTexture(); });
}

constexpr int k_defaultWidth = 1280;
constexpr int k_defaultHeight = 720;
WorldLocal<bool> g_triedOffscreen{false};

} // namespace

void RenderSystem::Attach() {
    // This test has to come before HasGraphics. Opening an offscreen context also sets the
    // display's graphics, so from the next frame on the other order would take our own context for
    // a host's window.
    if (GraphicsContext::IsOffscreen()) {
        // The host's size, when it gave one, wins; otherwise the picture's size becomes the display's.
        if (Display::Width() > 0 && Display::Height() > 0) {
            GraphicsContext::ResizeOffscreen(Display::Width(), Display::Height());
        } else {
            Display::SetSize(Device::ScreenWidth(), Device::ScreenHeight());
        }
        if (!Display::HasGraphics()) {
            Display::SetGraphics(Device::DeviceName());
        }
        return;
    }
    if (Display::HasGraphics()) {
        GraphicsContext::UseWindowContext(Display::Width(), Display::Height());
        return;
    }
    // The flag is raised before the attempt, so a failure is tried and warned about once, not at
    // the start of every frame.
    if (!*g_triedOffscreen) {
        *g_triedOffscreen = true;
        // Each side falls back on its own: a display of 800 by 0 opens at 800 by 720.
        const int width = Display::Width() > 0 ? Display::Width() : k_defaultWidth;
        const int height = Display::Height() > 0 ? Display::Height() : k_defaultHeight;
        if (GraphicsContext::OpenOffscreen(width, height)) {
            Display::SetSize(width, height);
            Display::SetGraphics(Device::DeviceName());
        } else {
            Console::Warning("Nothing will be drawn: " + GraphicsContext::Problem());
        }
    }
}

void RenderSystem::Run(FrameStage stage) {
    if (stage == FrameStage::Input) {
        Attach();
        return;
    }
    if (stage == FrameStage::Animate) {
        for (const Ref<ParticleSystem>& particles : FindAllByType<ParticleSystem>()) {
            if (particles->IsEnabled()) {
                particles->Simulate(Time::Delta());
            }
        }
        return;
    }
    if (stage != FrameStage::Render) {
        return;
    }
    if (Gl::IsReady() && Display::IsDrawing()) {
        DrawFrame(Device::ScreenFramebuffer(), Device::ScreenWidth(), Device::ScreenHeight(), 1.0f, true);
        Detail::CarryOutCaptures(*this);
        if (GraphicsContext::IsOffscreen()) {
            // No swap paces an offscreen frame: without waiting here the driver queues frame after frame, and their
            // memory, and a timed frame would not include its drawing.
            glFinish();
        }
    }
    // This cleanup runs even when nothing was drawn, or canvases and queued meshes would pile up
    // from frame to frame. It must follow the captures, which may draw the same frame again and
    // need both.
    Frame::ForgetCanvases();
    Frame::ClearQueuedMeshes();
    Device::FinishFrame();
    Detail::AgeTemporaries();
}

void RenderSystem::DrawFrame(GLuint framebuffer, int width, int height, float scale, bool keepCanvases) {
    PublishSun();
    const std::vector<Ref<Camera>> cameras = Camera::AllEnabled();
    // With no camera to clear the target, it is filled with the horizon colour, so the canvases do
    // not land on an old picture.
    if (cameras.empty()) {
        Device::BindTarget(framebuffer, 0, 0, width, height);
        Pipeline::Clear(true, true, RenderSettings::GetAtmosphere().horizon);
    }
    for (const Ref<Camera>& camera : cameras) {
        // A camera with its own texture ignores the framebuffer, size and scale given here.
        if (camera->TargetTexture()) {
            RenderCamera(*camera, camera->ReplacementShader().get(), camera->ReplacementTag());
        } else {
            RenderInto(*camera, camera->ReplacementShader().get(), camera->ReplacementTag(), framebuffer, width,
                       height);
        }
    }
    Frame::DrawCanvases(framebuffer, width, height, scale, keepCanvases);
}

void RenderSystem::RenderCamera(Camera& camera, const Shader* replacement, const std::string& tag) {
    if (!Gl::IsReady()) {
        return;
    }
    // DrawFrame has already done this, but a camera can also be drawn on its own, outside a frame,
    // and would then use stale globals.
    PublishSun();
    if (const std::shared_ptr<RenderTexture>& target = camera.TargetTexture()) {
        RenderInto(camera, replacement, tag, target->Gpu().DrawFramebuffer(*target), target->Width(), target->Height());
    } else {
        RenderInto(camera, replacement, tag, Device::ScreenFramebuffer(), Device::ScreenWidth(),
                   Device::ScreenHeight());
    }
}

void RenderSystem::DrawDepthTexture(Camera& camera, const Pipeline::View& pictureView,
                                    const std::vector<Pipeline::Item>& items) {
    // A reference to the camera's own pointer, so a texture made below stays with the camera for
    // later frames until it is released.
    std::shared_ptr<RenderTexture>& texture = camera.m_depthTexture;
    if (!texture) {
        // Eight bits would band the near metres of a range of hundreds.
        const TextureFormat format =
            RenderTexture::IsFormatSupported(TextureFormat::RHalf) ? TextureFormat::RHalf : TextureFormat::Rgba8;
        texture = RenderTexture::Create(
            {.width = pictureView.width, .height = pictureView.height, .format = format, .depthBits = 24});
    }
    // Does nothing while the size is unchanged. It follows the picture's viewport, not the whole
    // target.
    texture->SetSize(pictureView.width, pictureView.height);
    // Copying the picture's view keeps the same matrices, so the depths line up with the picture
    // pixel for pixel. Only the target, the clear and the shader change.
    Pipeline::View view = pictureView;
    view.framebuffer = texture->Gpu().DrawFramebuffer(*texture);
    view.x = 0;
    view.y = 0;
    view.clear = ClearMode::SolidColour;
    view.background = k_white;
    view.backdrop = nullptr;
    view.replacement = Pipeline::BuiltinShader(Pipeline::Builtin::Depth).get();
    view.replacementTag.clear();
    view.shadows = false;
    // What is seen through, and does not write depth in the picture, is not part of the scene's depth either.
    std::vector<Pipeline::Item> opaque;
    // Queue 2499 is kept and 2500 is left out. Items without a material are dropped too, since
    // there is no queue to ask for.
    std::ranges::copy_if(items, std::back_inserter(opaque), [](const Pipeline::Item& item) {
        return item.material && item.material->RenderQueue() < Pipeline::k_transparentQueue;
    });
    ShaderGlobals::SetFloat(k_depthRangeName, camera.FarPlane());
    Pipeline::Draw(view, opaque);
    // All cameras share this one global name, so each camera's depth must be drawn just before its
    // picture, as RenderInto does.
    ShaderGlobals::SetTexture(Camera::k_depthTextureName, texture);
}

void RenderSystem::RenderInto(Camera& camera, const Shader* replacement, const std::string& tag, GLuint framebuffer,
                              int width, int height) {
    const std::vector<CameraListener*> listeners = ListenersOf(camera);
    // Comes before the view is made and the items are collected, so a listener can still move the
    // camera or change what it sees for this drawing.
    for (CameraListener* listener : listeners) {
        listener->OnPreCull(camera);
    }
    const bool hasImagePass =
        std::ranges::any_of(listeners, [](const CameraListener* listener) { return listener->HasImagePass(); });
    // Image passes and multisampling need the picture in a texture first; it reaches the target at the end.
    std::shared_ptr<RenderTexture> scratch;
    Pipeline::View view = Pipeline::MakeView(camera, framebuffer, width, height);
    // A camera with a target texture and no image pass draws straight into it, whatever its sample
    // count.
    const bool offscreenFirst = hasImagePass || (camera.Samples() > 1 && !camera.TargetTexture());
    if (offscreenFirst) {
        scratch = RenderTexture::GetTemporary({view.width, view.height, TextureFormat::Rgba8, 24, camera.Samples()});
        view.framebuffer = scratch->Gpu().DrawFramebuffer(*scratch);
        // The scratch is only as big as the viewport, so the viewport's offset in the real target
        // must not apply inside it.
        view.x = 0;
        view.y = 0;
    }
    view.replacement = replacement;
    view.replacementTag = tag;
    std::vector<Pipeline::Item> items = CollectItems(camera);
    for (const Frame::QueuedMesh& mesh : Frame::QueuedMeshes()) {
        // A queued mesh without a camera is drawn by all of them, subject to their layer masks.
        // Its item borrows the queue's pointers, which hold until the queue is cleared at the end
        // of the frame.
        if ((!mesh.camera || mesh.camera.Get() == &camera) && camera.CullingMask().Contains(mesh.layer)) {
            items.push_back({mesh.mesh.get(), 0, mesh.material.get(), mesh.localToWorld,
                             mesh.mesh->GetBounds().Transformed(mesh.localToWorld), 0, 0.0f, false});
        }
    }
    // A drawing with a replacement shader is itself a special view (a depth, a shadow): it keeps the camera's
    // depth texture as it was.
    if (!replacement) {
        if (WantsDepthTexture(camera, listeners)) {
            DrawDepthTexture(camera, view, items);
        } else {
            camera.ReleaseDepthTexture();
        }
    }
    Pipeline::Draw(view, items);
    // With a scratch, this runs on the picture before any image pass has changed it.
    for (CameraListener* listener : listeners) {
        listener->OnPostRender(camera);
    }
    if (!scratch) {
        return;
    }
    // Each image pass draws the last picture into a new one; the last draws into the camera's own target.
    std::vector<CameraListener*> passes;
    std::ranges::copy_if(listeners, std::back_inserter(passes),
                         [](const CameraListener* listener) { return listener->HasImagePass(); });
    // Stands for the screen while the passes run: the last pass gets a null destination, and this
    // says where that leads. It must be cleared afterwards, or later blits to the screen would
    // still go to this target.
    Frame::SetBlitScreen(std::tuple(framebuffer, width, height));
    std::shared_ptr<RenderTexture> source = scratch;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const bool last = i + 1 == passes.size();
        std::shared_ptr<RenderTexture> destination =
            last ? nullptr : RenderTexture::GetTemporary({view.width, view.height, TextureFormat::Rgba8, 0, 1});
        passes[i]->OnRenderImage(*source, destination.get());
        // A used intermediate goes back to the pool at once, so long chains reuse textures. With
        // four passes, the first writes A, the second reads A and writes B, and the third can
        // write into A again. The scratch is spared here because it is released once, at the end.
        if (source != scratch) {
            RenderTexture::ReleaseTemporary(source);
        }
        source = destination;
    }
    // Only multisampling asked for the scratch, so a plain copy brings the picture to the target.
    if (passes.empty()) {
        Graphics::Blit(*scratch, nullptr);
    }
    Frame::SetBlitScreen(std::nullopt);
    RenderTexture::ReleaseTemporary(scratch);
}

} // namespace Axle
