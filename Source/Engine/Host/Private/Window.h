#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Axle::Host {

struct WindowOptions {
    std::string title;
    std::optional<std::pair<int, int>> size;
    bool fullscreen = false;
};

/// What the desktop said in one pump of its events, besides the input that went to FeedInput.
struct DesktopNews {
    bool closeRequested = false;
};

/// The SDL window with its OpenGL ES 3.0 context, the devices' events and the gamepads.
class Window {
public:
    /// Null when there is no display to open one on.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Feeds the devices' events to the input, tells the Application of focus and minimising, and reports the rest.
    DesktopNews PumpEvents();
    /// Shows the drawn frame and clears the next one to the sky's colour.
    void Present();
    /// The display's own rate, for when the application sets none.
    int RefreshRate() const;
    /// False for the offscreen and dummy drivers, which stand in for a desktop that is not there.
    bool IsOnDesktop() const;

private:
    struct Parts;
    explicit Window(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> m_parts;
};

} // namespace Axle::Host
