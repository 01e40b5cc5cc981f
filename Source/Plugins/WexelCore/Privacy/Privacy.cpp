/*
 * Translates privacy switches into entries of the consent registry, each under a processor's name
 * and one consent type. The set-wide functions walk a group of processors and hand each name to
 * the matching single-processor function, so both routes write and log alike. The flag is passed
 * on unchanged, never inverted.
 */
#include "Plugins/WexelCore/Privacy/Privacy.h"

#include "Engine/Base/Console.h"

#include <fmt/core.h>

namespace Axle {

namespace {

using Types = PrivacyConsent::ConsentTypes;

const char* TrueFalse(bool flag) {
    return flag ? "True" : "False";
}

// Null entries are skipped, and an empty set changes nothing. The setter is a plain function
// pointer, so it can carry no state of its own.
void ForEachProcessor(const IDataProcessingServices& processors, bool flag, void (*setOne)(const std::string&, bool)) {
    for (const std::shared_ptr<IDataProcessor>& processor : processors.GetDataProcessingServices()) {
        if (processor) {
            setOne(processor->GetName(), flag);
        }
    }
}

} // namespace

void Privacy::SetGDPREnabled(const std::string& name, bool flag) {
    PrivacyConsent::SetConsentStateFor(name, Types::GDPR, flag);
}

void Privacy::SetCCPAEnabled(const std::string& name, bool flag) {
    PrivacyConsent::SetConsentStateFor(name, Types::CCPA, flag);
}

// Recorded under the type NoTracking, which is the one to look for when reading this rule back.
void Privacy::SetLimitTrackingEnabled(const std::string& name, bool flag) {
    PrivacyConsent::SetConsentStateFor(name, Types::NoTracking, flag);
}

void Privacy::SetCoppaEnabled(const std::string& name, bool flag) {
    Console::Log(fmt::format("Toggling COPPA for {0}. Enabled: {1}", name, TrueFalse(flag)));
    PrivacyConsent::SetConsentStateFor(name, Types::COPPA, flag);
}

void Privacy::EnableFullPrivacyForDataProcessor(const std::string& name, bool flag) {
    Console::Log(fmt::format("Toggling privacy for {0}. Enabled: {1}", name, TrueFalse(flag)));
    PrivacyConsent::SetConsentStateFor(name, Types::FullPrivacy, flag);
}

void Privacy::EnableCCPA(const IDataProcessingServices& processors, bool flag) {
    ForEachProcessor(processors, flag, &SetCCPAEnabled);
}

void Privacy::EnableLimitTracking(const IDataProcessingServices& processors, bool flag) {
    ForEachProcessor(processors, flag, &SetLimitTrackingEnabled);
}

void Privacy::EnableCoppa(const IDataProcessingServices& processors, bool flag) {
    ForEachProcessor(processors, flag, &SetCoppaEnabled);
}

// Writes the single type FullPrivacy for each processor; the other rules are not set here.
void Privacy::EnableFullPrivacy(const IDataProcessingServices& processors, bool flag) {
    ForEachProcessor(processors, flag, &EnableFullPrivacyForDataProcessor);
}

std::vector<std::string> IncludedDataProcessors::GetDPSNames() {
    // Each call builds new strings, so a caller may change its list freely.
    return {std::string(k_amplitude), std::string(k_firebase), std::string(k_appsflyer)};
}

} // namespace Axle
