/*
 * Keeps textures as pixels in memory and brings them to the GPU only when they are needed. Setters
 * change the memory copy and raise flags; Prepare later creates the GL name, uploads what changed,
 * applies sampling settings and returns the name. Because that memory copy stays, a texture filled
 * from pixels can be made again after the graphics context is replaced. Cubemaps take the same
 * path, with six faces in place of one picture.
 */
#include "Engine/Render/Texture.h"

#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/GpuTexture.h"

#include <atomic>
#include <stdexcept>

namespace Axle {
namespace Detail {

// Counted from 0, this is the last of the sixteen units that OpenGL ES 3.0 guarantees to a
// fragment shader.
constexpr GLenum k_uploadUnit = 15;

// The counter is atomic, so textures made on different threads get different serials. Numbering
// starts at 1.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Gives GL's internal format, pixel format and component type, then the bytes per pixel: RgbaHalf
// has four channels of two bytes, so 8. The size checks and the uploads both rely on this table,
// so a new format needs its entry here.
FormatInfo InfoOf(TextureFormat format) {
    switch (format) {
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1};
    case TextureFormat::RgbaHalf: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8};
    case TextureFormat::RHalf: return {GL_R16F, GL_RED, GL_HALF_FLOAT, 2};
    case TextureFormat::Rgba8: break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
}

void GpuTexture::Forget() {
    // Names from a context that is gone: nothing to delete, only to make again.
    texture.Release();
    framebuffer.Release();
    depth.Release();
    multisampleFramebuffer.Release();
    multisampleColour.Release();
    // The next Prepare must send the whole picture and the sampling settings again, as a new GL
    // name has neither.
    dirty = true;
    parametersDirty = true;
}

// Returns the GL name ready for binding, or 0 when there is no graphics. It makes GL calls, so it
// needs the current context; when nothing has changed it only returns the name.
GLuint GpuTexture::Prepare(const Texture& owner) {
    if (!Gl::IsReady()) {
        return 0;
    }
    // Checked before the name is used, because a name from an earlier context means nothing in
    // this one.
    if (generation != Gl::Generation()) {
        Forget();
        generation = Gl::Generation();
    }
    if (!texture) {
        GLuint id = 0;
        glGenTextures(1, &id);
        texture.Reset(id);
        dirty = true;
    }
    if (dirty || !regions.empty() || parametersDirty) {
        // Uploads go through a unit of their own, so that the textures bound for the next draw stay bound.
        glActiveTexture(GL_TEXTURE0 + k_uploadUnit);
        glBindTexture(Target(owner), texture.Id());
        // The full upload goes first: it gives the texture its storage, without which
        // glTexSubImage2D fails.
        if (dirty) {
            Upload(owner);
        }
        const FormatInfo info = InfoOf(owner.Format());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const Region& region : regions) {
            // Memory keeps rows from the top and GL counts them from the bottom, so the texture is stored upside down
            // and the UVs of everything drawn from memory account for it.
            glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, info.format, info.type,
                            region.pixels.data());
        }
        // Region uploads change only the top level, so the smaller levels are derived again, once
        // after all regions.
        if (!regions.empty() && mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        regions.clear();
        // Comes after Upload, which raises this flag itself.
        if (parametersDirty) {
            ApplyParameters(owner);
        }
        glBindTexture(Target(owner), 0);
        // The upload moved the active unit and its binding behind the device's back.
        Device::Invalidate();
    }
    return texture.Id();
}

