#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

/// The "ConsentManager" section of the developer panel: the consent strategies, the age band's and the region's
/// rules, the consent registry's entries per data processor, and buttons that reset the consent state. The section
/// stays registered for the rest of the process.
class ConsentDebugMenu : public Component {
protected:
    void OnFirstFrame() override;
};

} // namespace Axle
