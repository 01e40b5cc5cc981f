#include "Code/Game/Level/StageTrackCheck.h"

#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelSection.h"

#include <fmt/format.h>

#include <cmath>

namespace Axle {

namespace {

/// Metres by which a record's distance may differ from its track's length.
constexpr float k_lengthTolerance = 1.0f;

} // namespace

std::string CourseOf(const Level& level) {
    std::string course;
    for (const LevelSection& section : level.Sections()) {
        const Curve curve = section.DiraCurve();
        const ProfileEnds ends = ProfileEnds::Of(curve);
        // The kind, and what spans a ravine, which loop, or which cars stand there.
        course += fmt::format("{} {} {} {}:", static_cast<int>(section.m_type), static_cast<int>(section.m_bridgeType),
                              static_cast<int>(section.m_loopType), section.m_configID);
        for (float t = ends.t0; t <= ends.t1; t += 1.0f) {
            course += fmt::format(" {:.1f}", curve.Evaluate(t) - ends.h0);
        }
        course += '\n';
    }
    return course;
}

std::vector<std::string> StageTrackProblems(const std::vector<StageTrack>& stages, std::string_view where) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageTrack& stage = stages[i];
        // A finish credits the track's length in whole metres: a record beyond it is never reached at all.
        const bool beyond = stage.recordDistance > std::floor(stage.trackLength + 0.01f);
        if (stage.hasFinish && (beyond || std::abs(stage.recordDistance - stage.trackLength) > k_lengthTolerance)) {
            problems.push_back(fmt::format("{}: {}: distance {} is not the length of its track, {:.1f} m", where,
                                           stage.name, stage.recordDistance, stage.trackLength));
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (!stage.course.empty() && stage.course == stages[j].course) {
                problems.push_back(
                    fmt::format("{}: {}: drives the same sections as {}", where, stage.name, stages[j].name));
                break;
            }
        }
    }
    return problems;
}

} // namespace Axle
