#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Host/DevCommands.h"
#include "Engine/Host/Host.h"
#include "Engine/Scene/Application.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>

// "bench": times the start scene's frames and prints one JSON line.
namespace Axle::Host {
namespace {

using Clock = std::chrono::steady_clock;

/// Enough frames for a steady median and a meaningful 99th percentile.
constexpr int k_defaultTimedFrames = 600;
constexpr int k_warmUpFrames = 30;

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

/// Real milliseconds of each frame.
std::vector<double> TimeFrames(Session& session, int frames) {
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        session.RunFrame();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return milliseconds;
}

double Rounded(double value) {
    return std::round(value * 10000.0) / 10000.0;
}

/// The frames to time in each half, from --frames; a quick run for checks, the default for figures.
int TimedFrames(const StartOptions& options) {
    const auto given = options.commandValues.find("frames");
    if (given == options.commandValues.end() || given->second.empty()) {
        return k_defaultTimedFrames;
    }
    int frames = 0;
    const std::string& text = given->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
    if (error != std::errc() || end != text.data() + text.size() || frames < 1 || frames > 1000000) {
        throw SetupError("bench: --frames wants a whole number from 1 to 1000000, not \"" + text + "\"");
    }
    return frames;
}

int Bench(const ProgramInfo& program, const StartOptions& options) {
    const int timedFrames = TimedFrames(options);
    Session session(program, options, {.fixedClock = true, .window = false});
    const double startMs = session.StartDuration().count();
    TimeFrames(session, k_warmUpFrames);

    Display::SetDrawing(true);
    const std::vector<double> drawn = TimeFrames(session, timedFrames);
    Display::SetDrawing(false);
    const std::vector<double> simulated = TimeFrames(session, timedFrames);
    double simulatedMs = 0.0;
    for (const double frame : simulated) {
        simulatedMs += frame;
    }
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

const DevCommandRegistration k_bench{{
    .name = "bench",
    .help = "Times the frames of the start scene and prints one JSON line",
    .arguments = {},
    .options = {{.name = "frames", .help = "Frames to time with and without drawing (600)"}},
    .run = &Bench,
}};

} // namespace
} // namespace Axle::Host
