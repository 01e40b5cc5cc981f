// The gallery's pages of the stage select, the options, the age gate and the front end's popups, each
// shown through the screen manager with the shipped stages, trucks and gifts standing in the scene.
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/GiftList.h"
#include "Code/Game/Player/GiftManager.h"
#include "Code/Game/UI/Gallery/GallerySampleGame.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIFirstTimeUserExperienceScreen.h"
#include "Code/Game/UI/Screens/UIGiftPopup.h"
#include "Code/Game/UI/Screens/UISocialPopups.h"
#include "Code/Game/UI/Screens/UIXPromoPopup.h"
#include "Code/System/Utils/PrefabUtils.h"
#include "Engine/Base/DateTime.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/GalleryPages.h"

#include <functional>

namespace Axle {
namespace {

/// The menus, the stage library, the dealer and the gifts, as the game holds them.
struct Stand {
    // What StandUp and StandGifts create, kept so that TakeDown can destroy it.
    std::vector<Ref<SceneObject>> objects;
    // StageServices holds a plain pointer to this while installed, so the stand must stay at one
    // address until Uninstall has run.
    GallerySampleGame game;
};

// Filled by StandUp and emptied by TakeDown; null between pages.
WorldLocal<std::unique_ptr<Stand>> s_stand{};

Ref<ScreenManager> Menus() {
    return ScreenManager::Instance();
}

// Puts the gifts in a set state: the data goes in before the gift at index 2 is started from it,
// and the timer is set last. That timer ends 14 * 60 + 32 = 872 seconds after the wall clock's
// present time, so the time left is about the same whenever the page is opened.
void StandGifts(Stand& stand) {
    const Ref<SceneObject> object = SceneObject::Create("GalleryGifts");
    stand.objects.push_back(object);
    const Ref<GiftManager> gifts = object->Add<GiftManager>();
    gifts->SetGiftData(Resources::Load<GiftList>("Player/Gifts"));
    gifts->StartGiftFromIndex(2);
    gifts->AwardGift(false);
    const auto now = std::chrono::duration<double>(Time::WallClock().time_since_epoch()).count();
    gifts->SetGiftTimer(DateTime::FromUnixSeconds(now + 14 * 60 + 32));
}

Routine StandUp() {
    *s_stand = std::make_unique<Stand>();
    Stand& stand = **s_stand;
    // Comes before the prefabs, so whatever asks StageServices while they are being made already
    // finds a game and a player.
    stand.game.Install();
    for (const char* name : {"Stages/StageLibrary", "Trucks/Dealer", "UI/ScreenManager"}) {
        if (const Ref<SceneObject> object = PrefabUtils::InstantiatePrefab(name, {})) {
            stand.objects.push_back(object);
        }
    }
    StandGifts(stand);
    const Ref<ScreenManager> manager = Menus();
    // Screens load over several frames, and pushing waits until they are ready. Without a manager
    // or a collection the loop ends at once.
    while (manager && manager->GetScreenCollection() && !manager->GetScreenCollection()->AreScreensLoaded()) {
        co_await NextFrame();
    }
    if (manager) {
        // Goes onto the stack before the page's own setup pushes anything.
        manager->PushScreen("ParentScreen");
    }
}

// Uninstalls before the stand is freed, or StageServices would keep a pointer to a dead object.
// Objects already gone are skipped, and with no stand just the time scale is put back.
void TakeDown() {
    if (*s_stand) {
        (*s_stand)->game.Uninstall();
        for (const Ref<SceneObject>& object : (*s_stand)->objects) {
            if (object) {
                object->Destroy();
            }
        }
    }
    s_stand->reset();
    // Time scale outlives the stand, so a page that changed it would otherwise pass it on to the
    // next.
    Time::SetScale(1.0f);
}

using Setup = std::function<void(ScreenManager&)>;

UI::GalleryPage Page(std::string name, Setup setup) {
    return {std::move(name),
            [setup]() -> Routine {
                // The stand is awaited in full before setup runs, and one more frame passes before
                // the page counts as done.
                co_await StandUp();
                if (const Ref<ScreenManager> manager = Menus()) {
                    setup(*manager);
                }
                co_await NextFrame();
            },
            &TakeDown};
}

// Pushes nothing yet: name and parameter are copied into the setup, which Page runs once the menus
// stand.
Setup Screen(std::string name, std::any parameter = {}) {
    return [name = std::move(name), parameter](ScreenManager& menus) { menus.PushScreen(name, parameter); };
}

// Pushes the home screen first, so the popup opens over it.
Setup Popup(std::string name, std::any parameter = {}) {
    return [name = std::move(name), parameter](ScreenManager& menus) {
        menus.PushScreen("HomeScreen");
        menus.OpenPopup(name, parameter);
    };
}

GetPromotionResponse SamplePromotion() {
    GetPromotionResponse response;
    response.promotion.id = "trailblazers";
    response.promotion.name = "Trailblazers";
    response.promotion.displayButton = true;
    response.promotion.buttonText = "Play";
    response.promotion.promotionBehaviour = "StaticImage";
    response.promotion.promotionType = "Game";
    response.promotion.assetUrl = "local://promo/promotion/v1/assets/axle-hill-climb.png";
    return response;
}

// A std::any gives its value back only under the exact type stored. That is why the age gate's
// numbers are written as std::int32_t and the popup data is turned into a shared_ptr to PopupData,
// not left as the derived type. A page's name may differ from its screen's: four pages show
// AgeGateScreen, with 0 to 3 as the parameter.
std::vector<UI::GalleryPage> Pages() {
    return {
        Page("StageSelectScreen", Screen("StageSelectScreen")),
        Page("OptionsScreen", Screen("OptionsScreen")),
        Page("AgeGateScreen-Carousel", Screen("AgeGateScreen", std::int32_t{0})),
        Page("AgeGateScreen-Range", Screen("AgeGateScreen", std::int32_t{1})),
        Page("AgeGateScreen-DropDown", Screen("AgeGateScreen", std::int32_t{2})),
        Page("AgeGateScreen-DropDownWithTOS", Screen("AgeGateScreen", std::int32_t{3})),
        Page("FirstTimeUserExperienceScreen", Screen("FirstTimeUserExperienceScreen")),
        Page("GiftPopup", Popup("GiftPopup", std::any(std::shared_ptr<PopupData>(
                                                 std::make_shared<GiftPopupData>("GIFT_TITLE", "", [] {}))))),
        Page("SaveConflict", Popup("SaveConflict")),
        Page("FacebookMessagePopup", Popup("FacebookMessagePopup")),
        Page("AdsMessagePopup", Popup("AdsMessagePopup")),
        Page("AddFriendPopup", Popup("AddFriendPopup")),
        Page("FriendAddedPopup",
             Popup("FriendAddedPopup", std::any(std::shared_ptr<PopupData>(std::make_shared<FriendAddedPopupData>(
                                           "~", "FRIEND_ADDED_ALT", "", true))))),
        Page("XPromoPopup", Popup("XPromoPopup", UIXPromoPopup::Parameter(SamplePromotion()))),
    };
}

// Constructed during static initialisation, so a new page needs just an entry in Pages.
const UI::GalleryPageRegistration k_frontEnd{&Pages};

} // namespace
} // namespace Axle
