#pragma once

#include "Plugins/WexelSocial/SocialTypes.h"

#include <memory>
#include <string>

namespace Axle::SocialHelper {

SocialProviderConfiguration::PlatformType GetPlatformType();
/// Always Release: an asset marked Development is never picked.
SocialProviderConfiguration::BuildType GetBuildType();

/// Among the "WexelSocial" settings assets of the provider, the one that fits this platform and build best:
/// platform and build, then platform, then build, then neither. Null when none fits.
std::shared_ptr<SocialProviderConfiguration>
PickSettings(const std::vector<std::shared_ptr<SocialProviderConfiguration>>& candidates,
             const std::string& providerName, SocialProviderConfiguration::PlatformType platform,
             SocialProviderConfiguration::BuildType build);

template <class T>
std::shared_ptr<T> TryLoadSettingsForConfiguration(const std::string& providerName) {
    std::vector<std::shared_ptr<SocialProviderConfiguration>> candidates;
    for (std::shared_ptr<T>& asset : Resources::LoadAll<T>("WexelSocial")) {
        candidates.push_back(std::move(asset));
    }
    return std::dynamic_pointer_cast<T>(PickSettings(candidates, providerName, GetPlatformType(), GetBuildType()));
}

std::int64_t ConvertToGpgsScore(float score, ScoreFormat format);
std::string GetFormattedScore(std::int64_t score, ScoreFormat format);

} // namespace Axle::SocialHelper
