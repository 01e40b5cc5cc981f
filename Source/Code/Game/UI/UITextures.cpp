/*
 * Changes an image's picture only after the texture has loaded, so a null image or failed lookup
 * alters nothing.
 */
#include "Code/Game/UI/UITextures.h"

#include "Engine/Render/Texture.h"
#include "Engine/Scene/Resources.h"
#include "Engine/UI/Graphic.h"

namespace Axle {

bool SetTextureIfFound(const Ref<UI::Image>& image, const std::string& name) {
    if (!image || name.empty() || !Resources::Load<Texture>(name)) {
        return false;
    }
    image->SetTexture(name);
    return true;
}

} // namespace Axle
