/*
 * Gives the renderer an OpenGL ES context, either one opened here through EGL without a window or
 * one the host has already made current. Both routes pin the loaded drivers, mark Gl as ready and
 * tell Device which framebuffer is the screen and how large it is. The offscreen route keeps its
 * handles in one global, draws into renderbuffers instead of an EGL surface, and undoes a
 * half-finished opening through CloseOffscreen.
 */
#include "Engine/Render/Context.h"

#include "Engine/Base/Console.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <link.h>

#include <vector>

namespace Axle::GraphicsContext {
namespace {

// The process's own EGL context, when it has no window. One exists at a time, like the device it stands for.
struct Offscreen {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    Gl::FramebufferId framebuffer;
    Gl::RenderbufferId colour;
    Gl::RenderbufferId depth;
    int width = 0;
    int height = 0;
};

Offscreen g_offscreen;
// Holds the last failure until OpenOffscreen next makes a context.
std::string g_problem;

// Returns false so that a failing step can log, record and return in one statement.
bool Fail(std::string problem) {
    g_problem = std::move(problem);
    Console::Warning(g_problem);
    return false;
}

EGLDisplay OpenDisplay() {
    // Surfaceless needs neither X nor a GPU device; the default display is the fallback for older Mesa.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // Both checks are needed: eglGetProcAddress may return a pointer for a function that is not
    // supported, and the extension string is null where EGL knows no client extensions.
    if (getPlatformDisplay && extensions &&
        std::string_view(extensions).find("EGL_MESA_platform_surfaceless") != std::string_view::npos) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // Initialising is part of the choice: a display that is found but will not start falls
        // through to the default one. The display returned is therefore already initialised, and
        // CloseOffscreen terminates it.
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
            return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
        return display;
    }
    return EGL_NO_DISPLAY;
}

// The software driver starts worker threads that it leaves running when EGL unloads it, so their code and thread data
// would be unmapped under them. Every graphics driver module that is loaded stays loaded for the life of the process,
// which also spares a later display loading it again.
void KeepDriversLoaded() {
    // Names are copied during the walk and opened after it, so the loader is not asked to open a
    // module while it is going through its own list.
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) {
                static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            }
            // Zero tells dl_iterate_phdr to go on to the next module.
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD loads nothing new and RTLD_NODELETE marks the module as permanent, so the handle
    // need not be kept. This works only while the driver is loaded, hence the calls once a context
    // exists.
    for (const std::string& driver : drivers) {
        ::dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

// Serves both the first opening and each resize. The colour and depth buffers are replaced, but
// the framebuffer is made once and kept, so its id stays the same across sizes. The context must
// be current.
void MakePicture(int width, int height) {
    Offscreen& off = g_offscreen;
    GLuint ids[2];
    glGenRenderbuffers(2, ids);
    off.colour.Reset(ids[0]);
    off.depth.Reset(ids[1]);
    glBindRenderbuffer(GL_RENDERBUFFER, ids[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, ids[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    if (!off.framebuffer) {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        off.framebuffer.Reset(framebuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, off.framebuffer.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ids[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, ids[1]);
    off.width = width;
    off.height = height;
    // The calls above changed GL bindings directly, without going through Device, so what it
    // remembers of them is dropped before it is given the new screen.
    Device::Invalidate();
    Device::SetScreen(off.framebuffer.Id(), width, height);
}

} // namespace

// A second call while a context is open only resizes. Otherwise the steps run from display to
// config to context to current, and each failure after the display is open releases what was made
// so far before reporting.
bool OpenOffscreen(int width, int height) {
    if (IsOffscreen()) {
        ResizeOffscreen(width, height);
        return true;
    }
    Offscreen& off = g_offscreen;
    off.display = OpenDisplay();
    if (off.display == EGL_NO_DISPLAY) {
        return Fail("No OpenGL ES 3: EGL found no display to draw on");
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        CloseOffscreen();
        return Fail("No OpenGL ES 3: EGL does not offer OpenGL ES");
    }
    // The pbuffer bit is asked for because the fallback below makes a pbuffer from this same
    // config.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(off.display, configAttributes, &config, 1, &count) || count == 0) {
        CloseOffscreen();
        return Fail("No OpenGL ES 3: EGL has no configuration for it");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    off.context = eglCreateContext(off.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (off.context == EGL_NO_CONTEXT) {
        CloseOffscreen();
        return Fail("No OpenGL ES 3: EGL could not make a context");
    }
    // Drawing goes into a framebuffer of our own; a 1 x 1 pbuffer serves where surfaceless contexts are not known.
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    // Making the context current without a surface is tried first; the pbuffer is created only
    // when that is refused, so `surface` often stays empty.
    if (!eglMakeCurrent(off.display, EGL_NO_SURFACE, EGL_NO_SURFACE, off.context)) {
        off.surface = eglCreatePbufferSurface(off.display, config, pbufferAttributes);
        if (off.surface == EGL_NO_SURFACE || !eglMakeCurrent(off.display, off.surface, off.surface, off.context)) {
            CloseOffscreen();
            return Fail("No OpenGL ES 3: EGL could not make its context current");
        }
    }
    KeepDriversLoaded();
    // Readiness is set only once the context is current, and before MakePicture issues the first
    // GL calls.
    Gl::SetReady(true);
    MakePicture(width, height);
    g_problem.clear();
    return true;
}

void ResizeOffscreen(int width, int height) {
    if (IsOffscreen() && (width != g_offscreen.width || height != g_offscreen.height)) {
        MakePicture(width, height);
    }
}

// Works from any stage of opening, since each handle is tested before it is released. With nothing
// open it still sets the screen to zero size.
void CloseOffscreen() {
    Offscreen& off = g_offscreen;
    if (off.context != EGL_NO_CONTEXT) {
        // GL objects go first, while their context is still current; then the context is released
        // and destroyed, then the surface, and last the display that they belong to.
        off.framebuffer.Reset();
        off.colour.Reset();
        off.depth.Reset();
        Gl::SetReady(false);
        eglMakeCurrent(off.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(off.display, off.context);
    }
    if (off.surface != EGL_NO_SURFACE) {
        eglDestroySurface(off.display, off.surface);
    }
    if (off.display != EGL_NO_DISPLAY) {
        eglTerminate(off.display);
    }
    // Clearing the handles makes IsOffscreen false, so a later OpenOffscreen starts afresh and a
    // second close releases nothing twice.
    off = Offscreen{};
    Device::SetScreen(0, 0, 0);
}

bool IsOffscreen() {
    // The context alone decides: during OpenOffscreen this stays false until eglCreateContext has
    // succeeded.
    return g_offscreen.context != EGL_NO_CONTEXT;
}

const std::string& Problem() {
    return g_problem;
}

// Framebuffer 0 is the window's own. Device's remembered state is dropped on each call, as the
// host may have changed GL state or brought another context.
void UseWindowContext(int width, int height) {
    KeepDriversLoaded();
    Gl::SetReady(true);
    Device::Invalidate();
    Device::SetScreen(0, width, height);
}

void WindowContextLost() {
    Gl::SetReady(false);
    Device::SetScreen(0, 0, 0);
}

} // namespace Axle::GraphicsContext
