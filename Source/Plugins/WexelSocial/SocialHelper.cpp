#include "Plugins/WexelSocial/SocialHelper.h"

#include "Platform/DeviceProfile.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <array>

namespace Axle::SocialHelper {

using PlatformType = SocialProviderConfiguration::PlatformType;
using BuildType = SocialProviderConfiguration::BuildType;

PlatformType GetPlatformType() {
    if (DeviceProfile::IsEditor()) {
        return PlatformType::Editor;
    }
    if (DeviceProfile::IsIPhone()) {
        return PlatformType::iOS;
    }
    return DeviceProfile::IsAndroid() ? PlatformType::Android : PlatformType::Any;
}

BuildType GetBuildType() {
    return BuildType::Release;
}

std::shared_ptr<SocialProviderConfiguration>
PickSettings(const std::vector<std::shared_ptr<SocialProviderConfiguration>>& candidates,
             const std::string& providerName, PlatformType platform, BuildType build) {
    WexelCore::Log(fmt::format("Loading settings for {0} from {1} files", providerName, candidates.size()));
    const std::array<std::pair<PlatformType, BuildType>, 4> preference{{{platform, build},
                                                                        {platform, BuildType::Any},
                                                                        {PlatformType::Any, build},
                                                                        {PlatformType::Any, BuildType::Any}}};
    for (const auto& [wantedPlatform, wantedBuild] : preference) {
        for (const std::shared_ptr<SocialProviderConfiguration>& candidate : candidates) {
            if (candidate->ProviderName == providerName && candidate->Platform == wantedPlatform &&
                candidate->BuildConfiguration == wantedBuild) {
                return candidate;
            }
        }
    }
    WexelCore::Log("No matching configuration not found for " + providerName);
    return nullptr;
}

std::int64_t ConvertToGpgsScore(float score, ScoreFormat format) {
    double factor = 1.0;
    switch (format) {
    case ScoreFormat::Numeric1Decimals: factor = 10.0; break;
    case ScoreFormat::Numeric2Decimals: factor = 100.0; break;
    case ScoreFormat::Numeric3Decimals:
    case ScoreFormat::TimeSeconds: factor = 1000.0; break;
    case ScoreFormat::Numeric4Decimals: factor = 10000.0; break;
    case ScoreFormat::TimeMinutes: factor = 60000.0; break;
    case ScoreFormat::Currency0Decimals:
    case ScoreFormat::Currency2Decimals: factor = 1000000.0; break;
    default: break;
    }
    return static_cast<std::int64_t>(static_cast<double>(score) * factor);
}

std::string GetFormattedScore(std::int64_t score, ScoreFormat format) {
    const auto decimals = [score](std::int64_t divisor, int digits) {
        return fmt::format("{}.{:0{}}", score / divisor, score % divisor, digits);
    };
    switch (format) {
    case ScoreFormat::Numeric1Decimals: return decimals(10, 1);
    case ScoreFormat::Numeric2Decimals:
    case ScoreFormat::Currency2Decimals: return decimals(100, 2);
    case ScoreFormat::Numeric3Decimals: return decimals(1000, 3);
    case ScoreFormat::Numeric4Decimals: return decimals(10000, 4);
    case ScoreFormat::TimeSeconds: return fmt::format("{0}.{1}.{2}", score / 3600, score / 60 % 60, score % 60);
    case ScoreFormat::TimeMilliSeconds:
        return fmt::format("{0}.{1}.{2}.{3}", score / 360000, score / 6000 % 60, score / 100 % 60, score % 100);
    case ScoreFormat::TimeMinutes: return fmt::format("{0}.{1}", score / 60, score % 60);
    case ScoreFormat::Numeric0Decimals: return fmt::format("{:L}", score);
    default: return fmt::format("{}", score);
    }
}

} // namespace Axle::SocialHelper
