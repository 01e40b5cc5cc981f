#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

/// A part of the player that lives on the player's object and may keep saved values of its own.
class PlayerComponent : public Component {
public:
    /// Reads the part's saved values into memory.
    virtual void LoadFromPrefs() = 0;
    /// Returns the part's saved values to their defaults.
    virtual void ClearFromPrefs() = 0;
};

} // namespace Axle