void GpuTexture::Upload(const Texture& owner) {
    const FormatInfo info = InfoOf(owner.Format());
    // Rows are packed without padding. Under GL's default alignment of 4, an R8 row 5 pixels wide
    // would be read as 8 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (owner.IsCube()) {
        for (std::size_t face = 0; face < faces.size(); ++face) {
            // GL numbers the face targets consecutively as +x, -x, +y, -y, +z, -z, so the index in
            // the array selects the side. An empty face passes null, which reserves storage with
            // undefined contents.
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0,
                         static_cast<GLint>(info.internalFormat), owner.Width(), owner.Height(), 0, info.format,
                         info.type, faces[face].empty() ? nullptr : faces[face].data());
        }
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(info.internalFormat), owner.Width(), owner.Height(), 0,
                     info.format, info.type, pixels.empty() ? nullptr : pixels.data());
    }
    if (mipmaps) {
        glGenerateMipmap(Target(owner));
    }
    dirty = false;
    // The minifying filter depends on whether there are mipmaps, and SetMipmaps raises only the
    // dirty flag, so the settings must follow each upload.
    parametersDirty = true;
}

void GpuTexture::ApplyParameters(const Texture& owner) {
    const GLenum target = Target(owner);
    const bool point = owner.Filter() == FilterMode::Point;
    const bool trilinear = owner.Filter() == FilterMode::Trilinear && mipmaps;
    // A mipmap filter on a texture without its smaller levels leaves it incomplete for sampling.
    // Trilinear without mipmaps therefore falls back to GL_LINEAR, while Bilinear with them takes
    // the nearest level.
    const GLint minify =
        point ? GL_NEAREST : (trilinear ? GL_LINEAR_MIPMAP_LINEAR : (mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR));
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // Cubemaps are clamped whatever their wrap mode says.
    const GLint wrap = owner.Wrap() == WrapMode::Repeat && !owner.IsCube() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    parametersDirty = false;
}

} // namespace Detail

Texture::Texture() : m_gpu(std::make_unique<Detail::GpuTexture>()), m_serial(Detail::NextSerial()) {}
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format) {
    auto texture = std::make_shared<Texture>();
    texture->Resize(width, height, format);
    // The 8-bit formats start as zeros in memory. The half-float formats get no memory copy, so
    // their first upload only reserves storage.
    if (format == TextureFormat::Rgba8 || format == TextureFormat::R8) {
        texture->m_gpu->pixels.assign(static_cast<std::size_t>(width) * height * Detail::InfoOf(format).bytesPerPixel,
                                      0);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, bool mipmaps) {
    auto texture = std::make_shared<Texture>();
    texture->Resize(image.width, image.height, TextureFormat::Rgba8);
    texture->SetMipmaps(mipmaps);
    texture->SetFilter(mipmaps ? FilterMode::Trilinear : FilterMode::Bilinear);
    // Must follow Resize, as SetPixels checks the byte count against the size and format set
    // there.
    texture->SetPixels(image.rgba);
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    // Made once, on first use, and shared by all callers, so a change to it would show everywhere.
    static const std::shared_ptr<Texture> white = [] {
        auto texture = Create(1, 1);
        const std::array<std::uint8_t, 4> pixel{255, 255, 255, 255};
        texture->SetPixels(pixel);
        texture->SetFilter(FilterMode::Point);
        return texture;
    }();
    return white;
}

void Texture::SetFilter(FilterMode filter) {
    m_filter = filter;
    m_gpu->parametersDirty = true;
}

void Texture::SetWrap(WrapMode wrap) {
    m_wrap = wrap;
    m_gpu->parametersDirty = true;
}

void Texture::SetMipmaps(bool mipmaps) {
    m_gpu->mipmaps = mipmaps;
    // The smaller levels are made during a full upload, so switching them on has to ask for one.
    m_gpu->dirty = true;
}

void Texture::SetPixels(ByteView pixels) {
    const std::size_t expected = static_cast<std::size_t>(m_width) * m_height * Detail::InfoOf(m_format).bytesPerPixel;
    if (pixels.size() != expected) {
        throw std::invalid_argument("Texture::SetPixels: the pixels do not fill the texture");
    }
    m_gpu->pixels.assign(pixels.begin(), pixels.end());
    // Waiting regions belong to the old picture; left in the list, they would be drawn over the
    // new one.
    m_gpu->regions.clear();
    m_gpu->dirty = true;
}

void Texture::SetRegion(int x, int y, int width, int height, ByteView pixels) {
    const int bytes = Detail::InfoOf(m_format).bytesPerPixel;
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > m_width || y + height > m_height ||
        pixels.size() != static_cast<std::size_t>(width) * height * bytes) {
        throw std::invalid_argument("Texture::SetRegion: the region does not fit the texture");
    }
    // The copy in memory takes the region too, so that a new context gets the whole picture.
    Bytes& whole = m_gpu->pixels;
    // Does nothing when the copy is already full size; a missing one is created as zeros.
    whole.resize(static_cast<std::size_t>(m_width) * m_height * bytes);
    // Copies row by row, as the region is usually narrower than the texture. In an R8 texture 256
    // wide, row 1 of a region at (8, 2) starts at byte 3 * 256 + 8 = 776.
    for (int row = 0; row < height; ++row) {
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * width * bytes, width * bytes,
                    whole.begin() + (static_cast<std::ptrdiff_t>(y + row) * m_width + x) * bytes);
    }
    // When a full upload is already due, it will send the copy just updated, so queuing the region
    // would send it twice.
    if (!m_gpu->dirty) {
        m_gpu->regions.push_back({x, y, width, height, Bytes(pixels.begin(), pixels.end())});
    }
}

