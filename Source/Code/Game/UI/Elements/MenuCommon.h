#pragma once

#include "Code/Game/UI/UIEventCode.h"
#include "Engine/Base/DateTime.h"
#include "Engine/Base/Ref.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace Axle {

class DealerItem;
class SceneObject;

namespace UI {
class Image;
class Selectable;
} // namespace UI

/// What the garage, its popups and the top bar share: the names of the screens they lead to, the success sounds,
/// and small steps that every one of them takes.
namespace Menus {

inline constexpr std::string_view k_shopScreen = "ShopScreen";
inline constexpr std::string_view k_youNeedKey = "POPUP_YOU_NEED";
inline constexpr std::string_view k_goToStoreKey = "BUTTON_GOTO_STORE";
inline constexpr std::string_view k_coinsSuffix = "Coins";
inline constexpr std::string_view k_premium = "Premium";

/// The sounds that reward a step in the menus.
enum class Sound { PurchaseSuccess, UpgradeSuccess, PrestigeSuccess, CollectGift, CollectOnResults };

/// Plays the game's menu sound, or through the player handed in in its place; silent without either.
void PlaySound(Sound sound);
/// Null gives the sounds back to the game's menu audio.
void SetSoundPlayer(std::function<void(Sound)> player);

void Route(UIEventCode code, const std::any& payload = {});
/// The truck that an event carries, const or not; null for anything else.
const DealerItem* ItemOf(const std::any& payload);
void SetActive(const Ref<SceneObject>& object, bool active);
template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) {
        SetActive(Ref<SceneObject>(component->Owner()), active);
    }
}
void SetInteractable(const Ref<UI::Selectable>& selectable, bool interactable);
/// Shows the texture of that name when the content has one; otherwise the image keeps its own look. True when
/// it was shown.
bool ShowTexture(const Ref<UI::Image>& image, const std::string& name);
/// The consent's age rules forbid adverts and gifts for this player.
bool IsAgeRestricted();
DateTime UtcNow();
/// "~" and the localised text: shown as it stands.
std::string Verbatim(std::string_view key);
/// A price as the menus show it: the currency's icon, the Gold gem or a truck's coin, before the amount.
std::string PriceText(std::string_view currency, std::int32_t quantity);
/// Hands the menus' selection to the control, as the pad's next target.
void SelectForGamepad(const Ref<UI::Selectable>& selectable);
/// Switches the screen manager to the shop.
void GoToShop();
/// Mutes every sound while a rewarded advert plays; the sound comes back when the advert closes or fails.
void MuteForAdvert();

} // namespace Menus
} // namespace Axle
