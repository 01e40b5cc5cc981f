/*
 * Holds the settings the hub starts with and a chained builder that fills them in. Each builder
 * call writes straight into one configuration member and returns the builder, and Build hands out
 * a reference to that member. WexelAnalytics::Init copies the result, while the providers inside
 * stay shared through their pointers.
 */
#pragma once

#include "Plugins/WexelAnalytics/AnalyticsProvider.h"

#include <memory>
#include <vector>

namespace Axle {

using AnalyticsProviders = std::vector<std::shared_ptr<AnalyticsProvider>>;

/// What the hub starts with.
struct WexelAnalyticsConfiguration {
    /// Registered in this order.
    AnalyticsProviders Modules;
    // Null means no attribution: Init then leaves the attribution slot alone.
    std::shared_ptr<IAttributionProvider> AttributionProvider;
    bool VerboseLogging = false;
    // When false, Init only stores the attribution provider, and the game calls InitAttribution
    // and StartAttributionSession itself.
    bool AutoInitializeAttribution = true;
    /// Attaches the store's logging components.
    bool TryLogStoreAnalytics = true;
    bool TryLogDeepLink = true;
    bool TryLogAdRevenue = true;
};

// The setters return the interface, so a chain can be written without knowing the concrete
// builder.
class IAnalyticsConfigurationBuilder {
public:
    virtual ~IAnalyticsConfigurationBuilder() = default;
    virtual IAnalyticsConfigurationBuilder& WithAnalyticsProvider(std::shared_ptr<AnalyticsProvider> m) = 0;
    virtual IAnalyticsConfigurationBuilder& WithAnalyticsProviders(AnalyticsProviders modules) = 0;
    virtual IAnalyticsConfigurationBuilder&
    WithAttributionProvider(std::shared_ptr<IAttributionProvider> attributionProvider) = 0;
    virtual IAnalyticsConfigurationBuilder& VerboseLogging(bool logging) = 0;
    virtual IAnalyticsConfigurationBuilder& AutoInitializeAttribution(bool initAttribution) = 0;
    virtual IAnalyticsConfigurationBuilder& LogStoreAnalytics(bool log) = 0;
    virtual IAnalyticsConfigurationBuilder& LogDeepLinks(bool log) = 0;
    virtual IAnalyticsConfigurationBuilder& LogAdRevenue(bool log) = 0;
    virtual const WexelAnalyticsConfiguration& Build() = 0;
};

/// Fills one configuration; Build answers that same configuration each time.
class AnalyticsConfigurationBuilder : public IAnalyticsConfigurationBuilder {
public:
    // Appends, so the order of calls becomes the order of registration. Adding A, then replacing
    // the list with {B, C}, then adding D leaves B, C, D. A null entry is kept here and skipped
    // when the hub registers the list. The return type is narrowed to the concrete builder, so a
    // chain keeps that type.
    AnalyticsConfigurationBuilder& WithAnalyticsProvider(std::shared_ptr<AnalyticsProvider> m) override {
        m_configuration.Modules.push_back(std::move(m));
        return *this;
    }
    /// Replaces whatever was appended before.
    AnalyticsConfigurationBuilder& WithAnalyticsProviders(AnalyticsProviders modules) override {
        m_configuration.Modules = std::move(modules);
        return *this;
    }
    AnalyticsConfigurationBuilder&
    WithAttributionProvider(std::shared_ptr<IAttributionProvider> attributionProvider) override {
        m_configuration.AttributionProvider = std::move(attributionProvider);
        return *this;
    }
    AnalyticsConfigurationBuilder& VerboseLogging(bool logging) override {
        m_configuration.VerboseLogging = logging;
        return *this;
    }
    AnalyticsConfigurationBuilder& AutoInitializeAttribution(bool initAttribution) override {
        m_configuration.AutoInitializeAttribution = initAttribution;
        return *this;
    }
    AnalyticsConfigurationBuilder& LogStoreAnalytics(bool log) override {
        m_configuration.TryLogStoreAnalytics = log;
        return *this;
    }
    AnalyticsConfigurationBuilder& LogDeepLinks(bool log) override {
        m_configuration.TryLogDeepLink = log;
        return *this;
    }
    AnalyticsConfigurationBuilder& LogAdRevenue(bool log) override {
        m_configuration.TryLogAdRevenue = log;
        return *this;
    }
    // The reference points into the builder: it is valid only while the builder lives, and a
    // setter called after Build shows through it. Once Init has returned, the hub has its own copy
    // and the builder may go.
    const WexelAnalyticsConfiguration& Build() override { return m_configuration; }

private:
    WexelAnalyticsConfiguration m_configuration;
};

} // namespace Axle
