#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

/// The consent platform's dialog: accept all, deny all, or save the choices of the services' toggles.
class ConsentDialogSheet : public Component {
public:
    AXLE_FIELDS()
    AXLE_METHODS(AcceptAll, DenyAll, Save, Back, Close)

    void AcceptAll();
    void DenyAll();
    void Save();
    void Back();
    /// The sheet frame's close: the same as back.
    void Close() { Back(); }
};

} // namespace Axle
