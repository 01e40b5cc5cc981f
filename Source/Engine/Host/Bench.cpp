#include "Engine/Host/Bench.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Host/DevCommands.h"
#include "Engine/Scene/Application.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>

extern char** environ;

// "bench": with a game that races, times the heaviest stage drawn at each quality level and the shortest and the
// longest stage undrawn, each part in a process of its own on one data folder, and prints one JSON line. Each part
// is a fresh process so that its start-up time and peak memory are its own. The game's first launch is played before
// them, so that each starts as a returning player does.
namespace Axle::Host {
namespace {

using Clock = std::chrono::steady_clock;

/// Close to the start of the process, for the time to a drivable race.
const Clock::time_point k_processStart = Clock::now();

/// Enough frames for a steady median and a meaningful 99th percentile.
constexpr int k_defaultTimedFrames = 600;
constexpr int k_warmUpFrames = 30;
/// The undrawn race runs this many times the drawn frames, for a steady rate over whole sections of track.
constexpr int k_simulatedFramesPerDrawn = 5;
/// An undrawn race lasts well under a second of real time, so one moment of a busy machine moves it by a tenth: it
/// runs this many times, each in a process of its own, and the median counts.
constexpr int k_simulatedRepeats = 3;
constexpr std::pair<int, int> k_benchSize{1280, 720};
constexpr int k_qualityLevels = 3;

std::optional<BenchGame>& RegisteredGame() {
    static std::optional<BenchGame> game;
    return game;
}

double Percentile(std::vector<double> samples, double fraction) {
    std::ranges::sort(samples);
    const auto index = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size()))) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux gives kilobytes
}

double MillisecondsSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - k_processStart).count();
}

/// Real milliseconds of each frame; `between` runs before each, untimed.
std::vector<double> TimeFrames(Session& session, int frames, const std::function<void()>& between = {}) {
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        if (between) {
            between();
        }
        const Clock::time_point start = Clock::now();
        session.RunFrame();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return milliseconds;
}

double Sum(const std::vector<double>& values) {
    double sum = 0.0;
    for (const double value : values) {
        sum += value;
    }
    return sum;
}

double Rounded(double value) {
    return std::round(value * 10000.0) / 10000.0;
}

/// The frames to time, from --frames; a quick run for checks, the default for figures.
int TimedFrames(const StartOptions& options) {
    const std::string_view text = options.Value("frames");
    if (text.empty()) {
        return k_defaultTimedFrames;
    }
    int frames = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
    if (error != std::errc() || end != text.data() + text.size() || frames < 1 || frames > 1000000) {
        throw SetupError(fmt::format("bench: --frames wants a whole number from 1 to 1000000, not \"{}\"", text));
    }
    return frames;
}

/// Without a game that races: the start scene drawn, then undrawn, in this process.
int BenchStartScene(const ProgramInfo& program, const StartOptions& options) {
    const int timedFrames = TimedFrames(options);
    Session session(program, options, {.fixedClock = true, .window = false});
    const double startMs = session.StartDuration().count();
    TimeFrames(session, k_warmUpFrames);

    Display::SetDrawing(true);
    const std::vector<double> drawn = TimeFrames(session, timedFrames);
    Display::SetDrawing(false);
    const double simulatedMs = Sum(TimeFrames(session, timedFrames));
    const double gameMs = session.FixedFrameSeconds() * 1000.0 * timedFrames;

    ValueMap report;
    report["frameMsMedian"] = Rounded(Percentile(drawn, 0.5));
    report["frameMsP99"] = Rounded(Percentile(drawn, 0.99));
    report["simSpeed"] = Rounded(gameMs / std::max(simulatedMs, 1e-6));
    report["startMs"] = Rounded(startMs);
    report["peakRssMb"] = Rounded(PeakResidentMegabytes());
    session.Close();
    std::cout << Json::Write(Value(std::move(report))) << std::endl;
    return 0;
}

/// One part in this process: "stages" names the stages to time; "draw" and "sim" race one stage.
int BenchPart(const ProgramInfo& program, const StartOptions& options, std::string_view part) {
    const BenchGame& game = *RegisteredGame();
    const int timedFrames = TimedFrames(options);
    Session session(program, options, {.fixedClock = true, .window = false});
    ValueMap report;
    if (part == "stages") {
        for (const auto& [role, stage] : game.stages(session)) {
            report[role] = stage;
        }
    } else if (part == "draw" || part == "sim") {
        const bool drawn = part == "draw";
        const BenchRace race =
            game.start(session, {std::string(options.Value("stage")), std::string(options.Value("truck")), drawn});
        report["stage"] = race.stage;
        report["startMs"] = Rounded(MillisecondsSinceProcessStart());
        TimeFrames(session, k_warmUpFrames, race.keepGoing);
        if (drawn) {
            const std::vector<double> frames = TimeFrames(session, timedFrames, race.keepGoing);
            report["frameMsMedian"] = Rounded(Percentile(frames, 0.5));
            report["frameMsP99"] = Rounded(Percentile(frames, 0.99));
        } else {
            const int simulated = timedFrames * k_simulatedFramesPerDrawn;
            const double realMs = Sum(TimeFrames(session, simulated, race.keepGoing));
            report["simSpeed"] = Rounded(session.FixedFrameSeconds() * 1000.0 * simulated / std::max(realMs, 1e-6));
        }
        report["peakRssMb"] = Rounded(PeakResidentMegabytes());
    } else {
        throw SetupError(fmt::format("bench: --part is stages, draw or sim, not \"{}\"", part));
    }
    session.Close();
    std::cout << Json::Write(Value(std::move(report))) << std::endl;
    return 0;
}

