/*
 * Shared steps for the menus, most of which do nothing when the object they need is missing. Menu
 * sounds go through one function, which uses a player handed in from outside when there is one and
 * otherwise the game's own audio sources. Muting for an advert is a pair: the mute registers
 * receivers for the advert's close and error events, and whichever fires first removes both and
 * unmutes. The handed-in player and the advert's mute flag are the state kept here, each in a
 * WorldLocal.
 */
#include "Code/Game/UI/Elements/MenuCommon.h"

#include "Code/Game/Audio/FrontEndAudio.h"
#include "Code/Game/Game.h"
#include "Code/Game/GameSettings.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Code/System/Utils/ResourceManager.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelAds/WexelAds.h"
#include "Plugins/WexelConsent/ConsentFlow/ConsentManager.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <chrono>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"BUTTON_GOTO_STORE", "POPUP_YOU_NEED"});
} // namespace
} // namespace Axle

namespace Axle::Menus {

namespace {
WorldLocal<std::function<void(Sound)>> g_soundPlayer{};

/// The receiver of the advert's end, so that one advert unmutes once.
struct AdvertSound {
    bool muted = false;
};
WorldLocal<AdvertSound> g_advertSound{};

// Both receivers go before the sound returns, so a second end event of the same advert finds
// nothing to call. Clearing the flag lets the next advert register again. Missing settings skip
// only the unmuting.
void RestoreSound() {
    WexelAds::AdClosed().RemoveAll(&*g_advertSound);
    WexelAds::ErrorOccured().RemoveAll(&*g_advertSound);
    g_advertSound->muted = false;
    if (const Ref<GameSettings> settings = Game::Settings()) {
        settings->MuteAllSounds(false);
    }
}

/// The game's menu sounds, one source each.
void PlayFrontEndSound(Sound sound) {
    const Ref<FrontEndAudio> audio = Game::FrontEndAudio();
    if (!audio) {
        return;
    }
    // A value outside the listed sounds gives a null source, which is silent like a source that is
    // not assigned.
    const Ref<AudioSource> source = [&] {
        switch (sound) {
        case Sound::PurchaseSuccess: return audio->purchaseSuccess;
        case Sound::UpgradeSuccess: return audio->upgradeSuccess;
        case Sound::PrestigeSuccess: return audio->prestigeSuccess;
        case Sound::CollectGift: return audio->collectGift;
        case Sound::CollectOnResults: return audio->collectOnResults;
        }
        return Ref<AudioSource>();
    }();
    if (source) {
        source->Play();
    }
}

} // namespace

void PlaySound(Sound sound) {
    if (*g_soundPlayer) {
        (*g_soundPlayer)(sound);
    } else {
        PlayFrontEndSound(sound);
    }
}

void SetSoundPlayer(std::function<void(Sound)> player) {
    *g_soundPlayer = std::move(player);
}

void Route(UIEventCode code, const std::any& payload) {
    EventRouter::Global().RouteEvent(code, payload);
}

// any_cast matches the exact type, so a DealerItem* is not found as a const DealerItem* and needs
// its own try. A payload that holds a null pointer also gives null.
const DealerItem* ItemOf(const std::any& payload) {
    if (const auto* item = std::any_cast<const DealerItem*>(&payload)) {
        return *item;
    }
    const auto* mutableItem = std::any_cast<DealerItem*>(&payload);
    return mutableItem ? *mutableItem : nullptr;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetInteractable(const Ref<UI::Selectable>& selectable, bool interactable) {
    if (selectable) {
        selectable->SetInteractable(interactable);
    }
}

// The load only tests whether the texture exists; the image is then set by name.
bool ShowTexture(const Ref<UI::Image>& image, const std::string& name) {
    if (!image || !ResourceManager::LoadResource<Texture>(name, true)) {
        return false;
    }
    image->SetTexture(name);
    return true;
}

// No consent manager, or one without rules, counts as unrestricted.
bool IsAgeRestricted() {
    if (!WexelSingleton<ConsentManager>::Exists()) {
        return false;
    }
    const IAgeRestrictions* rules = WexelSingleton<ConsentManager>::Get()->AgeRestrictions();
    return rules && rules->IsAgeRestricted();
}

DateTime UtcNow() {
    const auto sinceEpoch = Time::WallClock().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

std::string Verbatim(std::string_view key) {
    return "~" + WexelCore::Localise(key);
}

// With "Premium" and 50 this gives "<image=CoinGold> 50"; every other currency gives "<icon=coin>
// 50".
std::string PriceText(std::string_view currency, std::int32_t quantity) {
    return fmt::format("{} {}", currency == k_premium ? "<image=CoinGold>" : "<icon=coin>", quantity);
}

void SelectForGamepad(const Ref<UI::Selectable>& selectable) {
    if (const Ref<UI::EventSystem> events = UI::EventSystem::Current(); events && selectable) {
        events->SetSelected(Ref<SceneObject>(selectable->Owner()));
    }
}

void GoToShop() {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->SwitchTo(std::string(k_shopScreen));
    }
}

// The mute is applied on every call, but the receivers are added only once while an advert is
// pending.
void MuteForAdvert() {
    if (const Ref<GameSettings> settings = Game::Settings()) {
        settings->MuteAllSounds(true);
    }
    if (g_advertSound->muted) {
        return;
    }
    g_advertSound->muted = true;
    // The address of the shared state is the key under which both receivers are later removed.
    WexelAds::AdClosed().Add(&*g_advertSound, [] { RestoreSound(); });
    WexelAds::ErrorOccured().Add(&*g_advertSound,
                                 [](WexelAds::ShowAdResult, const WexelAds::ErrorDescription&) { RestoreSound(); });
}

} // namespace Axle::Menus
