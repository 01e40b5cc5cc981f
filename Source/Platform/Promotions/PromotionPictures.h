#pragma once

#include "Engine/Base/Colour.h"
#include "Engine/Render/Image.h"

namespace Axle::PromotionServer {

/// The colours of one promotion's poster.
struct PosterColours {
    Colour skyTop;
    Colour skyHorizon;
    Colour hills;
    Colour ground;
    Colour truck;
};

/// A small poster of a truck on a hill under a sunny sky, 512 by 256 pixels, smoothed by drawing each pixel from
/// four samples. `phase` shifts the hills so that two posters differ in shape as well as colour.
Image DrawPoster(const PosterColours& colours, float phase);

} // namespace Axle::PromotionServer