// Counts the top level only, six times for a cubemap; mipmaps are not included.
std::size_t Texture::MemorySize() const {
    return static_cast<std::size_t>(m_width) * m_height * Detail::InfoOf(m_format).bytesPerPixel * (m_cube ? 6 : 1);
}

Detail::GpuTexture& Texture::Gpu() const {
    return *m_gpu;
}

void Texture::Resize(int width, int height, TextureFormat format) {
    m_width = width;
    m_height = height;
    m_format = format;
    // Makes no GL call, so it works without graphics; Prepare creates storage of the new size.
    m_gpu->dirty = true;
}

std::shared_ptr<Cubemap> Cubemap::FromFaces(const std::array<Image, 6>& faces) {
    auto cube = std::make_shared<Cubemap>();
    cube->MarkCube();
    cube->Resize(faces[0].width, faces[0].height, TextureFormat::Rgba8);
    cube->SetWrap(WrapMode::Clamp);
    for (std::size_t face = 0; face < faces.size(); ++face) {
        if (faces[face].width != faces[0].width || faces[face].height != faces[0].height) {
            throw std::invalid_argument("Cubemap::FromFaces: the faces differ in size");
        }
        // Written straight into the GPU record. The upload is still due, because Resize above
        // raised the dirty flag.
        cube->Gpu().faces[face] = faces[face].rgba;
    }
    return cube;
}

std::shared_ptr<Cubemap> Cubemap::Gradient(Colour top, Colour horizon, Colour bottom, int size) {
    std::array<Image, 6> faces;
    for (std::size_t face = 0; face < faces.size(); ++face) {
        Image& image = faces[face];
        image = Image(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Height of the direction through this texel: +y is all sky, -y all ground, the sides go between.
                const float v = 1.0f - 2.0f * (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
                // Faces 2 and 3 are +y and -y in GL's order and get one flat colour each. On the
                // sides the height follows the row: with size 4, the rows give 0.75, 0.25, -0.25
                // and -0.75.
                const float up = face == 2 ? 1.0f : face == 3 ? -1.0f : v;
                // The sign picks the half and the magnitude the blend: 0.75 lies three quarters of
                // the way from horizon to top, -0.25 a quarter of the way to bottom.
                const Colour colour = up >= 0.0f ? Lerp(horizon, top, up) : Lerp(horizon, bottom, -up);
                image.Set(x, y, colour);
            }
        }
    }
    return FromFaces(faces);
}

} // namespace Axle
