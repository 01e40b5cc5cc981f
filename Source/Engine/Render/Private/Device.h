#pragma once

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Private/Gl.h"
#include "Engine/Render/Shader.h"

namespace Axle::Device {

/// The framebuffer that stands for the screen: 0 for a window, the offscreen picture otherwise.
GLuint ScreenFramebuffer();
int ScreenWidth();
int ScreenHeight();
void SetScreen(GLuint framebuffer, int width, int height);

/// Binds a framebuffer and a viewport in its pixels, skipping what is bound already.
void BindTarget(GLuint framebuffer, int x, int y, int width, int height);
GLuint BoundFramebuffer();

/// Sets blend, cull and depth state, skipping what is set already.
void ApplyState(const PassState& state);
void UseProgram(GLuint program);
void BindTexture(int unit, GLenum target, GLuint texture);
/// Forgets what the cache believes is bound, after someone else has drawn.
void Invalidate();

/// Counted in the frame's stats.
void DrawElements(GLenum mode, GLsizei count, GLenum type, std::uintptr_t offset, bool canvas = false);
void DrawArrays(GLenum mode, GLint first, GLsizei count);

FrameStats& Stats();
/// Ends the frame's counting: LastFrame answers these from now on.
void FinishFrame();

/// The renderer's name as the driver gives it; empty without graphics.
std::string DeviceName();

/// A quad that covers the target, for blits: positions -1..1 in attribute 0.
void DrawFullScreenQuad();

} // namespace Axle::Device
