/*
 * Renders a view's items into its target: Draw clears, culls and sorts them, then draws opaque
 * items, shadows, the backdrop or sky, and transparent items in that order. Each draw goes through
 * BindMaterial, which picks the program variant, sets the pass state and fills the uniforms from
 * the material, the globals and the view. Program, texture and target bindings go through the
 * Device cache, so a direct GL call that changes cached state has to be followed by
 * Device::Invalidate.
 */
#include "Engine/Render/Private/Pipeline.h"

#include "Engine/Render/Private/Device.h"
#include "Engine/Render/Private/GpuMesh.h"
#include "Engine/Render/Private/GpuShader.h"
#include "Engine/Render/Private/GpuTexture.h"

#include <glm/gtc/type_ptr.hpp>

namespace Axle::Pipeline {
namespace {

/// The six planes of the view, each as (normal, distance) with the inside positive.
using Frustum = std::array<Vec4, 6>;

Frustum PlanesOf(const Mat4& viewProjection) {
    // Gribb and Hartmann: each plane is the fourth row plus or minus one of the others.
    const Mat4 m = glm::transpose(viewProjection);
    Frustum planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vec4& plane : planes) {
        // Scales each plane to a unit normal, so that its value at a point is a true distance and
        // can be compared with a box's reach.
        plane /= glm::length(Vec3(plane));
    }
    return planes;
}

bool IsOutside(const Frustum& planes, const Bounds& bounds) {
    const Vec3 centre = bounds.Centre();
    const Vec3 half = bounds.Size() * 0.5f;
    for (const Vec4& plane : planes) {
        const Vec3 normal(plane);
        // How far the box extends along the normal. With half size (1, 2, 3) and normal (1, 0, 0)
        // the reach is 1, so a centre 1.5 behind the plane is outside, and one 0.5 behind it still
        // crosses.
        const float reach = glm::dot(glm::abs(normal), half);
        if (glm::dot(normal, centre) + plane.w < -reach) {
            return true;
        }
    }
    // A box near a corner of the view may be out of sight and yet not wholly behind one plane. It
    // is then drawn without need, but a visible box is not dropped.
    return false;
}

// The material's own value wins over a global of the same name. The pointer leads into one of
// those two tables, so it is for use at once, before either changes.
const ShaderValue* FindValue(const Material& material, std::string_view name) {
    if (const auto found = material.Values().find(name); found != material.Values().end()) {
        return &found->second;
    }
    if (const auto found = ShaderGlobals::Values().find(name); found != ShaderGlobals::Values().end()) {
        return &found->second;
    }
    return nullptr;
}

void SetTexture(const Detail::Program& program, std::string_view name, const Texture* texture) {
    const auto unit = program.samplerUnits.find(name);
    if (unit == program.samplerUnits.end()) {
        return;
    }
    const auto uniform = program.uniforms.find(name);
    const bool cube = uniform != program.uniforms.end() && uniform->second.type == GL_SAMPLER_CUBE;
    // A texture of the wrong kind counts as missing. A 2D sampler then gets white, while a cube
    // sampler gets texture 0.
    if (!texture || texture->IsCube() != cube) {
        // A missing texture reads as white, so that an untextured material shows its colour.
        texture = cube ? nullptr : Texture::White().get();
    }
    if (!texture) {
        Device::BindTexture(unit->second, GL_TEXTURE_CUBE_MAP, 0);
        return;
    }
    Detail::GpuTexture& gpu = texture->Gpu();
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        // A multisampled target has to be resolved first, or the sampler would read the picture
        // from before the latest drawing.
        gpu.Resolve(*target);
    }
    Device::BindTexture(unit->second, gpu.Target(*texture), gpu.Prepare(*texture));
}

