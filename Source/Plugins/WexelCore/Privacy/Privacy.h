#pragma once

#include "Plugins/WexelCore/Privacy/PrivacyConsent.h"

#include <memory>
#include <string>
#include <vector>

namespace Axle {

/// One outside service that receives player data, known to the consent platform.
class IDataProcessor {
public:
    virtual ~IDataProcessor() = default;
    /// The name under which consent is recorded for it ("Amplitude", an advert network, ...).
    virtual std::string GetName() const = 0;
    virtual void SetName(std::string name) = 0;
    /// The consent platform's identifier of the service.
    virtual std::string GetTemplateId() const = 0;
    virtual void SetTemplateId(std::string templateId) = 0;
};

/// The data processors of one consent set-up, by name and consent-platform template id.
class IDataProcessingServices {
public:
    virtual ~IDataProcessingServices() = default;
    virtual std::vector<std::shared_ptr<IDataProcessor>> GetDataProcessingServices() const = 0;
};

/// Helpers that set one rule for one data processor, or for every processor of a set, in the registry.
namespace Privacy {

void SetGDPREnabled(const std::string& name, bool flag);
void SetCCPAEnabled(const std::string& name, bool flag);
void SetLimitTrackingEnabled(const std::string& name, bool flag);
void SetCoppaEnabled(const std::string& name, bool flag);
void EnableFullPrivacyForDataProcessor(const std::string& name, bool flag);

void EnableCCPA(const IDataProcessingServices& processors, bool flag);
void EnableLimitTracking(const IDataProcessingServices& processors, bool flag);
void EnableCoppa(const IDataProcessingServices& processors, bool flag);
void EnableFullPrivacy(const IDataProcessingServices& processors, bool flag);

} // namespace Privacy

/// The names of the analytics data processors that the SDK includes.
namespace IncludedDataProcessors {

inline constexpr std::string_view k_amplitude = "Amplitude";
inline constexpr std::string_view k_firebase = "Firebase";
inline constexpr std::string_view k_appsflyer = "Appsflyer";

/// "Amplitude", "Firebase", "Appsflyer", in that order.
std::vector<std::string> GetDPSNames();

} // namespace IncludedDataProcessors

} // namespace Axle
