/*
 * Collects the 2D draw lists submitted during a frame and draws them, sorted, onto the screen's
 * framebuffer or a render texture. Canvas::Submit only records a pointer; DrawCanvases later sorts
 * the records, uploads each list whose version has changed and draws it batch by batch. Batches
 * without a material use the canvas shader and go out as runs of one texture, while the others
 * bind their own shader and are drawn whole. Uploaded buffers are kept between frames by list
 * serial and dropped after a few frames without use.
 */
#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Canvas2D.h"
#include "Engine/Render/Private/CanvasRuns.h"
#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/Frame.h"
#include "Engine/Render/Private/GpuShader.h"
#include "Engine/Render/Private/GpuTexture.h"
#include "Engine/Render/Private/Pipeline.h"
#include "Engine/Render/Private/RenderSystem.h"
#include "Engine/Scene/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace Axle {
namespace {

using CanvasDetail::Runs;
using CanvasDetail::RunsOf;
using CanvasDetail::SlotRun;

struct Submitted {
    // Not owned: the list must stay alive and in place from Submit until the last DrawCanvases
    // that draws it.
    const DrawList2D* list;
    CanvasTarget target;
};

/// The GPU copy of one list, kept while the list is unchanged.
struct Uploaded {
    Gl::VertexArrayId vertexArray;
    Gl::BufferId vertices;
    Gl::BufferId indices;
    // Starts at a value meant to differ from the list's version, so that the first Upload fills
    // the buffers.
    std::uint32_t version = ~0u;
    // The Gl::Generation() the names were made in; in another generation they mean nothing.
    std::uint32_t generation = 0;
    // Set to 0 when the list is drawn and raised by each ForgetCanvases.
    int unusedFrames = 0;
    /// For each batch, its runs of triangles that read one texture.
    std::vector<std::vector<SlotRun>> runs;
};

WorldLocal<std::vector<Submitted>> g_submitted;
// Keyed by the list's serial, not its address, so a new list at a reused address does not find the
// old one's buffers.
WorldLocal<std::map<std::uint64_t, Uploaded>> g_uploaded;
/// Materials already reported as unable to draw, by serial.
WorldLocal<std::set<std::uint64_t>> g_reported;

// A list last drawn in one frame counts 1, 2 and 3 over the next three calls of ForgetCanvases,
// and is dropped at 3.
constexpr int k_framesToKeepUnused = 2;

// Brings the GPU copy up to date with the list and leaves its vertex array bound.
void Upload(const DrawList2D& list, Uploaded& gpu) {
    // After a change of context the old names are let go without deleting, since the new context
    // may have given the same numbers to other objects. Resetting the version makes the contents
    // upload again too.
    if (gpu.generation != Gl::Generation()) {
        gpu.vertexArray.Release();
        gpu.vertices.Release();
        gpu.indices.Release();
        gpu.version = ~0u;
        gpu.generation = Gl::Generation();
    }
    if (!gpu.vertexArray) {
        GLuint ids[2];
        glGenVertexArrays(1, &ids[0]);
        gpu.vertexArray.Reset(ids[0]);
        glGenBuffers(2, ids);
        gpu.vertices.Reset(ids[0]);
        gpu.indices.Reset(ids[1]);
        glBindVertexArray(gpu.vertexArray.Id());
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Id());
        // The vertex array records this binding, so binding the array later brings the index
        // buffer back with it. The GL_ARRAY_BUFFER binding is not recorded, which is why the
        // upload below binds the vertices again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Id());
        using Vertex = DrawList2D::Vertex;
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(2);
        // Normalised: a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, colour)));
        glEnableVertexAttribArray(3);
        // Not normalised, unlike the colour: a mode of 2 arrives as 2.0, which the shader turns
        // back into an integer.
        glVertexAttribPointer(3, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    } else {
        glBindVertexArray(gpu.vertexArray.Id());
    }
    if (gpu.version != list.Version()) {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size_bytes()), list.Vertices().data(),
                     GL_DYNAMIC_DRAW);
        // RunsOf reorders triangles within their batch, and each run's firstIndex counts in that
        // new order. These indices must therefore be uploaded rather than the list's own. A batch
        // keeps its range, so batches drawn whole can still use batch.firstIndex.
        Runs runs = RunsOf(list);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(runs.indices.size() * sizeof(std::uint32_t)),
                     runs.indices.data(), GL_DYNAMIC_DRAW);
        gpu.version = list.Version();
        gpu.runs = std::move(runs.byBatch);
    }
}

