#include "Code/System/Utils/UIUtils.h"

#include "Engine/Scene/Component.h"

namespace Axle {

std::string UIUtils::GetComponentPath(const Component& component) {
    return "/" + component.Owner().FullName();
}

} // namespace Axle
