#pragma once

#include <memory>

namespace Axle {

class SupportProvider;

struct WexelSupportConfiguration {
    /// The descriptor of the one provider.
    std::shared_ptr<const Axle::SupportProvider> SupportProvider;
    /// Carried for callers; each strategy takes its own service's logging from its settings asset.
    bool VerboseLogging = false;
};

class ISupportConfigurationBuilder {
public:
    virtual ~ISupportConfigurationBuilder() = default;
    virtual ISupportConfigurationBuilder& WithSupportProvider(std::shared_ptr<const SupportProvider> provider) = 0;
    virtual ISupportConfigurationBuilder& VerboseLogging(bool logging) = 0;
    virtual WexelSupportConfiguration Build() = 0;
};

/// Starts empty; each setter fills the configuration and answers the builder.
class SupportConfigurationBuilder : public ISupportConfigurationBuilder {
public:
    SupportConfigurationBuilder& WithSupportProvider(std::shared_ptr<const SupportProvider> provider) override {
        m_configuration.SupportProvider = std::move(provider);
        return *this;
    }
    SupportConfigurationBuilder& VerboseLogging(bool logging) override {
        m_configuration.VerboseLogging = logging;
        return *this;
    }
    WexelSupportConfiguration Build() override { return m_configuration; }

private:
    WexelSupportConfiguration m_configuration;
};

} // namespace Axle
