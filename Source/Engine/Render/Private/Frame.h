#pragma once

#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Private/Gl.h"

#include <tuple>

/// What passes between the public calls and the frame's render.
namespace Axle::Frame {

/// A mesh given to Graphics::DrawMesh for this frame.
struct QueuedMesh {
    std::shared_ptr<Mesh> mesh;
    Mat4 localToWorld;
    std::shared_ptr<Material> material;
    int layer;
    /// Empty for every camera.
    Ref<Camera> camera;
};
const std::vector<QueuedMesh>& QueuedMeshes();
void ClearQueuedMeshes();

/// While a camera's image passes run, Blit to null means this framebuffer of this size.
void SetBlitScreen(std::optional<std::tuple<GLuint, int, int>> screen);

} // namespace Axle::Frame

namespace Axle::Frame {

/// Draws the canvases submitted this frame over the framebuffer that stands for the screen, everything scaled by
/// `scale`. With `keep` they stay for another drawing of the same frame (a supersized capture).
void DrawCanvases(GLuint framebuffer, int width, int height, float scale, bool keep);
/// Ends the frame's canvases, and frees the GPU copies of lists that were not drawn lately.
void ForgetCanvases();

} // namespace Axle::Frame
