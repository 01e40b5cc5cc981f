#pragma once

#include "Engine/Scene/Resources.h"
#include "Plugins/WexelSupport/Configurations/SupportProviderConfiguration.h"
#include "Plugins/WexelSupport/ISupportProvider.h"

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace Axle {

/// Names a support strategy and finds its settings among the app's assets for this platform and build.
class SupportProvider {
public:
    using Platform = SupportProviderConfiguration::PlatformType;
    using Build = SupportProviderConfiguration::BuildType;

    virtual ~SupportProvider() = default;

    /// Makes the strategy that the descriptor names.
    std::function<std::unique_ptr<ISupportProvider>()> Provider;
    /// The settings found for it; empty when none fits.
    std::shared_ptr<const SupportProviderConfiguration> Configuration;

    virtual std::string GetProviderName() const = 0;
    /// The descriptor's class name, as log lines show it.
    virtual std::string ToString() const = 0;

    /// Always Release: a Development asset is never chosen.
    static Build GetBuildType() { return Build::Release; }
    static Platform GetPlatformType();

    /// Of the assets in load order, the first of this provider for (platform, build), else (platform, Any), else
    /// (Any, Any); none else.
    template <std::derived_from<SupportProviderConfiguration> T>
    static std::shared_ptr<const T> SelectSettings(std::span<const std::shared_ptr<T>> assets,
                                                   const std::string& providerName, Platform platform, Build build);

protected:
    /// Every T among the app's assets, chosen as SelectSettings does for the running platform.
    template <std::derived_from<SupportProviderConfiguration> T>
    std::shared_ptr<const T> TryLoadSettingsForConfiguration() const {
        const std::vector<std::shared_ptr<T>> assets = Resources::LoadAll<T>({});
        return SelectSettings<T>(assets, GetProviderName(), GetPlatformType(), GetBuildType());
    }
};

class HelpShiftSupportProvider : public SupportProvider {
public:
    static constexpr std::string_view Name = "HelpshiftSupport";
    HelpShiftSupportProvider();
    std::string GetProviderName() const override { return std::string(Name); }
    std::string ToString() const override { return "HelpShiftSupportProvider"; }
};

class DefaultSupportProvider : public SupportProvider {
public:
    static constexpr std::string_view Name = "DefaultSupport";
    DefaultSupportProvider();
    std::string GetProviderName() const override { return std::string(Name); }
    std::string ToString() const override { return "DefaultSupportProvider"; }
};

template <std::derived_from<SupportProviderConfiguration> T>
std::shared_ptr<const T> SupportProvider::SelectSettings(std::span<const std::shared_ptr<T>> assets,
                                                         const std::string& providerName, Platform platform,
                                                         Build build) {
    const std::pair<Platform, Build> preferences[] = {
        {platform, build}, {platform, Build::Any}, {Platform::Any, Build::Any}};
    for (const auto& [wantedPlatform, wantedBuild] : preferences) {
        for (const std::shared_ptr<T>& asset : assets) {
            if (asset && asset->ProviderName == providerName && asset->Platform == wantedPlatform &&
                asset->BuildConfiguration == wantedBuild) {
                return asset;
            }
        }
    }
    return nullptr;
}

} // namespace Axle
