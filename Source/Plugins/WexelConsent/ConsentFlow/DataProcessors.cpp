#include "Plugins/WexelAds/AdsDataProcessors.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentStrategies.h"

namespace Axle {

namespace {

class NamedProcessor final : public IDataProcessor {
public:
    explicit NamedProcessor(std::string name) : m_name(std::move(name)) {}
    std::string GetName() const override { return m_name; }
    std::string GetTemplateId() const override { return "local-" + m_name; }

private:
    std::string m_name;
};

} // namespace

DataProcessors::DataProcessors() {
    for (std::vector<std::string> group : {IncludedDataProcessors::GetDPSNames(), AdsDataProcessors::GetDPSNames()}) {
        for (std::string& name : group) {
            m_processors.push_back(std::make_shared<NamedProcessor>(std::move(name)));
        }
    }
}

std::vector<std::string> DataProcessors::Names() const {
    std::vector<std::string> names;
    for (const auto& processor : m_processors) {
        names.push_back(processor->GetName());
    }
    return names;
}

} // namespace Axle
