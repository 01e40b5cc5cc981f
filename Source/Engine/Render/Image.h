#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Colour.h"
#include "Engine/Base/Files.h"

#include <optional>
#include <string>

namespace Axle {

/// What a decoder accepts. A picture beyond these is refused before its pixels are allocated.
struct ImageLimits {
    int maxWidth = 8192;
    int maxHeight = 8192;
    /// Width times height.
    std::int64_t maxPixels = 4096LL * 4096LL;
};

/// Pixels in memory: 8-bit RGBA, sRGB, straight alpha, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    Bytes rgba;

    Image() = default;
    Image(int width, int height, Colour fill = k_clear);

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    Colour At(int x, int y) const;
    void Set(int x, int y, Colour colour);
    /// Flips the rows, for pixels read back from the GPU, which come from the bottom.
    void FlipRows();
};

/// Decodes PNG or JPEG. Nothing for a damaged picture or one beyond the limits; `problem` then says why.
std::optional<Image> DecodeImage(ByteView bytes, const ImageLimits& limits = {}, std::string* problem = nullptr);

/// PNG bytes of the picture; empty for an empty one.
Bytes EncodePng(const Image& image);
/// Writes through Files::Write. False, with the reason logged, when it cannot.
bool WritePng(const Path& path, const Image& image);

} // namespace Axle
