#pragma once

#include "Engine/Render/Image.h"
#include "Engine/Scene/Resources.h"

#include <array>
#include <memory>

namespace Axle {

enum class TextureFormat {
    Rgba8,    ///< colour, sRGB bytes
    R8,       ///< one channel, such as a glyph atlas's coverage
    RgbaHalf, ///< 16-bit float colour
    RHalf,    ///< 16-bit float single channel, such as a depth picture
};

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Clamp, Repeat };

namespace Detail {
struct GpuTexture;
}

/// A picture on the GPU. Pixels given before there is a context, or while there is none, wait in memory and go up
/// at the first draw that uses them. Loads from ".png", ".jpg" and ".jpeg"; ".png" up to 4096 x 4096.
class Texture : public Asset {
public:
    AXLE_FIELDS()

    Texture();
    ~Texture() override;

    /// An empty texture of this size; Rgba8 and R8 start cleared.
    static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format = TextureFormat::Rgba8);
    static std::shared_ptr<Texture> FromImage(const Image& image, bool mipmaps = true);
    /// One opaque white pixel, for untextured drawing.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    bool IsCube() const { return m_cube; }
    /// Pictures from memory go up with their top row first, so that their v runs down as in glTF; pictures that
    /// were drawn into have v running up.
    virtual bool RowsFromTop() const { return true; }

    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode filter);
    WrapMode Wrap() const { return m_wrap; }
    void SetWrap(WrapMode wrap);

    /// Replaces the whole picture. Rgba8 wants 4 bytes a pixel, R8 one; rows from the top. Throws std::invalid_argument
    /// for a size that does not match.
    void SetPixels(ByteView pixels);
    /// Replaces one rectangle, rows from the top of the rectangle, for atlases that grow a glyph at a time. The region
    /// must lie inside the texture.
    void SetRegion(int x, int y, int width, int height, ByteView pixels);
    /// Builds the smaller levels after the next upload.
    void SetMipmaps(bool mipmaps);

    /// Distinct for each texture ever made, for sorting and batching.
    std::uint64_t Serial() const { return m_serial; }
    std::size_t MemorySize() const override;

    /// For the renderer's own files.
    Detail::GpuTexture& Gpu() const;

protected:
    void Resize(int width, int height, TextureFormat format);
    void MarkCube() { m_cube = true; }

private:
    friend struct Detail::GpuTexture;

    std::unique_ptr<Detail::GpuTexture> m_gpu;
    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::Rgba8;
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Repeat;
    bool m_cube = false;
    std::uint64_t m_serial;
};

/// Six square faces, in the order +x, -x, +y, -y, +z, -z.
class Cubemap : public Texture {
public:
    AXLE_FIELDS()

    static std::shared_ptr<Cubemap> FromFaces(const std::array<Image, 6>& faces);
    /// A smooth vertical gradient, for the lighting cubemaps of a scene that has no pictures for them.
    static std::shared_ptr<Cubemap> Gradient(Colour top, Colour horizon, Colour bottom, int size = 16);
};

} // namespace Axle
