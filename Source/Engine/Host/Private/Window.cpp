/*
 * Opens SDL and one window with an OpenGL ES context, and carries desktop events from SDL to the
 * rest of the engine. Open builds a Parts step by step and hands it to the Window, so an early
 * return leaves the clean-up to the Parts destructor. After that the caller alternates PumpEvents,
 * which passes on input, focus and size, with Present, which shows the frame. The size lives in
 * Display, which UpdateDisplaySize writes and both PumpEvents and Present read.
 */
#include "Engine/Host/Private/Window.h"

#include "Engine/Base/Console.h"
#include "Engine/Host/Private/SdlEvents.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>

namespace Axle::Host {
namespace {

constexpr int k_defaultWidth = 1280;
constexpr int k_defaultHeight = 720;
constexpr int k_fallbackRefreshRate = 60;
/// The sky's colour, until the renderer draws the scene.
constexpr float k_sky[] = {0.53f, 0.75f, 0.92f, 1.0f};

} // namespace

struct Window::Parts {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Gamepads gamepads;
    bool onDesktop = false;

    // The context goes before the window it was made for, and SDL_Quit comes after both. Null
    // members are skipped, because Open may give up before either exists.
    ~Parts() {
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    // Measures in pixels, which can outnumber window units: a 1280x720 window on a display scaled
    // by two draws 2560x1440. The window's own size serves when the drawable size is not positive.
    void UpdateDisplaySize() const {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        if (width <= 0 || height <= 0) {
            SDL_GetWindowSize(window, &width, &height);
        }
        Display::SetSize(width, height);
    }
};

Window::Window(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}
// Defaulted here rather than in the header because unique_ptr can delete Parts only where it is a
// complete type.
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // The host answers SIGTERM and SIGINT itself, with the pause before the quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The second attempt asks for video alone, so failing gamepad support does not cost the
    // window.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
        Console::Warning(fmt::format("No display, so no window: {}", SDL_GetError()));
        return nullptr;
    }
    // Made only once SDL has started, since from here each return runs the SDL_Quit in its
    // destructor.
    auto parts = std::make_unique<Parts>();
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view driverName = driver ? driver : "";
    parts->onDesktop = driverName != "offscreen" && driverName != "dummy";

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Shadows mark the stencil so that overlapping ones darken the ground once.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const auto [width, height] = options.size.value_or(std::pair(k_defaultWidth, k_defaultHeight));
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    parts->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!parts->window) {
        Console::Warning(fmt::format("Could not open a window: {}", SDL_GetError()));
        return nullptr;
    }
    parts->context = SDL_GL_CreateContext(parts->window);
    if (parts->context) {
        // Needs the current context that SDL_GL_CreateContext leaves behind. A sync count above
        // one still gives an interval of 1.
        SDL_GL_SetSwapInterval(Application::VerticalSyncCount() > 0 ? 1 : 0);
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        Display::SetGraphics(renderer ? renderer : "OpenGL ES");
    } else {
        Console::Warning(fmt::format("No OpenGL ES 3.0, so nothing is drawn: {}", SDL_GetError()));
    }
    parts->UpdateDisplaySize();
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(std::move(parts)));
}

DesktopNews Window::PumpEvents() {
    DesktopNews news;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            news.closeRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE: news.closeRequested = true; break;
            case SDL_WINDOWEVENT_MINIMIZED: Application::SetPaused(true); break;
            case SDL_WINDOWEVENT_RESTORED: Application::SetPaused(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The key-up for a key held now may go to another window, so without this the key
                // would stay held.
                FeedInput(InputEvents::ReleaseAll{});
                Application::SetFocused(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: m_parts->UpdateDisplaySize(); break;
            default: break;
            }
        } else if (!m_parts->gamepads.Translate(event)) {
            // The size is read anew for each event, as a size change earlier in the same pump may
            // have altered it.
            TranslateDeviceEvent(event, Display::Width(), Display::Height());
        }
    }
    return news;
}

void Window::Present() {
    if (!m_parts->context) {
        return;
    }
    // Swapping comes first, so that the clear below prepares the next frame instead of wiping the
    // finished one.
    SDL_GL_SwapWindow(m_parts->window);
    // The renderer's cameras draw over this; a scene without a camera shows the sky rather than an old frame.
    glViewport(0, 0, Display::Width(), Display::Height());
    glClearColor(k_sky[0], k_sky[1], k_sky[2], k_sky[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(m_parts->window);
    // SDL gives a negative index on failure and a rate of 0 when the rate is unspecified; both
    // lead to the fallback of 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return k_fallbackRefreshRate;
}

bool Window::IsOnDesktop() const {
    return m_parts->onDesktop;
}

} // namespace Axle::Host