void SetUniform(const Detail::Program& program, const std::string& name, const Detail::Program::Uniform& uniform,
                const ShaderValue& value) {
    // A value is sent only when its type suits the uniform's, as a mismatched glUniform call is a
    // GL error. A Vec4 also serves vec3 and vec2, which read its first three or two numbers.
    std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::same_as<T, float>) {
                if (uniform.type == GL_FLOAT) {
                    glUniform1f(uniform.location, held);
                }
            } else if constexpr (std::same_as<T, Vec4>) {
                if (uniform.type == GL_FLOAT_VEC4) {
                    glUniform4fv(uniform.location, 1, glm::value_ptr(held));
                } else if (uniform.type == GL_FLOAT_VEC3) {
                    glUniform3fv(uniform.location, 1, glm::value_ptr(held));
                } else if (uniform.type == GL_FLOAT_VEC2) {
                    glUniform2fv(uniform.location, 1, glm::value_ptr(held));
                }
            } else if constexpr (std::same_as<T, Mat4>) {
                if (uniform.type == GL_FLOAT_MAT4) {
                    glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(held));
                }
            } else {
                SetTexture(program, name, held.get());
            }
        },
        value);
}

void SetMatrix(const Detail::Program& program, std::string_view name, const Mat4& matrix) {
    // The GLSL compiler drops uniforms that a shader does not use, so a name not found is normal
    // and skipped.
    if (const auto found = program.uniforms.find(name); found != program.uniforms.end()) {
        glUniformMatrix4fv(found->second.location, 1, GL_FALSE, glm::value_ptr(matrix));
    }
}

// Depth along the viewing direction, not the straight distance from the eye: items side by side at
// one depth get equal values.
float DistanceTo(const View& view, const Item& item) {
    return glm::dot(item.worldBounds.Centre() - view.eye, view.forward);
}

// Reads the material without a test, so items without one must be sorted out beforehand, as Draw
// does.
bool IsTransparent(const Item& item) {
    return item.material->RenderQueue() >= k_transparentQueue;
}

/// The shader that draws the item in this view: its own, the replacement, or none when a replacement skips it.
const Shader* ShaderFor(const View& view, const Material& material) {
    const Shader* own = material.GetShader().get();
    if (!view.replacement) {
        return own;
    }
    if (view.replacementTag.empty()) {
        return view.replacement;
    }
    // Under a tagged replacement an item is drawn only if its own shader has the tag with the same
    // value as the replacement; a missing tag skips it.
    if (!own || own->Tag(view.replacementTag).empty() ||
        own->Tag(view.replacementTag) != view.replacement->Tag(view.replacementTag)) {
        return nullptr;
    }
    return view.replacement;
}

void DrawItem(const View& view, const Item& item, const Shader& shader, int pass) {
    if (!item.mesh->Gpu().Bind(*item.mesh)) {
        return;
    }
    const auto subMeshes = item.mesh->SubMeshes();
    if (subMeshes.empty()) {
        return;
    }
    const SubMesh& range =
        subMeshes[std::min<std::size_t>(static_cast<std::size_t>(item.subMesh), subMeshes.size() - 1)];
    if (!BindMaterial(*item.material, shader, pass, &view, item.model)) {
        // When the variant does not compile, the error material takes its place, so the item stays
        // visible; if that fails too, nothing is drawn.
        if (!BindMaterial(*Material::Error(), *Material::Error()->GetShader(), 0, &view, item.model)) {
            return;
        }
    }
    Device::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                         range.firstIndex * sizeof(std::uint32_t));
}

void DrawAll(const View& view, const Item& item) {
    const Shader* shader = ShaderFor(view, *item.material);
    if (!shader) {
        // Null has two meanings here: with a replacement the item is left out on purpose, without
        // one the material has no shader and the error shader stands in.
        if (view.replacement) {
            return;
        }
        shader = Material::Error()->GetShader().get();
    }
    for (int pass = 0; pass < shader->PassCount(); ++pass) {
        DrawItem(view, item, *shader, pass);
    }
}

