/*
 * Keeps a table of gift codes filled from the remote configuration and lets each be redeemed once.
 * Creation fills the table and subscribes to new test data, which runs the same setup again over
 * the existing records. Redeeming raises an event with the code and gift, then marks the code used
 * in the table and in the preferences. AddGiftCode reads that preference back, which is how the
 * mark outlives the table.
 */
#include "Plugins/WexelSupport/WexelGiftCodes.h"

#include "Engine/Base/Utf8.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/Md5.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

AXLE_REGISTER(WexelGiftCodes, Component);

void WexelGiftCodes::OnCreate() {
    SetInstance();
    m_giftCodes.clear();
    if (const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get()) {
        analytics->ABTestDataReceived.Add(this, &WexelGiftCodes::SetupGiftCodes);
    }
    // Run at once as well, so that data already received is used without waiting for the next
    // event.
    SetupGiftCodes();
}

void WexelGiftCodes::OnDestroy() {
    m_giftCodes.clear();
    if (WexelSingleton<WexelAnalytics>::Exists()) {
        WexelSingleton<WexelAnalytics>::Get()->ABTestDataReceived.Remove(this, &WexelGiftCodes::SetupGiftCodes);
    }
}

void WexelGiftCodes::SetupGiftCodes() {
    const Ref<WexelAnalytics> analytics = WexelSingleton<WexelAnalytics>::Get();
    if (!analytics) {
        return;
    }
    for (int n = 0; n < m_nMaxGiftCodes; ++n) {
        // Slots run from "GiftCode0" to "GiftCode9", each read through its "_Code", "_Gift" and
        // "_Active" attributes. An empty slot is skipped without ending the loop, and if two slots
        // hold the same code the later one overwrites the gift and switch.
        const std::string slot = "GiftCode" + std::to_string(n);
        const std::string code = analytics->GetABTestAttributeString(slot + "_Code", {});
        if (code.empty()) {
            continue;
        }
        const std::string gift = analytics->GetABTestAttributeString(slot + "_Gift", {});
        const bool active = analytics->GetABTestAttributeBool(slot + "_Active", true);
        AddGiftCode(code, gift, active);
    }
}

bool WexelGiftCodes::AddGiftCode(const std::string& sCode, const std::string& sGift, bool bActive) {
    if (sCode.empty() || sGift.empty()) {
        return false;
    }
    // Creates the record or reuses the one there. The used flag is not reset, so a refresh cannot
    // make a redeemed code available again.
    GiftCode& record = m_giftCodes[sCode];
    record.m_sCode = sCode;
    record.m_sGift = sGift;
    record.m_bActive = bActive;
    // A used mark is never taken back, whatever the preference says later.
    if (WexelPlayerPrefs::GetInt(UsedKey(sCode), 0, true) == 1) {
        record.m_bUsed = true;
    }
    WexelCore::DebugLog("WexelGiftCodes: gift code added: " + sCode + " => " + sGift + " " +
                        (record.m_bActive ? "[active]" : "[inactive]") + " " +
                        (record.m_bUsed ? "[used]" : "[unused]"));
    return true;
}

const WexelGiftCodes::GiftCode* WexelGiftCodes::GetGiftCode(const std::string& sCode) const {
    const auto found = m_giftCodes.find(sCode);
    return found == m_giftCodes.end() ? nullptr : &found->second;
}

bool WexelGiftCodes::IsGiftCodeRedeemable(const std::string& sCode) const {
    const GiftCode* record = GetGiftCode(sCode);
    return record && record->m_bActive && !record->m_bUsed;
}

bool WexelGiftCodes::RedeemGiftCode(const std::string& sCode) {
    if (!IsGiftCodeRedeemable(sCode)) {
        return false;
    }
    // Copies: a listener may change the table, or destroy this service, while it hears of the code.
    const std::string code = sCode; // NOLINT(performance-unnecessary-copy-initialization)
    const std::string gift = GetGiftCode(code)->m_sGift;
    (*GiftCodeRedeemed)(code, gift);
    // Looked up afresh, since a listener may have removed the record.
    const auto found = m_giftCodes.find(code);
    if (found != m_giftCodes.end()) {
        found->second.m_bUsed = true;
    }
    // Saved even when the record has gone, so the code comes back as used if it is added again.
    WexelPlayerPrefs::SetInt(UsedKey(code), 1, true);
    WexelCore::DebugLog("WexelGiftCodes: gift code redeemed: " + code + " => " + gift);
    return true;
}

std::string WexelGiftCodes::CalculateMD5Hash(const std::string& input) {
    std::string ascii;
    ascii.reserve(input.size());
    for (const char32_t codePoint : Utf8::ToCodePoints(input)) {
        // One character gives one byte, however long its UTF-8 form: "é1" takes three bytes and is
        // hashed as "?1".
        ascii.push_back(codePoint < 0x80 ? static_cast<char>(codePoint) : '?');
    }
    return Md5Hex(ascii);
}

} // namespace Axle
