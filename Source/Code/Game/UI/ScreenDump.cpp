// What the script command "dump" tells of the screens: the template names of the top screen and the top popup.
#include "Code/Game/UI/PopupBase.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Engine/UI/ScriptDump.h"

namespace Axle {
namespace {

Value NameOf(const Ref<ScreenBase>& screen) {
    return screen ? Value(screen->Name()) : Value();
}

const UI::DumpFieldRegistration k_screen{"screen", [] {
                                             const Ref<ScreenManager> manager = ScreenManager::Instance();
                                             return manager ? NameOf(manager->TopScreen()) : Value();
                                         }};
const UI::DumpFieldRegistration k_popup{"popup", [] {
                                            const Ref<ScreenManager> manager = ScreenManager::Instance();
                                            return manager ? NameOf(Ref<ScreenBase>(manager->TopPopup())) : Value();
                                        }};

} // namespace
} // namespace Axle
