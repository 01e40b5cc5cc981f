// The gallery's pages of the start-up's age screen: asking for the age, and the message for a player too young for
// the region.
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/GalleryPages.h"
#include "Plugins/WexelConsent/Age/AgeGateAdultVerified.h"

namespace Axle {
namespace {

WorldLocal<Ref<SceneObject>> s_gate{};

Routine ShowGate(bool tooYoung) {
    if (const Ref<SceneObject> gate = Resources::LoadTemplate("Consent/AgeGate")) {
        *s_gate = gate->Instantiate();
        (*s_gate)->SetActive(true);
    }
    co_await NextFrame();
    if (tooYoung && *s_gate) {
        const Ref<AgeGateAdultVerified> picker = (*s_gate)->Find<AgeGateAdultVerified>();
        picker->SetAgeVerificationRules(AgeGateType::SelfDeclared, AgeGroup::AgeGroup1, false, false);
        picker->AgeGroup0Selected();
    }
    for (int frame = 0; frame < 3; ++frame) {
        co_await NextFrame();
    }
}

void ClearGate() {
    if (*s_gate) {
        (*s_gate)->DestroyNow();
    }
    *s_gate = nullptr;
}

const UI::GalleryPageRegistration k_pages([] {
    return std::vector<UI::GalleryPage>{
        {"StartupAgeGate", [] { return ShowGate(false); }, &ClearGate},
        {"StartupAgeGateTooYoung", [] { return ShowGate(true); }, &ClearGate},
    };
});

} // namespace
} // namespace Axle
