/*
 * Provides components for watching consent and age handling at run time. One panel writes the live
 * manager's strategies and region answers to a label, another component requests an age range and
 * appends the outcome to an on-screen console, and a third logs the consent states of the included
 * data services. The panel's text is built anew at each print, so the label shows the state at
 * that moment and does not follow later changes.
 */
#include "Plugins/WexelConsent/Testing/ConsentTools.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Platform/Android/AndroidDevice.h"
#include "Plugins/WexelConsent/Age/AgeSignals.h"
#include "Plugins/WexelConsent/Age/Plugins/Android/MockPlayerData.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/Privacy/Privacy.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(Consent, Component);
AXLE_REGISTER(WexelConsentDebugPanel, Component);
AXLE_REGISTER(AgeRangeDebugger, Component);
AXLE_REGISTER(WexelPlatform::TestDPSService, Component);

namespace {

std::string Bool(bool value) {
    return value ? "True" : "False";
}

// The existence test comes first, so GetInstance is not reached without an instance. A missing
// instance reads as False, just like an unsupported service.
bool AgeRangeServiceSupported() {
    return AgeSignals::HasInstance() && AgeSignals::GetInstance().IsAppStoreAgeRangeServiceSupported();
}

// The manager and each of its parts may be null. The rows are printed all the same, with None for
// names, False for permissions and an empty age source, so a False can mean a refusal or an absent
// part.
void AppendStrategies(std::string& lines, const ConsentManager* manager) {
    const auto line = [&](const std::string& text) { lines += text + "\n"; };
    const IAgeGate* gate = manager ? manager->AgeGate() : nullptr;
    const IAge* age = manager ? manager->Age() : nullptr;
    const IAgeRestrictions* rules = manager ? manager->AgeRestrictions() : nullptr;
    line("Strategies");
    line("----------");
    line("Age Restriction Strategy: " + (manager ? manager->AgeRestrictionImpl() : std::string("None")));
    line("AgeGate impl: " + (manager ? manager->AgeGateImpl() : std::string("None")));
    line("Age storage impl: " + (manager ? manager->AgeStorageImpl() : std::string("None")));
    line("Age Source: " + (gate ? gate->GetAgeSource() : std::string()));
    line("Age Restrictions:");
    line(Format("Age Group: {0}", age ? EnumName(age->GetAgeGroup()) : std::string("None")));
    line(Format("Can Consent To Att: {0}", Bool(rules && rules->CanConsentToAtt())));
    line(Format("Can Consent To Cmp: {0}", Bool(rules && rules->CanConsentToCmp())));
    line(Format("Can Consent To Personalized Ads: {0}", Bool(rules && rules->CanConsentToPersonalizedAds())));
    line(Format("Is Age Restricted: {0}", Bool(rules && rules->IsAgeRestricted())));
}

// Uses the plain region queries, so printing starts no request. With the backend's rules these
// answer from fresh ones only: under the 28-day span, a record 30 days old prints Must Have CMP as
// False even if it asks for the dialog. The locale and mock rows do not depend on the manager.
void AppendRegion(std::string& lines, const ConsentManager* manager) {
    const auto line = [&](const std::string& text) { lines += text + "\n"; };
    const IRegionRestrictions* region = manager ? manager->RegionRestrictions() : nullptr;
    line("");
    line("Region Restrictions");
    line("-------------------");
    line(Format("Must Have CMP: {0}", Bool(region && region->MustHaveCmp())));
    line(Format("Must Have CCPA: {0}", Bool(region && region->MustHaveCcpa())));
    line(Format("Must Have Age Gate: {0}", Bool(region && region->MustHaveAgeGate())));
    line(Format("Age Gate Type: {0}", region ? EnumName(region->GetAgeGateType()) : std::string("None")));
    line(Format("AppStore AgeRange Services Available: {0}", Bool(AgeRangeServiceSupported())));
    line(Format("Minimum Age: {0}", region ? EnumName(region->GetMinimumAgeToPlay()) : std::string("None")));
    line("");
    line("Region");
    line("------");
    line("Country (ISO): " + AndroidDevice::LocaleCountry());
    line("Currency (ISO): " + AndroidDevice::LocaleCurrency());
    line("");
    line("Mock Player Data");
    line("----------------");
    line(Format("Verification Status: {0}", EnumName(MockPlayerData::VerificationStatus())));
    line(Format("Lower Age: {0}", MockPlayerData::LowerAge()));
}

// Tests for existence before Get, so the panel can print without a manager; both Append functions
// accept the null.
const ConsentManager* LiveManager() {
    return WexelSingleton<ConsentManager>::Exists() ? WexelSingleton<ConsentManager>::Get().Get() : nullptr;
}

} // namespace

