/*
 * Holds pictures as tightly packed RGBA bytes and moves them to and from PNG or JPEG data through
 * stb. DecodeImage checks the header against the limits, then decodes and copies the pixels into
 * an Image; EncodePng goes the other way into memory, and WritePng puts that result in a file. Row
 * 0 is the top one, so pixels read from the bottom up need FlipRows before they are encoded.
 */
#include "Engine/Render/Image.h"

#include "Engine/Base/Console.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

namespace Axle {
namespace {

// Bytes per pixel as well as the channel count asked of stb, so the index arithmetic and the
// decoded layout agree.
constexpr int k_channels = 4;

// Clamps before converting, because a float outside the byte's range has no defined conversion.
// 0.5 becomes 127.5 and rounds to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// A null `problem` means that the caller does not want the reason.
bool Refuse(std::string* problem, std::string why) {
    if (problem) {
        *problem = std::move(why);
    }
    return false;
}

} // namespace

Image::Image(int width, int height, Colour fill) : width(width), height(height) {
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * k_channels);
    const std::array<std::uint8_t, 4> pixel{ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < rgba.size(); i += k_channels) {
        std::memcpy(&rgba[i], pixel.data(), k_channels);
    }
}

// Pixel (1, 2) of a picture 4 wide starts at byte (2 * 4 + 1) * 4 = 36. The check in at() covers
// the end of the buffer and not of the row, so x must stay below width.
Colour Image::At(int x, int y) const {
    const std::uint8_t* p = &rgba.at((static_cast<std::size_t>(y) * width + x) * k_channels);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, Colour colour) {
    std::uint8_t* p = &rgba.at((static_cast<std::size_t>(y) * width + x) * k_channels);
    p[0] = ToByte(colour.r);
    p[1] = ToByte(colour.g);
    p[2] = ToByte(colour.b);
    p[3] = ToByte(colour.a);
}

void Image::FlipRows() {
    const std::size_t row = static_cast<std::size_t>(width) * k_channels;
    std::vector<std::uint8_t> swap(row);
    // Swaps pairs from the outside in: with 5 rows, 0 and 4, then 1 and 3, while row 2 stays.
    // Empty pictures never enter the loop.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = &rgba[top * row];
        std::uint8_t* b = &rgba[bottom * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

std::optional<Image> DecodeImage(ByteView bytes, const ImageLimits& limits, std::string* problem) {
    // stb takes the length as an int, so anything longer must be turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Refuse(problem, bytes.empty() ? "the picture is empty" : "the picture is too large");
        return std::nullopt;
    }
    const auto length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header alone first, so that a picture claiming a huge size is refused before anything is allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        Refuse(problem, fmt::format("not a PNG or JPEG picture ({})", stbi_failure_reason()));
        return std::nullopt;
    }
    // The product is taken in 64 bits so that it cannot overflow. With the default limits 8192 x
    // 4096 passes on each side but is refused for its 33554432 pixels, twice the 16777216 allowed.
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight ||
        static_cast<std::int64_t>(width) * height > limits.maxPixels) {
        Refuse(problem, fmt::format("the picture is {} x {}, beyond the limit of {} x {}", width, height,
                                    limits.maxWidth, limits.maxHeight));
        return std::nullopt;
    }
    // Asking for four channels makes stb expand grey and RGB pictures; `channels` still receives
    // the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, k_channels);
    if (!pixels) {
        Refuse(problem, fmt::format("the picture is damaged ({})", stbi_failure_reason()));
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * k_channels);
    stbi_image_free(pixels);
    return image;
}

Bytes EncodePng(const Image& image) {
    Bytes png;
    if (image.IsEmpty()) {
        return png;
    }
    // stb may hand over the PNG in several pieces, so each call appends to the buffer behind
    // `context`.
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<Bytes*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), begin, begin + size);
    };
    stbi_write_png_to_func(append, &png, image.width, image.height, k_channels, image.rgba.data(),
                           image.width * k_channels);
    return png;
}

bool WritePng(const Path& path, const Image& image) {
    const Bytes png = EncodePng(image);
    if (png.empty()) {
        Console::Warning(fmt::format("Cannot write {}: the picture is empty", path.string()));
        return false;
    }
    if (const std::error_code error = Files::Write(path, png)) {
        Console::Warning(fmt::format("Cannot write {}: {}", path.string(), error.message()));
        return false;
    }
    return true;
}

} // namespace Axle
