#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Host/Host.h"
#include "Engine/Scene/Register.h"

namespace Axle {

/// Sits beside the shipped panel and switches it on when the program was started with --debug-panel; the panel
/// itself stays off otherwise.
class DebugPanelSwitch : public Component {
    void OnFirstFrame() override {
        if (const Ref<DebugPanel> panel = Owner().Find<DebugPanel>(); panel && Host::IsDebugPanelRequested()) {
            panel->SetEnabled(true);
        }
    }
};
AXLE_REGISTER(DebugPanelSwitch, Component);

} // namespace Axle
