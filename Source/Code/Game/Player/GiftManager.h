#pragma once

#include "Code/Game/Player/GiftList.h"
#include "Code/Game/Player/IPlayerGifts.h"
#include "Code/Game/Player/PlayerComponent.h"
#include "Engine/Base/DateTime.h"

#include <functional>
#include <memory>
#include <optional>

namespace Axle {

/// The timed gifts: walks the authored gift list one gift at a time, keeping the current gift's index and the UTC
/// moment it becomes ready, both saved with the cloud flag. After the last gift it returns to k_cycleIndex. Every
/// change of the ready time routes UIEventCode::TopBar_EnableGiftButton with whether the gift is ready. A part of
/// the player, on the player's object. Main thread only.
class GiftManager : public PlayerComponent, public IPlayerGifts {
public:
    AXLE_FIELDS(m_giftData, m_giftTimeMultiplier, m_giftIndex, m_lastAwardedGift)
    AXLE_METHODS(ResetGiftTimer, StartNextGiftTimer, StartPreviousGiftTimer, RemoveGiftTimer)

    static constexpr std::string_view k_giftTimerKey = "GiftTimer";
    static constexpr std::string_view k_defaultGiftTimerValue = "";
    static constexpr std::string_view k_giftIndexKey = "GiftIndex";
    static constexpr int k_defaultGiftIndex = -1;
    /// Seconds to wait when there is no current gift to take the wait from.
    static constexpr std::int32_t k_defaultGiftTime = 300;
    static constexpr std::string_view k_giftTimeServerUploadKey = "GiftTime";
    static constexpr int k_cycleIndex = 14;
    static constexpr std::string_view k_debugSection = "Gifts";
    static constexpr int k_debugPriority = 90;
    static constexpr std::string_view k_multiplierAttribute = "GiftTimeMultiplier";

    /// The saved ready time; absent without one. A damaged one is logged and replaced by a fresh wait.
    std::optional<DateTime> GiftTimer();
    /// Saves the time and routes whether it has passed; absent removes the timer and routes nothing.
    void SetGiftTimer(std::optional<DateTime> timer);
    void SetGiftTimer(DateTime timer) override { SetGiftTimer(std::optional<DateTime>(timer)); }
    void RemoveGiftTimer();
    /// Starts the wait for the current gift.
    void ResetGiftTimer();
    void StartGiftFromIndex(int index);
    void StartNextGiftTimer();
    void StartPreviousGiftTimer();
    /// Credits the current gift to the wallet, or with `repeatLastGift` the last one collected again (a doubling
    /// advert). Without a wallet in the scene nothing is credited, and the log says so.
    void AwardGift(bool repeatLastGift);

    /// Null without a list or past its end.
    const GiftItem* CurrentGift() const;
    const GiftItem* NextGift() const;
    const GiftItem* PreviousGift() const;
    const std::optional<GiftItem>& LastAwardedGift() const { return m_lastAwardedGift; }
    /// Negative once ready; -1 without a timer.
    double SecondsUntilNextGift();
    std::string CurrentGiftRewardString() const;
    int GiftIndex() const { return m_giftIndex; }
    float GiftTimeMultiplier() const { return m_giftTimeMultiplier; }
    const std::shared_ptr<GiftList>& GiftData() const { return m_giftData; }
    void SetGiftData(std::shared_ptr<GiftList> list) { m_giftData = std::move(list); }

    /// Sends the ready time to the backend's "GiftTime"; `onComplete` hears whether it was taken.
    void StartUploadGiftDateTime(std::function<void(bool)> onComplete);
    Routine UploadGiftDateTime(std::function<void(bool)> onComplete);

    void LoadFromPrefs() override;
    /// Deletes both saved values; the index in memory stays.
    void ClearFromPrefs() override;
    /// The remote wait multiplier from the A/B values, taken as it comes; 1 until they are served.
    void ApplyLatestABTestData() override;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    static DateTime UtcNow();
    static void RouteGiftButton(bool ready);
    void SaveGiftIndex() const;
    void DrawDebugSection();

    std::shared_ptr<GiftList> m_giftData;
    float m_giftTimeMultiplier = 1.0f;
    int m_giftIndex = k_defaultGiftIndex;
    std::optional<GiftItem> m_lastAwardedGift;
};

} // namespace Axle
