/*
 * Throws when told that an advert is showing, since this provider shows none.
 */
#include "Plugins/WexelAds/Strategies/NoAdProviderStrategy.h"

#include <stdexcept>

namespace Axle {

void NoAdProviderStrategy::SetShowingAd(bool /*showing*/) {
    throw std::logic_error("NoAdProviderStrategy: adverts never show here");
}

} // namespace Axle
