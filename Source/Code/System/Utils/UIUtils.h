#pragma once

#include <string>

namespace Axle {

class Component;

/// Small helpers over the scene's object tree and the UI.
class UIUtils {
public:
    /// "/" and the names from the root down to the component's object: "/Canvas/Panel/Button".
    static std::string GetComponentPath(const Component& component);
};

} // namespace Axle
