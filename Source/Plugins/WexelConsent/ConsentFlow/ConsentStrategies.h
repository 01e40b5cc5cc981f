#pragma once

#include "Engine/Scene/Routine.h"
#include "Plugins/WexelConsent/Age/AgeGroup.h"
#include "Plugins/WexelConsent/Region/CMPRestrictionsModel.h"
#include "Plugins/WexelCore/Privacy/Privacy.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Axle {

/// Whether a region needs the consent platform at all.
class ICmpProvider {
public:
    virtual ~ICmpProvider() = default;
    virtual bool IsCmpRequired() const = 0;
    virtual std::string Name() const = 0;
};

/// A region without the consent platform.
class DefaultCmpProvider final : public ICmpProvider {
public:
    bool IsCmpRequired() const override { return false; }
    std::string Name() const override { return "DefaultCmpProvider"; }
};

/// A region whose players answer the consent platform's dialog.
class UsercentricsCmpProvider final : public ICmpProvider {
public:
    bool IsCmpRequired() const override { return true; }
    std::string Name() const override { return "UsercentricsCmpProvider"; }
};

/// The region's rules as the consent flow uses them.
class IRegionRestrictions {
public:
    virtual ~IRegionRestrictions() = default;
    /// Completes with the rules: the cached ones while they are fresh, else fetched ones, else whatever is known.
    virtual Routine FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) = 0;
    /// These answer from fresh rules only; without them nothing is required.
    virtual bool MustHaveAgeGate() const = 0;
    virtual bool MustHaveCmp() const = 0;
    virtual bool MustHaveCcpa() const = 0;
    virtual Axle::AgeGateType GetAgeGateType() const = 0;
    virtual AgeGroup GetMinimumAgeToPlay() const = 0;
    virtual AgeGroup GetAdultVerificationRequiredAge() const = 0;
    virtual void Reset() = 0;
    virtual std::string Name() const = 0;
};

/// Every data processor of the game: the analytics services and the advert networks.
class DataProcessors final : public IDataProcessingServices {
public:
    DataProcessors();
    std::vector<std::shared_ptr<IDataProcessor>> GetDataProcessingServices() const override { return m_processors; }
    std::vector<std::string> Names() const;

private:
    std::vector<std::shared_ptr<IDataProcessor>> m_processors;
};

} // namespace Axle
