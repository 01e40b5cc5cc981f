/*
 * Takes a program from its command line to its exit code, and runs the game one frame at a time in
 * between. Main reads the options, applies the settings, then either hands over to a developer
 * command or builds a Session and calls RunFrame until IsEnding. A Session owns the World and the
 * optional window, and its parts also hold the clock state that paces frames. Close shuts the
 * application down once, whether it is called directly or by the destructor.
 */
#include "Engine/Host/Host.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Settings.h"
#include "Engine/Host/DevCommands.h"
#include "Engine/Host/Private/DesktopState.h"
#include "Engine/Host/Private/Signals.h"
#include "Engine/Host/Private/Window.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/World.h"

#include <fmt/format.h>

#include <iostream>
#include <thread>

namespace Axle::Host {
namespace {

using Clock = std::chrono::steady_clock;

/// Close to the start of the process, for the start-up time.
const Clock::time_point k_processStart = Clock::now();
constexpr int k_fallbackFrameRate = 60;
/// The fixed clock waits this long at most for a reply from outside before it lets a frame pass.
constexpr auto k_longestOutsideWait = std::chrono::seconds(120);
constexpr auto k_outsidePoll = std::chrono::milliseconds(1);

void MakeDataFolder(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The second test also rejects a path where something other than a folder already stands.
    if (error || !std::filesystem::is_directory(folder)) {
        throw SetupError(fmt::format("--data-dir: cannot make the folder {}: {}", folder.string(), error.message()));
    }
}

} // namespace

// The window is declared after the World so that it is destroyed first, also when the constructor
// throws and the destructor of Session never runs.
struct Session::Parts {
    std::optional<World> world;
    std::unique_ptr<Window> window;
    Clock::time_point lastFrame = Clock::now();
    Clock::time_point nextFrame = Clock::now();
    bool fixedClock = false;
    bool closeRequested = false;
    bool closed = false;
};

Session::Session(const ProgramInfo& program, const StartOptions& options, SessionOptions session)
    : m_parts(std::make_unique<Parts>()) {
    MakeDataFolder(options.dataFolder);
    WorldOptions world;
    world.dataFolder = options.dataFolder;
    world.fixedClock = session.fixedClock;
    m_parts->fixedClock = session.fixedClock;
    m_parts->world.emplace(std::move(world));
    Application::PauseChanged().Add(
        [](bool paused) { Console::Log(paused ? "Application paused" : "Application resumed"); });

    if (session.window) {
        m_parts->window = Window::Open({program.name, options.size, options.fullscreen});
    }
    // Set before the start scene loads, so that a scene using links or the clipboard while loading
    // already gets the right behaviour.
    Desktop::Detail::SetOnDesktop(m_parts->window && m_parts->window->IsOnDesktop());
    if (!m_parts->window) {
        // With no window to give a size, the display still needs one: the size asked for, or 1920
        // by 1080.
        Display::SetSize(options.size ? options.size->first : 1920, options.size ? options.size->second : 1080);
    }
    if (session.loadStartScene) {
        World::LoadSceneNow(program.startScene);
    }
    m_startDuration = Clock::now() - k_processStart;
    // Both clocks restart here so that the time spent loading does not count as part of the first
    // frame.
    m_parts->lastFrame = m_parts->nextFrame = Clock::now();
}

Session::~Session() {
    // The shutdown has to come first, while the window and the World still exist.
    Close();
    Desktop::Detail::SetOnDesktop(false);
    m_parts->window.reset();
    m_parts->world.reset();
}

void Session::RunFrame() {
    World& world = m_parts->world.value();
    if (m_parts->window) {
        // Once set, the request stays set, so a close seen in one frame is not lost if the next
        // one has no such event.
        m_parts->closeRequested |= m_parts->window->PumpEvents().closeRequested;
    }
    if (m_parts->fixedClock) {
        // Game time stands still while a reply from outside is on its way, as a player would wait for it.
        const auto giveUp = Clock::now() + k_longestOutsideWait;
        while (world.IsWaitingForOutside() && Clock::now() < giveUp) {
            std::this_thread::sleep_for(k_outsidePoll);
        }
        world.RunFrame(FixedFrameSeconds());
    } else {
        // The step runs from the start of the last frame to the start of this one, so it includes
        // the time slept in between.
        const Clock::time_point now = Clock::now();
        world.RunFrame(std::chrono::duration<double>(now - m_parts->lastFrame).count());
        m_parts->lastFrame = now;
    }
    if (m_parts->window && Display::IsDrawing()) {
        m_parts->window->Present();
    }
    if (!m_parts->fixedClock) {
        SleepToHoldRate();
    }
}

void Session::SleepToHoldRate() {
    const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate()
                     : m_parts->window                  ? m_parts->window->RefreshRate()
                                                        : k_fallbackFrameRate;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    const Clock::time_point now = Clock::now();
    // The deadline moves by whole periods instead of being counted from now, so a small delay is
    // made up by a shorter sleep. At 60 frames a second the period is about 16.7 ms: a frame
    // ending 20 ms after the last deadline is 3.3 ms late and does not sleep, and the deadline
    // after it stays on the grid. One ending 40 ms after is more than a period late and resets the
    // deadline.
    m_parts->nextFrame += period;
    if (m_parts->nextFrame < now - period) {
        m_parts->nextFrame = now; // far behind after a stall: start counting again rather than rush to catch up
    }
    std::this_thread::sleep_until(m_parts->nextFrame);
}

bool Session::IsEnding() const {
    return m_parts->closeRequested || WasStopRequested() || Application::IsQuitRequested();
}

void Session::Close() {
    if (m_parts->closed || !m_parts->world) {
        return;
    }
    // Marked before the shutdown runs, so that a further call, such as the destructor's, does not
    // deliver it twice.
    m_parts->closed = true;
    Console::Guarded([] { Application::Shutdown(); });
    Console::Log("Quit");
}

double Session::FixedFrameSeconds() const {
    // The window's refresh rate is left out on purpose of the choice, unlike in SleepToHoldRate,
    // so the step does not depend on the display. With no target rate it is 1/60 s.
    const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : k_fallbackFrameRate;
    return 1.0 / rate;
}

bool Session::HasWindow() const {
    return m_parts->window != nullptr;
}

int Main(const ProgramInfo& program, int argc, char** argv) {
    const auto parsed = ParseCommandLine(program, std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
                                         std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&parsed)) {
        return *exitCode;
    }
    const StartOptions& options = std::get<StartOptions>(parsed);
    try {
        Console::ForceEnabled(options.log);
        ApplySettings(options, UserSettingsFile());
        // Answered after the settings are applied, so the list shows the values in force, and
        // before a World or a window is opened.
        if (options.listSettings) {
            std::cout << Settings::Describe();
            return 0;
        }
        // A developer command that runs frames ends on a stop signal as the game does; the others end on their own.
        CatchStopSignals();
        if (program.takesCommands && !options.command.empty()) {
            return FindDevCommand(options.command)->run(program, options);
        }
        Session session(program, options, {});
        Console::Log(fmt::format("{} {} is running on \"{}\"{}", program.name, Application::Version(),
                                 program.startScene, session.HasWindow() ? " in a window" : " without a window"));
        while (!session.IsEnding()) {
            session.RunFrame();
        }
        session.Close();
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << program.name << ": " << failure.what() << '\n';
        return 1;
    }
}

} // namespace Axle::Host
