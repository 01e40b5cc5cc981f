/*
 * Gives a scene camera its matrices, its pixel size and the conversions between world and screen,
 * and hands drawing to the RenderSystem. The view matrix comes from the transform and the
 * projection from the lens settings and Aspect(), which in turn follows the target texture or the
 * display. The screen conversions build on these same matrices, so they agree with what is drawn.
 * MakeView packs a camera's state into the plain View used by the pipeline.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Render/Material.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/Private/RenderSystem.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Axle {

AXLE_REGISTER(Camera, Component);

Camera::Camera() = default;
Camera::~Camera() = default;

// Takes the first enabled camera tagged "MainCamera" in order of depth, else the enabled one with
// the lowest depth, else an empty Ref.
Ref<Camera> Camera::Main() {
    const std::vector<Ref<Camera>> cameras = AllEnabled();
    for (const Ref<Camera>& camera : cameras) {
        if (camera->Owner().Tag() == "MainCamera") {
            return camera;
        }
    }
    return cameras.empty() ? Ref<Camera>() : cameras.front();
}

std::vector<Ref<Camera>> Camera::AllEnabled() {
    std::vector<Ref<Camera>> cameras = FindAllByType<Camera>();
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return !camera->IsEnabled(); });
    // A stable sort, so cameras of equal depth keep the order in which they were found.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->Depth(); });
    return cameras;
}

// A set aspect wins over the pixel size. Without one, a camera with a viewport half as wide as a
// 1920 x 1080 display has 960 / 1080, about 0.89.
float Camera::Aspect() const {
    if (m_aspect) {
        return *m_aspect;
    }
    const int height = PixelHeight();
    return height > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(height) : 1.0f;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> target) {
    m_targetTexture = std::move(target);
}

// The viewport is a fraction of the target, so a width of 0.5 on 1281 pixels gives 640.5, rounded
// to 641. The floor of 1 keeps the divisions in Aspect and ScreenToWorldPoint away from zero.
int Camera::PixelWidth() const {
    const int width = m_targetTexture ? m_targetTexture->Width() : Display::Width();
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * m_viewport.width)));
}

int Camera::PixelHeight() const {
    const int height = m_targetTexture ? m_targetTexture->Height() : Display::Height();
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * m_viewport.height)));
}

// Copies settings field by field, so a new setting has to be added here too. The target texture,
// the depth texture and the transform are left as they were.
void Camera::CopyFrom(const Camera& other) {
    m_clearMode = other.m_clearMode;
    m_background = other.m_background;
    m_cullingMask = other.m_cullingMask;
    m_depth = other.m_depth;
    m_orthographic = other.m_orthographic;
    m_orthographicSize = other.m_orthographicSize;
    m_fieldOfView = other.m_fieldOfView;
    m_nearPlane = other.m_nearPlane;
    m_farPlane = other.m_farPlane;
    m_viewport = other.m_viewport;
    m_samples = other.m_samples;
    m_aspect = other.m_aspect;
    m_replacement = other.m_replacement;
    m_replacementTag = other.m_replacementTag;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // The world is left-handed with +z ahead; flipping z gives the right-handed view space that GL projects.
    const Mat4 pose = glm::translate(Mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // The pose leaves out the transform's scale, so a scaled object does not stretch the picture.
    // For an unturned camera at the origin, a point at z = 5 ends up at -5, ahead in GL terms.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
    if (m_orthographic) {
        // The orthographic size is half the visible height: 5 with an aspect of 1.6 shows 16 by 10
        // units.
        const float halfHeight = m_orthographicSize;
        const float halfWidth = halfHeight * Aspect();
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, m_nearPlane, m_farPlane);
    }
    return glm::perspective(glm::radians(m_fieldOfView), Aspect(), m_nearPlane, m_farPlane);
}

// Gives pixels counted from the lower left corner of the camera's own viewport, not of the whole
// target, with the distance ahead of the camera in z. That z is negative for a point behind the
// camera, and x and y mean little there in perspective.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec4 clip = ViewProjectionMatrix() * Vec4(world, 1.0f);
    const Vec3 eyeSpace = Vec3(ViewMatrix() * Vec4(world, 1.0f));
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec2 ndc = Vec2(clip) / w;
    const Vec2 pixels = (ndc * 0.5f + 0.5f) * Vec2(static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight()));
    return {pixels, -eyeSpace.z};
}

// Inverse of WorldToScreenPoint: screen.z is the distance ahead of the camera, not a depth buffer
// value.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 ndc =
        Vec2(screen) / Vec2(static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())) * 2.0f - 1.0f;
    // The eye-space point at distance z that projects to ndc, found through the inverse projection.
    const Mat4 inverseProjection = glm::inverse(ProjectionMatrix());
    Vec4 nearPoint = inverseProjection * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverseProjection * Vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    // Eye-space z is negative ahead, hence the minus signs. With planes at 1 and 101, a distance
    // of 26 gives t = 25 / 100 = 0.25. Mixing in eye space serves both projections, as depth runs
    // evenly along the line there.
    const float t = (screen.z - -nearPoint.z) / (-farPoint.z - -nearPoint.z);
    const Vec3 eye = Lerp(Vec3(nearPoint), Vec3(farPoint), t);
    return Vec3(glm::inverse(ViewMatrix()) * Vec4(eye, 1.0f));
}

// The ray starts on the near plane rather than at the eye, so distances along it are counted from
// there.
Ray Camera::ScreenPointToRay(Vec2 pixels) const {
    const Vec3 from = ScreenToWorldPoint({pixels, m_nearPlane});
    const Vec3 to = ScreenToWorldPoint({pixels, m_farPlane});
    return {from, glm::normalize(to - from)};
}

void Camera::Render() {
    World::Use<RenderSystem>().RenderCamera(*this, m_replacement.get(), m_replacementTag);
}

// Draws once with the given shader and leaves the stored replacement untouched.
void Camera::RenderWithShader(const std::shared_ptr<Shader>& shader, std::string_view tag) {
    World::Use<RenderSystem>().RenderCamera(*this, shader.get(), std::string(tag));
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    m_replacement = std::move(shader);
    m_replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader() {
    m_replacement.reset();
    m_replacementTag.clear();
}

void Camera::OnEnable() {
    World::Use<RenderSystem>();
}

void Camera::OnDestroy() {
    ReleaseDepthTexture();
}

// The global is cleared only while it still holds this camera's texture, as another camera may
// have put its own there since. The member is reset last because the comparison needs it.
void Camera::ReleaseDepthTexture() {
    if (!m_depthTexture) {
        return;
    }
    // A depth left in the global would be read by the materials as though it were still drawn.
    if (ShaderGlobals::GetTexture(k_depthTextureName) == m_depthTexture) {
        ShaderGlobals::SetTexture(k_depthTextureName, nullptr);
    }
    m_depthTexture.reset();
}

namespace Pipeline {

// The target size comes from the caller, and the viewport fractions are scaled by it: x = 0.5 and
// width = 0.5 on 1280 pixels give 640 and 640. The size is rounded as in PixelWidth and
// PixelHeight, so both agree for the same target.
View MakeView(const Camera& camera, GLuint framebuffer, int targetWidth, int targetHeight) {
    View view;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.eye = camera.GetTransform().Position();
    view.forward = camera.GetTransform().Forward();
    view.nearPlane = camera.NearPlane();
    view.farPlane = camera.FarPlane();
    view.framebuffer = framebuffer;
    const Rect viewport = camera.Viewport();
    view.x = static_cast<int>(std::lround(viewport.x * static_cast<float>(targetWidth)));
    view.y = static_cast<int>(std::lround(viewport.y * static_cast<float>(targetHeight)));
    view.width = std::max(1, static_cast<int>(std::lround(viewport.width * static_cast<float>(targetWidth))));
    view.height = std::max(1, static_cast<int>(std::lround(viewport.height * static_cast<float>(targetHeight))));
    view.clear = camera.GetClearMode();
    view.background = camera.Background();
    // A plain pointer: the View does not keep the backdrop alive, so it should not outlast the
    // camera's hold on it.
    view.backdrop = camera.Backdrop().get();
    return view;
}

} // namespace Pipeline
} // namespace Axle