void DrawSky(const View& view) {
    const std::shared_ptr<Material>& skybox = RenderSettings::Skybox();
    static const Material plainSky(BuiltinShader(Builtin::Sky));
    // The plain sky also covers a skybox material that has no shader, so GetShader can be
    // dereferenced below.
    const Material& material = skybox && skybox->GetShader() ? *skybox : plainSky;
    if (BindMaterial(material, *material.GetShader(), 0, &view, Mat4(1.0f))) {
        Device::DrawFullScreenQuad();
    }
}

/// Behind everything at the far plane: the depth test leaves the covered pixels alone.
void DrawBackdrop(const View& view) {
    static Material backdrop(BuiltinShader(Builtin::Backdrop));
    // A handle that does not own: the camera keeps the picture for the frame.
    backdrop.SetTexture("_MainTex",
                        std::shared_ptr<Texture>(std::shared_ptr<Texture>(), const_cast<Texture*>(view.backdrop)));
    if (BindMaterial(backdrop, *backdrop.GetShader(), 0, &view, Mat4(1.0f))) {
        Device::DrawFullScreenQuad();
    }
    // The static material outlives the frame, so the borrowed pointer is taken out before the
    // picture can go away.
    backdrop.SetTexture("_MainTex", nullptr);
}

void DrawShadows(const View& view, const std::vector<const Item*>& casters) {
    const std::optional<Vec4> plane = ShaderGlobals::GetVector("_ShadowPlane");
    if (!view.shadows || casters.empty() || !plane || plane->y <= 0.0f) {
        return;
    }
    static const Material shadow(BuiltinShader(Builtin::Shadow));
    // The stencil lets each pixel darken once, however many casters overlap there.
    glEnable(GL_STENCIL_TEST);
    // The first fragment at a pixel finds 0, passes and raises it to 1; later ones find 1 and are
    // rejected. This relies on a stencil that starts at 0, which Clear sets together with the
    // depth.
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    for (const Item* item : casters) {
        if (item->mesh->Gpu().Bind(*item->mesh) && BindMaterial(shadow, *shadow.GetShader(), 0, &view, item->model)) {
            // Takes the mesh's whole index list, whichever sub-mesh the item names. Several items
            // of one mesh then repeat the shadow, which the stencil absorbs.
            const auto indices = static_cast<GLsizei>(item->mesh->Indices().size());
            Device::DrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, 0);
        }
    }
    glDisable(GL_STENCIL_TEST);
}

} // namespace

