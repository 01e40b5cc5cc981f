#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Layers.h"

#include <memory>

namespace Axle {

class Camera;
class RenderTexture;
class Texture;
class Shader;

enum class ClearMode { Skybox, SolidColour, DepthOnly, Nothing };

/// What a camera draws besides its picture. `Depth` gives it a depth texture: before its picture, the opaque things
/// it sees are drawn once more, each pixel holding its distance in front of the camera over the far plane (0 at the
/// camera, 1 at the far plane and wherever nothing is). The texture is published as "_MainDepthTexture", with the
/// metres that 1 stands for as "_MainDepthRange", so that the camera's own materials and its image passes can read
/// the scene's depth.
enum class DepthTextureMode { None, Depth };

/// A ray from a point along a unit direction.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

/// Implemented by components on a camera's object that take part in its drawing. Only enabled components are
/// called, in the order of the object's components.
class CameraListener {
public:
    virtual ~CameraListener() = default;
    /// Before the camera culls; it may still change the camera.
    virtual void OnPreCull(Camera&) {}
    /// After the camera has drawn its layers, before its image passes.
    virtual void OnPostRender(Camera&) {}
    /// True when OnRenderImage is to be called: the camera then draws into a temporary target first.
    virtual bool HasImagePass() const { return false; }
    /// True when the camera is to draw its depth texture for this listener, whatever its own mode.
    virtual bool NeedsDepthTexture() const { return false; }
    /// Draws `source` into `destination`, which is null for the camera's own target (or the screen), as by
    /// Graphics::Blit. A pass that does not write the destination leaves it black.
    virtual void OnRenderImage(RenderTexture& /*source*/, RenderTexture* /*destination*/) {}
};

/// Looks at the scene along its object's forward axis (+z) and draws the layers in its mask. Enabled cameras draw
/// each frame in order of depth, lower first; a disabled one draws only when asked by Render.
class Camera : public Component {
public:
    AXLE_FIELDS(m_clearMode, m_background, m_cullingMask, m_depth, m_orthographic, m_orthographicSize, m_fieldOfView,
                m_nearPlane, m_farPlane, m_viewport, m_targetTexture, m_samples, m_depthTextureMode)
    AXLE_METHODS(Render)

    /// The global under which the depth texture of the camera that drew one last is published.
    static constexpr std::string_view k_depthTextureName = "_MainDepthTexture";

    Camera();
    ~Camera() override;

    /// The first enabled camera tagged "MainCamera", else the enabled one of lowest depth.
    static Ref<Camera> Main();
    /// Enabled cameras in the order they draw.
    static std::vector<Ref<Camera>> AllEnabled();

    ClearMode GetClearMode() const { return m_clearMode; }
    void SetClearMode(ClearMode mode) { m_clearMode = mode; }
    Colour Background() const { return m_background; }
    void SetBackground(Colour colour) { m_background = colour; }
    LayerMask CullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    bool IsOrthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    /// Half the height of the view in world units.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    /// Vertical, in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float NearPlane() const { return m_nearPlane; }
    void SetNearPlane(float distance) { m_nearPlane = distance; }
    float FarPlane() const { return m_farPlane; }
    void SetFarPlane(float distance) { m_farPlane = distance; }
    /// Of the target, 0..1 from the bottom left.
    Rect Viewport() const { return m_viewport; }
    void SetViewport(Rect viewport) { m_viewport = viewport; }
    /// Width over height of the pixels drawn, unless SetAspect fixed it.
    float Aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect.reset(); }
    /// Multisampling of the frame drawn for this camera: 1, 2 or 4.
    int Samples() const { return m_samples; }
    void SetSamples(int samples) { m_samples = samples; }

    DepthTextureMode GetDepthTextureMode() const { return m_depthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode mode) { m_depthTextureMode = mode; }
    /// The depth of the camera's last drawing, at its pixel size. Null until it draws one; a drawing that needs
    /// none (mode `None` and no listener asking) lets it go.
    const std::shared_ptr<RenderTexture>& DepthTexture() const { return m_depthTexture; }

    /// Null draws on the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target);
    /// The pixels of the target that the viewport covers.
    int PixelWidth() const;
    int PixelHeight() const;

    /// Takes every setting but the object's pose, the target texture and the depth-texture mode from the other
    /// camera: a hidden copy that drew a depth texture too would publish its own over the original's.
    void CopyFrom(const Camera& other);

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
    /// Pixels from the bottom left of the target, and z the distance in front of the camera in world units.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The reverse, for x, y in pixels and z a distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 pixels) const;

    /// Draws now, enabled or not, into the target texture or the screen.
    void Render();
    /// Draws now with this shader in place of each material's whose shader has the same value of the tag, or of
    /// every material when the tag is empty. Renderers whose shader lacks the tag are skipped.
    void RenderWithShader(const std::shared_ptr<Shader>& shader, std::string_view tag);
    /// Used by every later draw of this camera until reset.
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    void ResetReplacementShader();
    const std::shared_ptr<Shader>& ReplacementShader() const { return m_replacement; }
    const std::string& ReplacementTag() const { return m_replacementTag; }

    /// A picture laid behind what the camera draws, stretched over its viewport, in place of the sky: only the
    /// pixels that no opaque thing covers read it. Null for none. It stays the camera's own: CopyFrom leaves it.
    const std::shared_ptr<Texture>& Backdrop() const { return m_backdrop; }
    void SetBackdrop(std::shared_ptr<Texture> picture) { m_backdrop = std::move(picture); }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class RenderSystem;

    void ReleaseDepthTexture();

    ClearMode m_clearMode = ClearMode::Skybox;
    Colour m_background{0.19f, 0.30f, 0.47f, 1.0f};
    LayerMask m_cullingMask = LayerMask::Everything();
    float m_depth = 0.0f;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_nearPlane = 0.3f;
    float m_farPlane = 1000.0f;
    Rect m_viewport{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> m_targetTexture;
    int m_samples = 1;
    std::optional<float> m_aspect;
    std::shared_ptr<Shader> m_replacement;
    std::string m_replacementTag;
    std::shared_ptr<Texture> m_backdrop;
    DepthTextureMode m_depthTextureMode = DepthTextureMode::None;
    std::shared_ptr<RenderTexture> m_depthTexture;
};

} // namespace Axle
