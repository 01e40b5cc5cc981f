#include "Engine/Render/Private/CanvasRuns.h"

#include <algorithm>
#include <limits>

namespace Axle::CanvasDetail {
namespace {

/// A triangle's or a run's extent on the canvas.
struct Extent {
    Vec2 min{std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest()};

    void Add(Vec2 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Add(const Extent& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    /// Shapes that only touch share no pixel centre, so they do not count as overlapping.
    bool Overlaps(const Extent& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

/// A run being gathered: its triangles' indices and the extent they cover.
struct Gathering {
    SlotRun run;
    std::vector<std::uint32_t> indices;
    Extent extent;
};

/// How many runs back a triangle looks for one of its texture. Menus alternate between a few textures (panels,
/// glyphs, icons), so a short look back finds most of them.
constexpr std::size_t k_runsToLookBack = 32;

/// Gathers a batch's triangles into runs of one texture slot. A triangle joins an earlier run of its slot when no
/// run drawn after that one overlaps it, so what it covers still blends over and under the same things; a flat fill
/// reads no texture and joins any run.
std::vector<Gathering> Gather(const DrawList2D& list, const DrawList2D::Batch& batch) {
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    std::vector<Gathering> runs;
    for (std::uint32_t index = batch.firstIndex; index + 3 <= batch.firstIndex + batch.indexCount; index += 3) {
        const DrawList2D::Vertex& corner = vertices[indices[index]];
        const bool flat = corner.mode == 0;
        Extent extent;
        for (std::uint32_t k = 0; k < 3; ++k) {
            extent.Add(vertices[indices[index + k]].position);
        }
        Gathering* joined = nullptr;
        const std::size_t oldest = runs.size() > k_runsToLookBack ? runs.size() - k_runsToLookBack : 0;
        for (std::size_t r = runs.size(); r-- > oldest;) {
            Gathering& candidate = runs[r];
            if (flat || candidate.run.flatOnly || candidate.run.slot == corner.slot) {
                joined = &candidate;
                break;
            }
            if (candidate.extent.Overlaps(extent)) {
                break;
            }
        }
        if (!joined) {
            joined = &runs.emplace_back();
            joined->run = {0, 0, flat ? std::uint8_t{0} : corner.slot, flat};
        } else if (!flat && joined->run.flatOnly) {
            // Flat fills so far: the run takes the slot of its first textured triangle.
            joined->run.slot = corner.slot;
            joined->run.flatOnly = false;
        }
        joined->indices.insert(joined->indices.end(), indices.begin() + index, indices.begin() + index + 3);
        joined->extent.Add(extent);
    }
    return runs;
}

} // namespace

Runs RunsOf(const DrawList2D& list) {
    Runs runs;
    const auto indices = list.Indices();
    runs.indices.assign(indices.begin(), indices.end());
    for (const DrawList2D::Batch& batch : list.Batches()) {
        std::vector<SlotRun>& batchRuns = runs.byBatch.emplace_back();
        if (batch.material) {
            // A material's own shader binds every slot and draws the batch as it stands.
            continue;
        }
        std::uint32_t next = batch.firstIndex;
        for (Gathering& gathered : Gather(list, batch)) {
            gathered.run.firstIndex = next;
            gathered.run.indexCount = static_cast<std::uint32_t>(gathered.indices.size());
            std::ranges::copy(gathered.indices, runs.indices.begin() + next);
            next += gathered.run.indexCount;
            batchRuns.push_back(gathered.run);
        }
    }
    return runs;
}

} // namespace Axle::CanvasDetail
