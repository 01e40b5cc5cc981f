/*
 * Adds one section to the developer panel and draws it from the live consent state, keeping
 * nothing of its own between draws. Each draw looks the consent manager up again and hands it to
 * three helpers in turn: the rules in force, the action buttons, then the data processors. Since
 * the buttons act while the section is being drawn, the processor list below them is read after a
 * reset made in the same draw.
 */
#include "Code/Game/Debug/ConsentDebugMenu.h"

#include "Code/Wexel/Debug/DebugPanel.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/Names.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiStyle.h"
#include "Engine/Scene/Register.h"
#include "Platform/Android/AndroidDevice.h"
#include "Platform/Mediation/Mediation.h"
#include "Plugins/WexelConsent/Age/AgeSignals.h"
#include "Plugins/WexelConsent/Age/Plugins/Android/MockPlayerData.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"

namespace Axle {

AXLE_REGISTER(ConsentDebugMenu, Component);

namespace {

constexpr int k_sectionPriority = 99;
constexpr float k_gap = 20.0f;

std::string Bool(bool value) {
    return value ? "True" : "False";
}

// The gate, age, age rules and region rules are separate pointers, and each may be null. A null
// one leaves out its own lines while the headings stay, so a bare heading means that the manager
// has no such object.
void DrawStrategies(const ConsentManager& manager) {
    const IAgeGate* gate = manager.AgeGate();
    // Without a gate the source is an empty string, and both "Age Source" lines then show only
    // their label.
    const std::string source = gate ? gate->GetAgeSource() : std::string();
    Gui::Text("Strategies:");
    Gui::Text("Age Restriction Strategy: " + manager.AgeRestrictionImpl());
    Gui::Text("AgeGate impl: " + manager.AgeGateImpl());
    Gui::Text("Age storage impl: " + manager.AgeStorageImpl());
    Gui::Text("Age Source: " + source);

    Gui::Text("Age Restrictions:");
    if (const IAge* age = manager.Age()) {
        Gui::Text(Format("Age Group: {0}", age->GetAgeGroup()));
    }
    if (const IAgeRestrictions* rules = manager.AgeRestrictions()) {
        Gui::Text(Format("Can Consent To Att: {0}", Bool(rules->CanConsentToAtt())));
        Gui::Text(Format("Can Consent To Cmp: {0}", Bool(rules->CanConsentToCmp())));
        Gui::Text(Format("Can Consent To Personalized Ads: {0}", Bool(rules->CanConsentToPersonalizedAds())));
        Gui::Text(Format("Is Age Restricted: {0}", Bool(rules->IsAgeRestricted())));
    }

    Gui::Space(k_gap);
    Gui::Text("Region Restrictions:");
    if (const IRegionRestrictions* region = manager.RegionRestrictions()) {
        Gui::Text(Format("Must Have CMP: {0}", Bool(region->MustHaveCmp())));
        Gui::Text(Format("Must Have CCPA: {0}", Bool(region->MustHaveCcpa())));
        Gui::Text(Format("Must Have Age Gate: {0}", Bool(region->MustHaveAgeGate())));
        Gui::Text(Format("AgeGate Type: {0}", region->GetAgeGateType()));
        Gui::Text(Format("Minimum Age: {0}", region->GetMinimumAgeToPlay()));
    }
    Gui::Text("Age Source: " + source);
    // The instance test comes first, so GetInstance is not called when there is none. The line
    // then reads "False", the same as for an instance that reports no support.
    Gui::Text(
        Format("AppStore AgeRange Services Supported: {0}",
               Bool(AgeSignals::HasInstance() && AgeSignals::GetInstance().IsAppStoreAgeRangeServiceSupported())));
    Gui::Text("Region:");
    Gui::Text("Country (ISO): " + AndroidDevice::LocaleCountry());
    Gui::Text("Currency (ISO): " + AndroidDevice::LocaleCurrency());
}

// A button returns true in the draw in which it is pressed, so its action runs once per press, in
// the middle of the section. This helper takes the manager non-const because the reset changes it.
void DrawButtons(ConsentManager& manager) {
    if (Gui::Button("Reset Consent settings")) {
        manager.Reset();
    }
    if (Gui::Button("Max Ads Debugger")) {
        Mediation::ShowMediationDebugger();
    }
    Gui::Space(k_gap);
    Gui::Text("-- Mock Player Data --");
    if (Gui::Button("Reset Mock Player Data")) {
        MockPlayerData::Delete();
    }
}

void DrawDataProcessors(const ConsentManager& manager) {
    Gui::Text("Data Processors:");
    const auto* processors = manager.DataProcessingServices();
    // Without a processing service, only the heading is shown.
    if (!processors) {
        return;
    }
    for (const std::shared_ptr<IDataProcessor>& processor : processors->GetDataProcessingServices()) {
        Gui::Text(processor->GetName() + " (" + processor->GetTemplateId() + ")");
        // States are looked up by the processor's name; the template id is only displayed. Each
        // state gets an indented line, such as "*X -- Enabled True" for consent X that is allowed,
        // and a null state is shown as unknown.
        for (const std::shared_ptr<PrivacyConsent::DPSState>& state :
             PrivacyConsent::GetStatusesForDps(processor->GetName())) {
            Gui::Text(state ? Format("      *{0} -- Enabled {1}", state->Consent, Bool(state->Allow))
                            : std::string("      *Status Unknown"));
        }
    }
}

void DrawSection() {
    if (!WexelSingleton<ConsentManager>::Exists()) {
        // The developer program starts past the consent flow, which is what makes the manager.
        Gui::Text("No consent manager: the consent flow has not run in this program.");
        return;
    }
    ConsentManager& manager = *WexelSingleton<ConsentManager>::Get();
    DrawStrategies(manager);
    DrawButtons(manager);
    Gui::Separator();
    DrawDataProcessors(manager);
}

} // namespace

// DrawSection is a free function and captures nothing, so the panel can go on calling it after
// this component is destroyed.
void ConsentDebugMenu::OnFirstFrame() {
    DebugPanel::RegisterSection("ConsentManager", k_sectionPriority, &DrawSection);
}

} // namespace Axle
