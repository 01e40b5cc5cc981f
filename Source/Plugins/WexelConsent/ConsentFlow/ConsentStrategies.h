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

/// Whether a region needs the consent platform at all. Only IsCmpRequired takes part in the flow; the rest belongs
/// to an older design in which the provider showed the dialog itself.
class ICmpProvider {
public:
    virtual ~ICmpProvider() = default;
    virtual bool CanCollectConsent() = 0;
    virtual void DisplayConsent(std::function<void(bool)> callback) = 0;
    virtual void Reset() = 0;
    virtual bool IsCmpRequired() const = 0;
};

/// A region without the consent platform. Asking it anything but IsCmpRequired is a programming error.
class DefaultCmpProvider final : public ICmpProvider {
public:
    bool CanCollectConsent() override;
    void DisplayConsent(std::function<void(bool)> callback) override;
    void Reset() override;
    bool IsCmpRequired() const override { return false; }
};

/// A region whose players answer the consent platform's dialog, which the platform driver shows.
class UsercentricsCmpProvider final : public ICmpProvider {
public:
    bool CanCollectConsent() override { return true; }
    /// The driver shows the dialog: a programming error here.
    void DisplayConsent(std::function<void(bool)> callback) override;
    void DisplayConsent() {}
    void Reset() override;
    bool IsCmpRequired() const override { return true; }
};

/// The region's rules as the consent flow uses them.
class IRegionRestrictions {
public:
    virtual ~IRegionRestrictions() = default;
    /// Completes with the rules: the cached ones while they are fresh, else fetched ones, else whatever is known.
    virtual Routine FetchRestrictions(std::function<void(const CMPRestrictionsModel&)> complete) = 0;
    /// As FetchRestrictions, completing with one of the answers below; false when no rules are known after it.
    virtual Routine FetchMustHaveAgeGate(std::function<void(bool)> complete) = 0;
    virtual Routine FetchMustHaveCmp(std::function<void(bool)> complete) = 0;
    virtual Routine FetchMustHaveCcpa(std::function<void(bool)> complete) = 0;
    /// These answer from fresh rules only; without them nothing is required.
    virtual bool MustHaveAgeGate() const = 0;
    virtual bool MustHaveCmp() const = 0;
    virtual bool MustHaveCcpa() const = 0;
    virtual Axle::AgeGateType GetAgeGateType() const = 0;
    virtual AgeGroup GetMinimumAgeToPlay() const = 0;
    virtual AgeGroup GetAdultVerificationRequiredAge() const = 0;
    virtual void Reset() = 0;
};

/// One data processor as the consent platform knows it.
class UserCentricsDataProcessor final : public IDataProcessor {
public:
    UserCentricsDataProcessor(std::string name, std::string templateId)
        : m_name(std::move(name)), m_templateId(std::move(templateId)) {}
    std::string GetName() const override { return m_name; }
    void SetName(std::string name) override { m_name = std::move(name); }
    std::string GetTemplateId() const override { return m_templateId; }
    void SetTemplateId(std::string templateId) override { m_templateId = std::move(templateId); }

private:
    std::string m_name;
    std::string m_templateId;
};

/// The game's data processors: the advert networks and the two analytics services that need consent, each with the
/// consent platform's public identifier of that service. The names come from the advert facade and the analytics
/// providers, so all three places agree.
class DataProcessors final : public IDataProcessingServices {
public:
    /// A new list on every call.
    std::vector<std::shared_ptr<IDataProcessor>> GetDataProcessingServices() const override;
};

} // namespace Axle
