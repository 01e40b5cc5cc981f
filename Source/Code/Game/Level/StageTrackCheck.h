#pragma once

#include <string>
#include <vector>

namespace Axle {

class Level;

/// What the content check holds a stage's record to: its track.
struct StageTrack {
    std::string name;
    /// Metres: the record's distance, and the length of the level's sections, which a finish credits.
    float recordDistance = 0.0f;
    float trackLength = 0.0f;
    /// A stage without a finish is driven until the truck stops; its distance is a goal, not its length.
    bool hasFinish = true;
    /// The ground that the level's sections lay, from CourseOf.
    std::string course;
};

/// The ground of a level's sections, one line a section: its kind, its bridge or loop, and its profile sampled each
/// metre. Coins, fuel cans and props lie on the ground and are left out, so two levels that differ only in them have
/// the same course.
std::string CourseOf(const Level& level);

/// A finished run is compared by time only when its distance reaches the record's, so the record's distance must be
/// its track's length (to within a metre, and never beyond it); and every stage drives a course of its own.
std::vector<std::string> StageTrackProblems(const std::vector<StageTrack>& stages, std::string_view where);

} // namespace Axle