void Consent::TriggerCmp() {
    Console::Log("Triggering CMP");
}

void Consent::ResurfaceCmp() {
    Console::Log("Resurfacing CMP");
}

std::string WexelConsentDebugPanel::Lines() {
    std::string lines;
    AppendStrategies(lines, LiveManager());
    AppendRegion(lines, LiveManager());
    return lines;
}

void WexelConsentDebugPanel::PrintLabels() {
    if (m_labels) {
        m_labels->SetText(Lines());
    }
}

// The reset comes before the print, so the label is built from the state the reset leaves behind.
void WexelConsentDebugPanel::ResetConsentSettings() {
    WexelSingleton<ConsentManager>::Get()->Reset();
    PrintLabels();
}

void WexelConsentDebugPanel::ResetMockPlayerData() {
    MockPlayerData::Delete();
    PrintLabels();
}

// The core is created before the age service. An AgeSignals instance that already exists is left
// as it is, so it is not initialised a second time from here.
void AgeRangeDebugger::OnFirstFrame() {
    WexelSingleton<WexelCore>::Create();
    if (!AgeSignals::HasInstance()) {
        AgeSignals::Create().Initialize();
    }
}

// The line goes to the log even when no label is assigned. The label's text is read back and
// extended, so earlier lines stay until ClearConsole.
void AgeRangeDebugger::Append(const std::string& line) {
    Console::Log(line);
    if (m_console) {
        m_console->SetText(m_console->GetText() + line + "\n");
    }
}

void AgeRangeDebugger::RequestAgeRange() {
    // The answer may come after this component is gone, so the callback captures a Ref and tests
    // it before use instead of relying on a bare this.
    const Ref<AgeRangeDebugger> self(this);
    AgeSignals::GetInstance().RequestAgeRange(
        13, 16, 18, [self](bool success, int lowerBounds, AgeSignals::AgeRangeRequestState state) {
            if (self) {
                self->Append(Format("Request complete, success: {0}, request state: {1}, lower age bounds is {2}",
                                    Bool(success), EnumName(state), lowerBounds));
            }
        });
}

void AgeRangeDebugger::CheckAgeRangeServicesState() {
    Append(Format("AppStore AgeRange Services Available: {0}", Bool(AgeRangeServiceSupported())));
}

void AgeRangeDebugger::ClearConsole() {
    if (m_console) {
        m_console->SetText("");
    }
}

namespace WexelPlatform {

std::string TestDPSService::Line(const std::string& name, PrivacyConsent::ConsentTypes type, bool allow) {
    return Format("TestDPSService consent Service {0} // {1} // Allow {2}", name, EnumName(type), Bool(allow));
}

// Logs the states that already exist and only then subscribes, so the log opens with the present
// state and later updates follow through the same Handle.
void TestDPSService::OnCreate() {
    m_privacyComponent = Owner().Find<PrivacyConsent>();
    // A PrivacyConsent already on the owner is reused; one is added only when none is found,
    // because the subscription below needs it.
    if (!m_privacyComponent) {
        m_privacyComponent = Owner().Add<PrivacyConsent>();
    }
    for (const std::string& name : IncludedDataProcessors::GetDPSNames()) {
        for (const std::shared_ptr<PrivacyConsent::DPSState>& state : PrivacyConsent::GetStatusesForDps(name)) {
            // A null entry is passed over, so the service's remaining states are still logged.
            if (state) {
                Handle(name, state->Consent, state->Allow);
            }
        }
    }
    m_privacyComponent->OnUpdated.Add(this, &TestDPSService::Handle);
}

// An update for a name outside the included list is ignored. The list is fetched on each call and
// not kept, so a change to it applies from the next update on. For the calls made in OnCreate the
// test adds nothing, as their names come from that same list.
void TestDPSService::Handle(const std::string& name, PrivacyConsent::ConsentTypes type, bool allow) {
    const std::vector<std::string> included = IncludedDataProcessors::GetDPSNames();
    if (std::ranges::find(included, name) != included.end()) {
        Console::Log(Line(name, type, allow));
    }
}

} // namespace WexelPlatform
} // namespace Axle