const Material& CanvasMaterial() {
    static const Material canvas(Pipeline::BuiltinShader(Pipeline::Builtin::Canvas));
    return canvas;
}

/// Binds a batch's shader with `toClip` as its projection: the canvas's own, the batch's material, or the error
/// material in place of one whose shader is missing or does not compile. Null when nothing can draw.
const Detail::Program* BindBatch(const Material* material, const Mat4& toClip) {
    Pipeline::View view;
    view.projection = toClip;
    const Material& chosen = material ? *material : CanvasMaterial();
    const Shader* shader = chosen.GetShader().get();
    if (shader && Pipeline::BindMaterial(chosen, *shader, 0, &view, Mat4(1.0f))) {
        return shader->Gpu().Get(*shader, 0, chosen.Keywords(), ShaderGlobals::Keywords());
    }
    // Without a material it was the canvas's own shader that failed, so the batch is skipped
    // rather than drawn in the error colour.
    if (!material) {
        return nullptr;
    }
    // insert reports true only for a serial not yet in the set, so a broken material is logged
    // once and not every frame.
    if (g_reported->insert(material->Serial()).second) {
        Console::Error(fmt::format("Canvas material \"{}\" cannot draw ({}); drawing it with the error material",
                                   material->Name(), shader ? shader->Problem() : "it has no shader"));
    }
    const Material& error = *Material::Error();
    const Shader& errorShader = *error.GetShader();
    if (!Pipeline::BindMaterial(error, errorShader, 0, &view, Mat4(1.0f))) {
        return nullptr;
    }
    // The error colour lies over the scene as the rest of the canvas does, whatever depth the cameras left.
    Device::ApplyState(CanvasMaterial().GetShader()->State(0));
    return errorShader.Gpu().Get(errorShader, 0, error.Keywords(), ShaderGlobals::Keywords());
}

void BindTexture(int unit, const Texture& texture) {
    Detail::GpuTexture& texels = texture.Gpu();
    // What was drawn into a render texture is resolved before it is sampled; for other textures
    // the cast gives null and the step is skipped.
    if (const auto* drawn = dynamic_cast<const RenderTexture*>(&texture)) {
        texels.Resolve(*drawn);
    }
    Device::BindTexture(unit, GL_TEXTURE_2D, texels.Prepare(texture));
}

const Texture& TextureIn(const DrawList2D::Batch& batch, std::size_t slot) {
    // White leaves a colour unchanged when multiplied, so a slot beyond the batch's textures draws
    // as a plain tint.
    return slot < batch.textures.size() ? *batch.textures[slot] : *Texture::White();
}

/// The batch's textures in the shader's `u_textures` slots, white where the batch has none.
void BindTextures(const Detail::Program& program, const DrawList2D::Batch& batch) {
    const auto textures = program.uniforms.find("u_textures");
    const auto firstUnit = program.samplerUnits.find("u_textures");
    // A shader that does not use u_textures, such as the error shader, has nothing to bind.
    if (textures == program.uniforms.end() || firstUnit == program.samplerUnits.end()) {
        return;
    }
    // Binds no more than the shader's array declares and never more than eight: an array of 1 gets
    // one texture, an array of 16 gets eight. Slot k goes to the array's first unit plus k.
    const auto slots = std::min<std::size_t>(8, static_cast<std::size_t>(textures->second.size));
    for (std::size_t slot = 0; slot < slots; ++slot) {
        BindTexture(firstUnit->second + static_cast<int>(slot), TextureIn(batch, slot));
    }
}

void DrawIndices(std::uint32_t firstIndex, std::uint32_t count) {
    // GL takes the offset in bytes: index 6 starts at byte 24. The last argument counts the call
    // as a canvas draw.
    Device::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, firstIndex * sizeof(std::uint32_t),
                         true);
}

