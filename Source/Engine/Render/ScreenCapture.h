#pragma once

#include "Engine/Base/Files.h"
#include "Engine/Render/Image.h"

#include <optional>

namespace Axle::ScreenCapture {

/// The picture drawn last, at the Display's size. Nothing without graphics.
std::optional<Image> Read();

/// Draws the frame again at `superSize` times the Display's size, canvases scaled alike, and answers it. With 1 it
/// is Read(). Nothing without graphics.
std::optional<Image> Render(int superSize = 1);

/// Writes a PNG of the frame, supersized, right after the next render. A failure (no graphics, a file that cannot
/// be written) is logged and counted.
void Request(Path path, int superSize = 1);
/// True once every request has been written or has failed.
bool IsIdle();
/// The number of requests that failed since the start.
int FailureCount();

} // namespace Axle::ScreenCapture
