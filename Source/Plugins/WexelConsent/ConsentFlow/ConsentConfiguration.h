/*
 * Collects the settings for one run of the consent platform and lets a caller fill them in as a
 * chain. Each setter writes one field of the configuration inside the builder, so the order of
 * calls does not matter and a repeated call overwrites the earlier value. The built reference
 * points at that same object, so the builder must outlive each use of it.
 */
#pragma once

#include "Plugins/WexelConsent/ConsentFlow/ConsentStrategies.h"

#include <memory>

namespace Axle {

/// One run of the consent platform. CanConsentToCMP and Coppa are carried along but the driver does not read them.
struct ConsentConfiguration {
    // On the first start in a launch this opens the dialog even if the platform reports nothing to
    // collect. Once the platform has started, a further run opens the dialog whatever this says.
    bool ForceCMPDialog = false;
    bool CanConsentToCMP = false;
    bool Coppa = false;
    bool DisableAndroidBackButton = false;
    // May be null: the driver then works with an empty list and logs each service's answer as
    // unhandled.
    std::shared_ptr<IDataProcessingServices> DataProcessors;
    std::shared_ptr<ICmpProvider> CmpProvider;
};

class IConsentConfigurationBuilder {
public:
    virtual ~IConsentConfigurationBuilder() = default;
    virtual IConsentConfigurationBuilder& ForceCMPDialog(bool force) = 0;
    virtual IConsentConfigurationBuilder& CanConsentToCMP(bool canConsent) = 0;
    virtual IConsentConfigurationBuilder& DisableAndroidBackButton(bool disable) = 0;
    virtual IConsentConfigurationBuilder& EnableCoppa(bool coppa) = 0;
    virtual IConsentConfigurationBuilder& WithProvider(std::shared_ptr<ICmpProvider> provider) = 0;
    virtual IConsentConfigurationBuilder& Vendors(std::shared_ptr<IDataProcessingServices> processors) = 0;
    /// The configuration itself, not a copy.
    virtual ConsentConfiguration& Build() = 0;
};

class ConsentConfigurationBuilder final : public IConsentConfigurationBuilder {
public:
    // Returns the concrete builder rather than the interface, so a chain begun on the concrete
    // type stays on it.
    ConsentConfigurationBuilder& ForceCMPDialog(bool force) override {
        m_configuration.ForceCMPDialog = force;
        return *this;
    }
    ConsentConfigurationBuilder& CanConsentToCMP(bool canConsent) override {
        m_configuration.CanConsentToCMP = canConsent;
        return *this;
    }
    ConsentConfigurationBuilder& DisableAndroidBackButton(bool disable) override {
        m_configuration.DisableAndroidBackButton = disable;
        return *this;
    }
    ConsentConfigurationBuilder& EnableCoppa(bool coppa) override {
        m_configuration.Coppa = coppa;
        return *this;
    }
    ConsentConfigurationBuilder& WithProvider(std::shared_ptr<ICmpProvider> provider) override {
        m_configuration.CmpProvider = std::move(provider);
        return *this;
    }
    ConsentConfigurationBuilder& Vendors(std::shared_ptr<IDataProcessingServices> processors) override {
        m_configuration.DataProcessors = std::move(processors);
        return *this;
    }
    ConsentConfiguration& Build() override { return m_configuration; }

private:
    ConsentConfiguration m_configuration;
};

} // namespace Axle
