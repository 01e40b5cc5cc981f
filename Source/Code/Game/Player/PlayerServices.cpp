#include "Code/Game/Player/PlayerServices.h"

#include "Engine/Base/WorldLocal.h"

namespace Axle {

namespace {

WorldLocal<std::function<Colour()>> g_menuColour{};

} // namespace

Colour PlayerServices::MenuColour() {
    return *g_menuColour ? (*g_menuColour)() : k_white;
}

void PlayerServices::SetMenuColourSource(std::function<Colour()> source) {
    *g_menuColour = std::move(source);
}

} // namespace Axle
