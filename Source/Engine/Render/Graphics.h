#pragma once

#include "Engine/Base/Maths.h"

#include <memory>

namespace Axle {

class Camera;
class Material;
class Mesh;
class RenderTexture;
class Texture;

/// What the last frame cost the GPU's driver.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    /// Renderers left out because they lay outside a camera's view.
    int culled = 0;
    /// Changes of shader program.
    int programChanges = 0;
    /// Of which the 2D canvases.
    int canvasDrawCalls = 0;
};

namespace Graphics {

/// Draws `source` over the whole of `destination` (null: the screen, or the camera's target within an image pass)
/// through the material's pass, the source bound as "_MainTex" and its texel size as "_MainTex_TexelSize". Without
/// a material it copies. A pass out of range draws every pass in turn. Nothing happens without graphics.
void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr, int pass = -1);
/// The same from a texture into another, keeping the shape, for downsampling.
void Copy(const Texture& source, RenderTexture& destination);

/// Draws a mesh this frame as if a renderer held it, in the given layer, for every camera or only this one.
void DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& localToWorld, std::shared_ptr<Material> material, int layer = 0,
              Camera* camera = nullptr);

/// The numbers of the frame drawn last.
const FrameStats& LastFrame();

/// Whether the context can draw at all: OpenGL ES 3 is current. The same as Display::HasGraphics.
bool IsAvailable();

} // namespace Graphics
} // namespace Axle
