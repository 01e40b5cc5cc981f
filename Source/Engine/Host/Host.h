#pragma once

#include "Engine/Host/CommandLine.h"

#include <chrono>
#include <memory>

namespace Axle::Host {

/// Runs one of the programs: reads the command line and the settings, then plays, or runs the developer command.
/// Answers the exit code.
int Main(const ProgramInfo& program, int argc, char** argv);

struct SessionOptions {
    /// On the fixed clock every frame lasts the same and frames follow as fast as they go.
    bool fixedClock = false;
    /// Opens a window when there is a display.
    bool window = true;
    bool loadStartScene = true;
};

/// One run of the game as a player starts it: the World over the data folder and the content, the window when
/// asked for and possible, and the start scene.
class Session {
public:
    /// Throws SetupError for a data folder that cannot be made or a missing or damaged start scene.
    Session(const ProgramInfo& program, const StartOptions& options, SessionOptions session);
    /// Delivers the pause and the quit, unless Close did.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// One frame: the desktop's events, the World, the picture. On the real clock it then sleeps to hold the target
    /// rate; on the fixed clock it first waits for replies from outside.
    void RunFrame();
    /// The window was closed, a stop signal came, or the game asked to quit.
    bool IsEnding() const;
    /// Delivers the pause, then the quit, as closing the window does.
    void Close();

    /// How long a frame of the fixed clock lasts, in seconds.
    double FixedFrameSeconds() const;
    bool HasWindow() const;
    /// From the start of the process until the start scene was loaded.
    std::chrono::duration<double, std::milli> StartDuration() const { return m_startDuration; }

private:
    struct Parts;
    void SleepToHoldRate();

    std::unique_ptr<Parts> m_parts;
    std::chrono::duration<double, std::milli> m_startDuration{};
};

/// Whether --debug-panel asked for the developer overlay.
bool IsDebugPanelRequested();

} // namespace Axle::Host
