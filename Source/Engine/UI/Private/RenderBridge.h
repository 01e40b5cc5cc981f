#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Axle {
class DrawList2D;
class Material;
class Texture;
} // namespace Axle

namespace Axle::UI {

class Canvas;
struct UiBitmap;
struct UiDrawList;

/// Hands the canvases' drawings to the renderer: each becomes a 2D draw list, rebuilt only when the drawing
/// changed, and the UI's bitmaps become textures, uploaded again only when they changed.
class RenderBridge {
public:
    RenderBridge();
    ~RenderBridge();

    /// Submits the canvases that draw on their own, in this order.
    void Submit(const std::vector<Canvas*>& canvases);
    /// Draw lists built so far, for tests and benchmarks.
    int BuildCount() const { return m_builds; }

private:
    struct Kept;
    std::shared_ptr<Texture> TextureFor(const std::shared_ptr<const UiBitmap>& bitmap);
    std::shared_ptr<Texture> NamedTexture(const std::string& name);
    /// Null, with a warning the first time, for a material that is missing or damaged.
    std::shared_ptr<Material> NamedMaterial(const std::string& name);
    void Build(const UiDrawList& drawing, DrawList2D& list);

    std::unordered_map<const Canvas*, std::unique_ptr<Kept>> m_lists;
    std::unordered_map<const UiBitmap*, std::pair<std::weak_ptr<const UiBitmap>, std::shared_ptr<Texture>>> m_textures;
    std::unordered_map<const UiBitmap*, std::uint32_t> m_uploaded;
    std::unordered_map<std::string, std::shared_ptr<Texture>> m_named;
    std::unordered_map<std::string, std::shared_ptr<Material>> m_materials;
    int m_builds = 0;
};

} // namespace Axle::UI
