#pragma once

#include "Engine/Render/Canvas2D.h"

#include <cstdint>
#include <vector>

namespace Axle::CanvasDetail {

/// Triangles of one batch, drawn together, that sample the same texture slot. The canvas's own shader draws a run at a
/// time with that one texture: choosing among eight samplers per pixel costs the software rasteriser every sample.
struct SlotRun {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint8_t slot = 0;
    bool flatOnly = false;
};

/// Each batch of the canvas's own shader as runs of triangles that read one texture, and the list's indices in the
/// order the runs draw them.
struct Runs {
    std::vector<std::vector<SlotRun>> byBatch;
    std::vector<std::uint32_t> indices;
};

/// Gathers each batch of the canvas's own shader into runs of one texture slot.
Runs RunsOf(const DrawList2D& list);

} // namespace Axle::CanvasDetail
