#pragma once

#include "Plugins/WexelConsent/Age/AgeGroup.h"

#include <memory>
#include <string>

namespace Axle {

/// What a player of one age band may consent to.
class IAgeRestrictions {
public:
    virtual ~IAgeRestrictions() = default;
    virtual bool CanConsentToAtt() const = 0;
    virtual bool CanConsentToCmp() const = 0;
    virtual bool CanConsentToAnyTracking() const = 0;
    virtual bool CanConsentToPersonalizedAds() const = 0;
    /// True for the youngest band and for an unknown one: no adverts, no tracking.
    virtual bool IsAgeRestricted() const = 0;
    /// The rule set's class name, for debug labels.
    virtual std::string Name() const = 0;
};

/// The rules of a band; any value outside the four bands gets the strictest rules.
std::unique_ptr<IAgeRestrictions> AgeRestrictionsFor(AgeGroup group);

} // namespace Axle