void Clear(bool colour, bool depth, Colour background) {
    GLbitfield mask = 0;
    if (colour) {
        glClearColor(background.r, background.g, background.b, background.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // Clearing obeys the write masks, which the last pass may have left off.
        glDepthMask(GL_TRUE);
        glClearStencil(0);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        // The depth mask was changed behind the cache's back; without this ApplyState could skip a
        // change that is now needed.
        Device::Invalidate();
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (mask) {
        glClear(mask);
    }
}

// Returns false before touching any GL state of its own when there is no program, so that the
// caller can try another material. A null view leaves the camera uniforms unset.
bool BindMaterial(const Material& material, const Shader& shader, int pass, const View* view, const Mat4& model) {
    const Detail::Program* program = shader.Gpu().Get(shader, pass, material.Keywords(), ShaderGlobals::Keywords());
    if (!program) {
        return false;
    }
    Device::UseProgram(program->id.Id());
    Device::ApplyState(shader.State(pass));
    for (const auto& [name, uniform] : program->uniforms) {
        // Names with this prefix are reserved for the renderer and set below, so a material cannot
        // override them.
        if (name.starts_with("u_")) {
            continue;
        }
        if (const ShaderValue* value = FindValue(material, name)) {
            SetUniform(*program, name, uniform, *value);
        } else if (uniform.type == GL_SAMPLER_2D || uniform.type == GL_SAMPLER_CUBE) {
            // A sampler with no value still needs a binding, or it would read what an earlier draw
            // left on its unit.
            SetTexture(*program, name, nullptr);
        }
    }
    SetMatrix(*program, "u_model", model);
    if (view) {
        const Mat4 viewProjection = view->projection * view->view;
        SetMatrix(*program, "u_viewProjection", viewProjection);
        SetMatrix(*program, "u_view", view->view);
        SetMatrix(*program, "u_projection", view->projection);
        SetMatrix(*program, "u_inverseViewProjection", glm::inverse(viewProjection));
        if (const auto eye = program->uniforms.find("u_eye"); eye != program->uniforms.end()) {
            glUniform4f(eye->second.location, view->eye.x, view->eye.y, view->eye.z, 1.0f);
        }
    }
    return true;
}

void Draw(const View& view, std::vector<Item>& items) {
    Device::BindTarget(view.framebuffer, view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor, so this keeps the clearing inside the
    // view's rectangle when several views share a framebuffer.
    glScissor(view.x, view.y, view.width, view.height);
    const bool clearColour = view.clear == ClearMode::SolidColour || view.clear == ClearMode::Skybox;
    Clear(clearColour, view.clear != ClearMode::Nothing, view.clear == ClearMode::Skybox ? k_black : view.background);

    const Frustum planes = PlanesOf(view.projection * view.view);
    std::vector<const Item*> opaque;
    std::vector<const Item*> transparent;
    std::vector<const Item*> casters;
    std::vector<float> distance(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (!item.mesh || !item.material) {
            continue;
        }
        if (item.castsShadow && !IsTransparent(item)) {
            // Casters are kept even off screen: their shadows may fall into view.
            casters.push_back(&item);
        }
        // Empty bounds give nothing to test, so such an item is always drawn.
        if (!item.worldBounds.IsEmpty() && IsOutside(planes, item.worldBounds)) {
            ++Device::Stats().culled;
            continue;
        }
        distance[i] = DistanceTo(view, item) + item.sortingOffset;
        (IsTransparent(item) ? transparent : opaque).push_back(&item);
    }
    // Finds an item's slot from its address, so the vector of items must not grow or be reordered
    // while the pointer lists are in use.
    const auto distanceOf = [&](const Item* item) { return distance[static_cast<std::size_t>(item - items.data())]; };
    // Opaque: by queue, then grouped by shader and material so that state changes are few, then near to far so
    // that hidden pixels fail the depth test early.
    std::ranges::sort(opaque, [&](const Item* a, const Item* b) {
        const auto key = [&](const Item* item) {
            return std::tuple(item->material->RenderQueue(), item->material->GetShader().get(),
                              item->material->Serial(), distanceOf(item));
        };
        return key(a) < key(b);
    });
    std::ranges::stable_sort(transparent, [&](const Item* a, const Item* b) {
        const auto key = [&](const Item* item) {
            // The distance is negated so that farther items come first: 10 and 3 become -10 and
            // -3. Blending needs that order, and the stable sort keeps ties as they were
            // submitted.
            return std::tuple(item->material->RenderQueue(), item->sortingOrder, -distanceOf(item));
        };
        return key(a) < key(b);
    });

    for (const Item* item : opaque) {
        DrawAll(view, *item);
    }
    // The sky comes after the opaque items so that it shades only uncovered pixels, and before the
    // transparent ones so that they blend over it.
    if (!view.replacement) {
        DrawShadows(view, casters);
        if (view.backdrop) {
            DrawBackdrop(view);
        } else if (view.clear == ClearMode::Skybox) {
            DrawSky(view);
        }
    }
    for (const Item* item : transparent) {
        DrawAll(view, *item);
    }
    glDisable(GL_SCISSOR_TEST);
    // The index buffer binding is part of a vertex array, so leaving the last mesh's array bound
    // would let a later buffer binding alter it.
    glBindVertexArray(0);
}

} // namespace Axle::Pipeline
