#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Axle {

struct Finished {
    int exitCode = -1;
    std::string out;
    std::string error;
};

/// Runs a program with a fresh data folder and no user settings. While it runs, `whileRunning` is asked with the
/// standard error so far and may act on the process; it answers true once it is done with it.
Finished RunProgram(std::string_view name, std::vector<std::string> arguments,
                    std::vector<std::string> environment = {},
                    const std::function<bool(pid_t, const std::string&)>& whileRunning = {});

/// The graphics driver keeps what it allocated until the process ends, which the leak checker would count against us.
inline const std::string k_withGraphics = "ASAN_OPTIONS=detect_leaks=0";

/// Sends the signal once the game says that it runs.
std::function<bool(pid_t, const std::string&)> SignalWhenRunning(int signal);

} // namespace Axle
