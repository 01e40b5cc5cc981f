#pragma once

#include "Engine/Render/Camera.h"
#include "Engine/Render/Private/Gl.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Scene/World.h"

namespace Axle {

/// The renderer's part of a World: each frame it moves the particles after the animators, then draws every
/// enabled camera in order of depth, the canvases over them, and the captures asked for.
class RenderSystem : public System {
public:
    void Run(FrameStage stage) override;
    /// Finds what to draw on: the host's window context when it made one, else a context of our own without a
    /// display. Runs at the start of each frame; call it to draw before then.
    void Attach();

    /// Draws one camera now, into its target or the screen, with its listeners and image passes.
    void RenderCamera(Camera& camera, const Shader* replacement, const std::string& tag);

    /// Draws the whole frame into this framebuffer, everything scaled by `scale`: the screen, or a supersized
    /// capture. The canvases stay for another drawing of the frame when `keepCanvases`.
    void DrawFrame(GLuint framebuffer, int width, int height, float scale, bool keepCanvases);

private:
    /// The camera's depth texture for the picture that `view` draws, from the same things.
    static void DrawDepthTexture(Camera& camera, const Pipeline::View& view, const std::vector<Pipeline::Item>& items);
    void RenderInto(Camera& camera, const Shader* replacement, const std::string& tag, GLuint framebuffer, int width,
                    int height);
};

} // namespace Axle
