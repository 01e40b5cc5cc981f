#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Axle {

/// The process-wide record of which privacy rule is in force for each data processor (an outside service that
/// receives player data), the active regulations and the two advert flags. The consent flow writes it; services read
/// it and hear its changes through a registry component on their own object, which listens while it is enabled. It is
/// rebuilt at every launch and never saved. Main thread only; a listener must not enable or disable registry
/// components from inside a notification.
class PrivacyConsent : public Component {
public:
    /// Both a rule recorded per data processor and an active regulation.
    enum class ConsentTypes {
        GDPR = 0,
        AgeRestricted = 1,
        COPPA = 2,
        CCPA = 3,
        DMA = 4,
        TCF = 5,
        PIPA = 6,
        Global = 7,
        FullPrivacy = 8,
        NoTracking = 9
    };

    /// One entry, identified by the pair (Name, Consent). Shared, so that a snapshot sees later changes of its flag.
    struct DPSState {
        std::string Name;
        ConsentTypes Consent = ConsentTypes::GDPR;
        /// True when the rule is in force (COPPA applies, tracking is limited, ...).
        bool Allow = false;
    };
    using DPSStates = std::vector<std::shared_ptr<DPSState>>;

    /// What listeners are handed. The two lists are the registry's own, read-only to receivers; the flags are the
    /// values of the moment the snapshot was taken.
    struct PrivacyConsentData {
        bool AllowPersonalizedAds = false;
        bool AllowAdUserDataAccess = false;
        const std::vector<ConsentTypes>* ActiveRegulations = nullptr;
        const DPSStates* DataProcessorStates = nullptr;
    };

    /// Data-processor name, rule and flag of the entry that was set.
    Event<const std::string&, ConsentTypes, bool> OnUpdated;
    Event<const PrivacyConsentData&> OnPrivacyUpdated;

    /// Sets the entry (name, type), adding it when new, and notifies even when the flag did not change.
    static void SetConsentStateFor(const std::string& dpsName, ConsentTypes type, bool allow);
    /// Appends the regulations not yet active, in order, and notifies even when none was new.
    static void AddActiveRegulation(const std::vector<ConsentTypes>& regulations);
    static void SetAdUserSettings(bool allowPersonalisedAds, bool allowAdDataAccess);
    static void SetAllowPersonalisedAds(bool allow);
    static void SetAllowAdUserDataAccess(bool allow);
    /// Raises OnPrivacyUpdated on every listener with a fresh snapshot each.
    static void InformListenersOfChange();

    static PrivacyConsentData ConsentData();
    static bool IsPrivacyRegulationActive(ConsentTypes type);
    /// The entries of exactly this name (case counts), in registry order.
    static DPSStates GetStatusesForDps(const std::string& dps);

    DPSStates GetConsentsForDps(const std::string& dps) const { return GetStatusesForDps(dps); }
    bool HasRegulations() const { return !m_activePrivacyRegulation->empty(); }
    /// True when any entry has this name, whatever its flag.
    bool HasConsentPersmisionForDPS(const std::string& dps) const;
    bool HasConsentPersmisionForDPSs(const std::vector<std::string>& names) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Notify>
    static void NotifyListeners(const Notify& notify);

    inline static WorldLocal<std::vector<Ref<PrivacyConsent>>> m_listeners{};
    inline static WorldLocal<bool> m_allowPersonalisedAds{false};
    inline static WorldLocal<bool> m_allowAdDataAccess{false};
    inline static WorldLocal<DPSStates> m_dps{};
    inline static WorldLocal<std::vector<ConsentTypes>> m_activePrivacyRegulation{};
};

} // namespace Axle
