#pragma once

#include "Engine/Base/Files.h"

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Axle::Robustness {

/// The developer program playing a script on a data folder, as a player of this install would. Its output is
/// collected through a pipe, which no cap on file sizes touches.
class GameRun {
public:
    struct Options {
        Path dataFolder;
        std::string script;
        /// Where the script and the settings go, out of the data folder's file system; beside it if empty.
        Path scratch;
        /// A cap on the size of every file it writes, as a disk with that little room left would be; none if 0.
        std::size_t fileSizeLimit = 0;
    };

    explicit GameRun(Options options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// True while it runs; reaps it once it has ended.
    bool IsRunning();
    void Kill();
    /// Waits for the end; the exit code, or 128 and the signal. Kills it after the time given.
    int Wait(std::chrono::seconds limit);
    /// Everything it printed so far.
    const std::string& Output();

private:
    void Drain();

    Path m_script;
    int m_output = -1;
    std::string m_printed;
    pid_t m_pid = 0;
    std::optional<int> m_status;
};

/// A saved table of the player's ("user.dat"): its entries, when every line is whole and signed for this install.
std::optional<std::map<std::string, std::string>> ReadSavedTable(const Path& dataFolder, std::string_view name);

} // namespace Axle::Robustness
