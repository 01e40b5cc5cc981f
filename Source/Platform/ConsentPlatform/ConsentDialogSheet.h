#pragma once

#include "Engine/Scene/Component.h"

namespace Axle {

/// The consent platform's dialog: one row per service with its own switch, and accept all, deny all, or save the
/// switches as they stand.
class ConsentDialogSheet : public Component {
public:
    AXLE_FIELDS(m_list, m_row)
    AXLE_METHODS(AcceptAll, DenyAll, Save, Back, Close)

    void AcceptAll();
    void DenyAll();
    void Save();
    void Back();
    /// The sheet frame's close: the same as back.
    void Close() { Back(); }

protected:
    void OnCreate() override;

private:
    /// Where the rows go, and the template of one row (a Toggle with "Label" and "What" texts).
    Ref<SceneObject> m_list;
    Ref<SceneObject> m_row;
};

} // namespace Axle