/// The canvas's own shader reads its one texture from the first slot, which each run rebinds.
void DrawRuns(const Detail::Program& program, const DrawList2D::Batch& batch, std::span<const SlotRun> runs) {
    const auto unit = program.samplerUnits.find("u_textures");
    for (const SlotRun& run : runs) {
        if (unit != program.samplerUnits.end()) {
            BindTexture(unit->second, TextureIn(batch, run.slot));
        }
        DrawIndices(run.firstIndex, run.indexCount);
    }
}

} // namespace

void Canvas::Submit(const DrawList2D& list, const CanvasTarget& target) {
    // An empty list is not recorded and does not start the renderer.
    if (!list.IsEmpty()) {
        g_submitted->push_back({&list, target});
        // A screen of menus alone has no camera to start the renderer, so the first canvas does.
        if (World::Exists()) {
            World::Use<RenderSystem>();
        }
    }
}

namespace Frame {

/// Draws the lists submitted this frame in order and forgets them. `scale` enlarges everything, for supersized
/// captures; `framebuffer` of this size stands for the screen.
void ForgetCanvases() {
    g_submitted->clear();
    for (auto entry = g_uploaded->begin(); entry != g_uploaded->end();) {
        // Erasing returns the next entry, so the walk goes on without touching the removed one.
        entry = ++entry->second.unusedFrames > k_framesToKeepUnused ? g_uploaded->erase(entry) : std::next(entry);
    }
}

// With `keep` the submissions stay and nothing ages, so the same canvases can be drawn again by a
// later call.
void DrawCanvases(GLuint framebuffer, int width, int height, float scale, bool keep) {
    // A copy, because ForgetCanvases clears the shared vector before the drawing starts.
    std::vector<Submitted> lists = *g_submitted;
    if (!keep) {
        // Comes before the early return, so that submissions do not pile up while there is no
        // context to draw with.
        ForgetCanvases();
    }
    if (!Gl::IsReady() || lists.empty()) {
        return;
    }
    // Lower orders are drawn first and so lie underneath; equal orders keep the order of
    // submission.
    std::ranges::stable_sort(lists, {}, [](const Submitted& s) { return s.target.sortOrder; });
    for (const Submitted& each : lists) {
        GLuint target = framebuffer;
        int targetWidth = width;
        int targetHeight = height;
        float targetScale = scale;
        if (each.target.target) {
            RenderTexture& texture = *each.target.target;
            target = texture.Gpu().DrawFramebuffer(texture);
            targetWidth = texture.Width();
            targetHeight = texture.Height();
            // A render texture is drawn at its own size; `scale` applies only to the framebuffer
            // passed in.
            targetScale = 1.0f;
        }
        Device::BindTarget(target, 0, 0, targetWidth, targetHeight);
        // Applied right to left: the canvas's transform, the scale, then pixels to clip space with
        // the origin at the bottom left. At width 800 and scale 2, x = 200 becomes 400 and lands
        // at clip 0, the middle.
        const Mat4 toClip = glm::ortho(0.0f, static_cast<float>(targetWidth), 0.0f, static_cast<float>(targetHeight)) *
                            glm::scale(Mat4(1.0f), Vec3(targetScale, targetScale, 1.0f)) * each.target.transform;
        Uploaded& gpu = (*g_uploaded)[each.list->Serial()];
        gpu.unusedFrames = 0;
        Upload(*each.list, gpu);
        const auto batches = each.list->Batches();
        for (std::size_t index = 0; index < batches.size(); ++index) {
            const DrawList2D::Batch& batch = batches[index];
            if (batch.indexCount == 0) {
                continue;
            }
            const Detail::Program* program = BindBatch(batch.material.get(), toClip);
            if (!program) {
                continue;
            }
            glBindVertexArray(gpu.vertexArray.Id());
            // Runs exist only for batches without a material; RunsOf leaves an empty entry for the
            // others so that the indices still match.
            if (!batch.material && index < gpu.runs.size()) {
                DrawRuns(*program, batch, gpu.runs[index]);
                continue;
            }
            BindTextures(*program, batch);
            DrawIndices(batch.firstIndex, batch.indexCount);
        }
    }
    // Unbound so that a later index buffer binding does not change this list's vertex array.
    glBindVertexArray(0);
}

} // namespace Frame
} // namespace Axle
