#include "Platform/ConsentPlatform/ConsentDialogSheet.h"

#include "Engine/Scene/Register.h"
#include "Platform/ConsentPlatform/ConsentPlatform.h"

namespace Axle {

AXLE_REGISTER(ConsentDialogSheet, Component);

void ConsentDialogSheet::AcceptAll() {
    ConsentPlatform::AcceptAll();
}

void ConsentDialogSheet::DenyAll() {
    ConsentPlatform::DenyAll();
}

void ConsentDialogSheet::Save() {
    ConsentPlatform::Save();
}

void ConsentDialogSheet::Back() {
    ConsentPlatform::Back();
}

} // namespace Axle
