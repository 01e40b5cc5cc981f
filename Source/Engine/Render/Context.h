#pragma once

#include <string>

/// The OpenGL ES context that the renderer draws with. The host makes one with its window; a program without a
/// display, and the tests, open one here instead.
namespace Axle::GraphicsContext {

/// Opens an OpenGL ES 3 context of its own, on no window and no display (Mesa's surfaceless or pbuffer EGL), and
/// draws into an offscreen picture of this size. False, with the reason logged and in
/// Problem(), when no OpenGL ES 3 can be had; the program then runs without drawing.
bool OpenOffscreen(int width, int height);
/// Changes the offscreen picture's size.
void ResizeOffscreen(int width, int height);
void CloseOffscreen();
bool IsOffscreen();
const std::string& Problem();

/// For the host: its window's context is current on this thread, with a drawable of this many pixels. The renderer
/// draws into the default framebuffer until WindowContextLost. Call again after the drawable changes size.
void UseWindowContext(int width, int height);
/// Before the host destroys its context: frees what the renderer holds on the GPU.
void WindowContextLost();

} // namespace Axle::GraphicsContext
