#pragma once

#include "Plugins/WexelConsent/Age/AgeGroup.h"

#include <string>

namespace Axle {

/// Finds the player's age band: by asking the player, or the store's age signals, or not at all.
class IAgeGate {
public:
    virtual ~IAgeGate() = default;
    virtual bool ShouldShowAgeGate() const = 0;
    virtual bool HasSelectedAge() const = 0;
    virtual AgeGroup GetAgeGroup() const = 0;
    virtual void Dismiss() = 0;
    virtual void Show() = 0;
    /// Where the band came from, for analytics.
    virtual std::string GetAgeSource() const = 0;
    /// True when the gate must show even though a band is stored.
    virtual bool ForceDisplay() const = 0;
};

/// The gate of a region that asks no age: the rules of 18 and over apply without any screen.
class NoAgeGateStrategy final : public IAgeGate {
public:
    bool ShouldShowAgeGate() const override { return false; }
    bool HasSelectedAge() const override { return false; }
    AgeGroup GetAgeGroup() const override { return AgeGroup::AgeGroup3; }
    void Dismiss() override {}
    void Show() override {}
    std::string GetAgeSource() const override { return "NoAgeGate"; }
    bool ForceDisplay() const override { return false; }
};

/// Remembers the band across launches.
class IAge {
public:
    virtual ~IAge() = default;
    virtual bool HasAge() const = 0;
    virtual AgeGroup GetAgeGroup() const = 0;
    virtual void SetAgeGroup(AgeGroup group) = 0;
    virtual void Reset() = 0;
    virtual std::string Name() const = 0;
};

/// The engine's key-value preferences, int "PlayerAgeGroup", -1 for none.
class AgeQuarnellStorageStrategy final : public IAge {
public:
    bool HasAge() const override;
    AgeGroup GetAgeGroup() const override;
    void SetAgeGroup(AgeGroup group) override;
    void Reset() override;
    std::string Name() const override { return "AgeQuarnellStorageStrategy"; }
};

/// The SDK's preferences, local only, int "PlayerAgeGroup", -1 for none.
class AgeLocalStorageStrategy final : public IAge {
public:
    bool HasAge() const override;
    AgeGroup GetAgeGroup() const override;
    void SetAgeGroup(AgeGroup group) override;
    void Reset() override;
    std::string Name() const override { return "AgeLocalStorageStrategy"; }
};

/// Remembers nothing, so the gate shows at every launch.
class AgeGateAlwaysStrategy final : public IAge {
public:
    bool HasAge() const override { return false; }
    AgeGroup GetAgeGroup() const override { return AgeGroup::None; }
    void SetAgeGroup(AgeGroup /*group*/) override {}
    void Reset() override {}
    std::string Name() const override { return "AgeGateAlwaysStrategy"; }
};

} // namespace Axle
