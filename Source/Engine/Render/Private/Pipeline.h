#pragma once

#include "Engine/Render/Camera.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Private/Gl.h"

namespace Axle::Pipeline {

/// Where and how one view draws.
struct View {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 eye{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    GLuint framebuffer = 0;
    /// Pixels of the framebuffer.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    ClearMode clear = ClearMode::Skybox;
    Colour background;
    /// Drawn where no opaque thing is, in place of the sky; owned by the camera.
    const Texture* backdrop = nullptr;
    const Shader* replacement = nullptr;
    std::string replacementTag;
    /// Draw the planar shadow of the casters.
    bool shadows = true;
};

/// One mesh range to draw with a material.
struct Item {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Mat4 model{1.0f};
    Bounds worldBounds;
    int sortingOrder = 0;
    /// Added to the camera distance in the back-to-front sort.
    float sortingOffset = 0.0f;
    bool castsShadow = false;
};

/// The view and projection of a camera looking along its transform, for a target of this size.
View MakeView(const Camera& camera, GLuint framebuffer, int targetWidth, int targetHeight);

/// Culls, sorts (opaque front to back, grouped by material; transparent back to front) and draws. Counts what
/// it culled in the frame's stats.
void Draw(const View& view, std::vector<Item>& items);

/// Binds the material's pass with the scene's globals and the object's matrix. False when the shader cannot be
/// used; the caller then draws with the error material.
bool BindMaterial(const Material& material, const Shader& shader, int pass, const View* view, const Mat4& model);

/// The engine's own shaders, made from source held in code so that they work without content.
enum class Builtin { Error, Copy, Sky, Canvas, Shadow, Sprite, Backdrop, Depth };
const std::shared_ptr<Shader>& BuiltinShader(Builtin which);

/// A white puff whose alpha fades smoothly to nothing at its rim: the default look of a particle.
const std::shared_ptr<Texture>& SoftDisc();

/// Below this render queue a material is opaque: it writes depth, and a camera's depth texture holds it.
inline constexpr int k_transparentQueue = 2500;

/// Clears the bound target.
void Clear(bool colour, bool depth, Colour background);

} // namespace Axle::Pipeline
