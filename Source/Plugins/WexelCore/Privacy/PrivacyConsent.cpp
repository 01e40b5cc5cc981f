/*
 * Keeps the consent registry in static state and spreads its changes to the components that are
 * currently enabled. A setter writes the shared state first and then goes through NotifyListeners,
 * so a callback that queries the registry reads the new value. A change for one data processor
 * raises OnUpdated alone, while regulation and advert changes raise OnPrivacyUpdated with a
 * snapshot from ConsentData.
 */
#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"

#include <fmt/core.h>

#include <algorithm>

namespace Axle {

AXLE_REGISTER(PrivacyConsent, Component);

namespace {
const char* TrueFalse(bool flag) {
    return flag ? "True" : "False";
}
} // namespace

template <class Notify>
void PrivacyConsent::NotifyListeners(const Notify& notify) {
    // Iterating a copy keeps the loop valid if a callback alters the list. A component removed
    // during the walk is still called, provided its Ref still resolves.
    const std::vector<Ref<PrivacyConsent>> listeners = *m_listeners;
    for (const Ref<PrivacyConsent>& listener : listeners) {
        if (PrivacyConsent* consent = listener.Get()) {
            notify(*consent);
        }
    }
}

void PrivacyConsent::SetConsentStateFor(const std::string& dpsName, ConsentTypes type, bool allow) {
    Console::Log(
        fmt::format("Privacy :: SetConsentStateFor {0} // {1} // {2}", dpsName, EnumName(type), TrueFalse(allow)));
    DPSStates& entries = *m_dps;
    auto found = std::ranges::find_if(
        entries, [&](const auto& entry) { return entry->Name == dpsName && entry->Consent == type; });
    // Holding the shared entry keeps the references passed to listeners valid even if a callback
    // adds entries and the vector reallocates. The flag is read anew for each listener, so a
    // nested call that flips it is what later listeners see.
    std::shared_ptr<DPSState> entry;
    if (found != entries.end()) {
        entry = *found;
        entry->Allow = allow;
    } else {
        entry = std::make_shared<DPSState>(DPSState{dpsName, type, allow});
        entries.push_back(entry);
    }
    NotifyListeners([&](PrivacyConsent& consent) { consent.OnUpdated(entry->Name, entry->Consent, entry->Allow); });
}

void PrivacyConsent::AddActiveRegulation(const std::vector<ConsentTypes>& regulations) {
    std::vector<ConsentTypes>& active = *m_activePrivacyRegulation;
    for (const ConsentTypes regulation : regulations) {
        // The search runs on the list being extended, so repeats within the argument are dropped
        // too: active {GDPR} given {CCPA, GDPR, CCPA} becomes {GDPR, CCPA}.
        if (std::ranges::find(active, regulation) == active.end()) {
            active.push_back(regulation);
        }
    }
    InformListenersOfChange();
}

// Writes both flags before the single notification, so no listener sees a half-changed pair, as it
// could between two separate setter calls.
void PrivacyConsent::SetAdUserSettings(bool allowPersonalisedAds, bool allowAdDataAccess) {
    *m_allowPersonalisedAds = allowPersonalisedAds;
    *m_allowAdDataAccess = allowAdDataAccess;
    InformListenersOfChange();
}

void PrivacyConsent::SetAllowPersonalisedAds(bool allow) {
    *m_allowPersonalisedAds = allow;
    InformListenersOfChange();
}

void PrivacyConsent::SetAllowAdUserDataAccess(bool allow) {
    *m_allowAdDataAccess = allow;
    InformListenersOfChange();
}

void PrivacyConsent::InformListenersOfChange() {
    NotifyListeners([](PrivacyConsent& consent) {
        if (consent.OnPrivacyUpdated.HasListeners()) {
            // The snapshot is a temporary that ends with this call; a receiver that needs it later
            // has to copy it.
            consent.OnPrivacyUpdated(ConsentData());
        }
    });
}

PrivacyConsent::PrivacyConsentData PrivacyConsent::ConsentData() {
    return {*m_allowPersonalisedAds, *m_allowAdDataAccess, &*m_activePrivacyRegulation, &*m_dps};
}

bool PrivacyConsent::IsPrivacyRegulationActive(ConsentTypes type) {
    return std::ranges::find(*m_activePrivacyRegulation, type) != m_activePrivacyRegulation->end();
}

PrivacyConsent::DPSStates PrivacyConsent::GetStatusesForDps(const std::string& dps) {
    DPSStates matching;
    // Copies pointers, not entries: writing Allow through the result changes the registry and
    // notifies nobody.
    std::ranges::copy_if(*m_dps, std::back_inserter(matching), [&](const auto& entry) { return entry->Name == dps; });
    return matching;
}

bool PrivacyConsent::HasConsentPersmisionForDPS(const std::string& dps) const {
    return std::ranges::any_of(*m_dps, [&](const auto& entry) { return entry->Name == dps; });
}

bool PrivacyConsent::HasConsentPersmisionForDPSs(const std::vector<std::string>& names) const {
    // One match is enough: {"A", "B"} with only B recorded gives true. An empty list of names
    // gives false.
    return std::ranges::any_of(*m_dps,
                               [&](const auto& entry) { return std::ranges::find(names, entry->Name) != names.end(); });
}

void PrivacyConsent::OnEnable() {
    m_listeners->emplace_back(this);
}

void PrivacyConsent::OnDisable() {
    std::erase(*m_listeners, Ref<PrivacyConsent>(this));
}

} // namespace Axle
