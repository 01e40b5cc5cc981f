#pragma once

#include "Engine/Scene/Component.h"

namespace Axle::WexelPlatform::Testing::Support {

/// The support screen: tags every support configuration with "TestTag" from its creation on, and opens the FAQ.
class Support : public Component {
public:
    AXLE_METHODS(OnFAQSelected)

    void OnFAQSelected();

protected:
    void OnCreate() override;
};

} // namespace Axle::WexelPlatform::Testing::Support