std::string_view LastLine(std::string_view text) {
    while (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    const std::size_t start = text.find_last_of('\n');
    return start == std::string_view::npos ? text : text.substr(start + 1);
}

/// Runs this program again for one part, at a quality level when one is given, and answers the JSON line it printed.
/// Throws SetupError when it fails.
Value RunPart(const StartOptions& options, const Path& dataFolder, std::optional<int> quality,
              const std::vector<std::string>& partArguments, std::string_view command = "bench") {
    const auto [width, height] = options.size.value_or(k_benchSize);
    std::vector<std::string> arguments{std::filesystem::read_symlink("/proc/self/exe").string(), "--data-dir",
                                       dataFolder.string(), "--size", fmt::format("{}x{}", width, height)};
    for (const std::string& setting : options.settings) {
        arguments.insert(arguments.end(), {"--set", setting});
    }
    if (quality) {
        arguments.insert(arguments.end(), {"--quality", std::to_string(*quality)});
    }
    arguments.emplace_back(command);
    std::ranges::copy(partArguments, std::back_inserter(arguments));
    for (const char* passed : {"frames", "truck"}) {
        if (command == "bench" && !options.Value(passed).empty()) {
            arguments.insert(arguments.end(), {fmt::format("--{}", passed), std::string(options.Value(passed))});
        }
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw SetupError("bench: cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t got; spawned == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    const bool exited =
        spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::optional<Value> report = !exited              ? std::nullopt
                                        : command == "bench" ? Json::TryParse(LastLine(out))
                                                             : std::optional(Value(ValueMap()));
    if (!report || !report->IsMap()) {
        throw SetupError(fmt::format("bench: the part \"{}\"{} failed", fmt::join(partArguments, " "),
                                     quality ? fmt::format(" at quality {}", *quality) : ""));
    }
    return *report;
}

/// A data folder of the bench's own, so that timing races leaves the player's progress alone.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "axle-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw SetupError("bench: cannot make a data folder");
        }
        m_path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const Path& Get() const { return m_path; }

private:
    Path m_path;
};

int BenchRaces(const StartOptions& options) {
    TimedFrames(options); // a bad --frames fails before any part starts
    const BenchFolder folder;
    if (const std::string& script = RegisteredGame()->firstLaunch; !script.empty()) {
        const Path file = folder.Get() / "first-launch.txt";
        if (Files::Write(file, script)) {
            throw SetupError("bench: cannot write the first launch's script");
        }
        RunPart(options, folder.Get(), std::nullopt, {file.string()}, "script");
    }
    const Value stages = RunPart(options, folder.Get(), std::nullopt, {"--part", "stages"});
    const std::string heaviest =
        options.Value("stage").empty() ? stages["heaviest"].AsText() : std::string(options.Value("stage"));

    ValueMap medians;
    ValueMap slowest;
    ValueMap simSpeeds;
    double startMs = 0.0;
    double peakRssMb = 0.0;
    for (int quality = 0; quality < k_qualityLevels; ++quality) {
        const std::string level = std::to_string(quality);
        const Value run = RunPart(options, folder.Get(), quality, {"--part", "draw", "--stage", heaviest});
        medians[level] = run["frameMsMedian"];
        slowest[level] = run["frameMsP99"];
        startMs = std::max(startMs, run["startMs"].AsDouble());
        peakRssMb = std::max(peakRssMb, run["peakRssMb"].AsDouble());
    }
    for (const char* role : {"shortest", "longest"}) {
        const std::string stage = stages[role].AsText();
        std::vector<double> speeds;
        for (int repeat = 0; repeat < k_simulatedRepeats; ++repeat) {
            const Value run = RunPart(options, folder.Get(), std::nullopt, {"--part", "sim", "--stage", stage});
            speeds.push_back(run["simSpeed"].AsDouble());
            startMs = std::max(startMs, run["startMs"].AsDouble());
            peakRssMb = std::max(peakRssMb, run["peakRssMb"].AsDouble());
        }
        simSpeeds[stage] = Percentile(speeds, 0.5);
    }

    ValueMap report;
    report["stage"] = heaviest;
    report["frameMsMedian"] = std::move(medians);
    report["frameMsP99"] = std::move(slowest);
    report["simSpeed"] = std::move(simSpeeds);
    report["shortest"] = stages["shortest"];
    report["longest"] = stages["longest"];
    report["startMs"] = Rounded(startMs);
    report["peakRssMb"] = Rounded(peakRssMb);
    std::cout << Json::Write(Value(std::move(report))) << std::endl;
    return 0;
}

int Bench(const ProgramInfo& program, const StartOptions& options) {
    if (!RegisteredGame()) {
        return BenchStartScene(program, options);
    }
    const std::string_view part = options.Value("part");
    return part.empty() ? BenchRaces(options) : BenchPart(program, options, part);
}

const DevCommandRegistration k_bench{{
    .name = "bench",
    .help = "Times races drawn at each quality level and undrawn, or the start scene, and prints one JSON line",
    .arguments = {},
    .options = {{.name = "frames", .help = "Frames to time drawn (600), five times as many undrawn"},
                {.name = "stage", .help = "The stage to draw instead of the heaviest"},
                {.name = "truck", .help = "The truck to race instead of the game's choice"},
                {.name = "part", .help = "One part alone: stages, draw (at --quality) or sim, with --stage"}},
    .run = &Bench,
}};

} // namespace

BenchGameRegistration::BenchGameRegistration(BenchGame game) {
    RegisteredGame() = std::move(game);
}

} // namespace Axle::Host
