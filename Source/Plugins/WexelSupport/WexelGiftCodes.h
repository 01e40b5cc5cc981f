#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/WorldLocal.h"
#include "Plugins/WexelCore/WexelSingleton.h"

#include <map>
#include <string>

namespace Axle {

/// The gift codes that the remote configuration defines, up to ten of them, each with the gift it grants and an
/// active switch. A code redeems once per player: its used mark is kept in the preferences, with the cloud copy
/// where there is one. Granting the gift is left to whoever listens to GiftCodeRedeemed. Main thread only.
class WexelGiftCodes : public WexelSingleton<WexelGiftCodes> {
public:
    struct GiftCode {
        std::string m_sCode = "CODE";
        std::string m_sGift = "none";
        bool m_bActive = false;
        bool m_bUsed = false;
    };

    /// The number of code slots read from the remote configuration.
    static constexpr int m_nMaxGiftCodes = 10;
    /// Followed by the code, the preference that holds 1 once the code has been redeemed.
    static constexpr std::string_view m_sCodeUsedKey = "GiftCodeUsed_";

    /// The code and its gift, raised before the code's used mark is saved.
    inline static WorldLocal<Event<const std::string&, const std::string&>> GiftCodeRedeemed{};

    /// Reads every slot of the remote configuration. Codes that are no longer there keep their last values.
    void SetupGiftCodes();
    /// Creates or updates the code; false, changing nothing, when the code or the gift is empty.
    bool AddGiftCode(const std::string& sCode, const std::string& sGift, bool bActive);
    /// The code's record, matched exactly; null when the code is unknown. Valid until the table changes.
    const GiftCode* GetGiftCode(const std::string& sCode) const;
    /// Known, active and not yet used.
    bool IsGiftCodeRedeemable(const std::string& sCode) const;
    /// Tells the listeners and marks the code used for good; false, doing nothing, unless it is redeemable.
    bool RedeemGiftCode(const std::string& sCode);

    /// The MD5 digest of the text's ASCII form (each other character as "?"), as 32 lower-case hex digits.
    static std::string CalculateMD5Hash(const std::string& input);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static std::string UsedKey(const std::string& sCode) { return std::string(m_sCodeUsedKey) + sCode; }

    /// Keyed by the code, case-sensitive.
    std::map<std::string, GiftCode> m_giftCodes;
};

} // namespace Axle
