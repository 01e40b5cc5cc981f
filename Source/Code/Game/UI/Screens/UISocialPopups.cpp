/*
 * Runs three popups around friends: one that waits for a sign-in and pays its reward, one for
 * friend codes, and one with the outcome of adding someone. A successful sign-in closes the first
 * and opens the second by name; the second sends the typed code to the backend and opens the third
 * with a FriendAddedPopupData. The sign-in handlers stay on WexelSocial only from the button press
 * until StopWaiting. Texts travel either as localisation keys or, behind a leading "~", as text
 * that is ready to show.
 */
#include "Code/Game/UI/Screens/UISocialPopups.h"

#include "Code/Game/Core/Currency.h"
#include "Code/Game/Game.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Host/Desktop.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelBackend/WexelBackend.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/WexelSocial.h"
#include "Plugins/WexelSupport/WexelSupport.h"

#include <algorithm>
#include <cctype>

// The support question that this file opens, for check-content.
namespace Axle {
namespace {
const ShownTexts k_helpQuestion({UIAddFriendPopup::k_helpQuestion}, ShownTexts::Kind::SupportQuestion);
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIFacebookLoginPopup, PopupBase);
AXLE_REGISTER(UIAddFriendPopup, PopupBase);
AXLE_REGISTER(UIFriendAddedPopup, DataPopupBase);

namespace {

constexpr std::string_view k_friendAddedTitleKey = "ADD_FRIEND_TITLE";
constexpr std::string_view k_noFriendCode = "—";

// Accepts a reference that isn't set, so callers need no check of their own.
void Show(const Ref<SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

// A missing key and a value that isn't text both give an empty string, so callers have one case to
// handle.
std::string TextOf(const ValueMap& map, std::string_view key) {
    const Value* value = map.Find(key);
    return value && value->IsText() ? value->AsText() : std::string();
}

// The title goes out as a bare "~", which OnPopupDataRecieved takes as no title and replaces with
// its own heading.
void OpenFriendAdded(const std::string& body, const std::string& friendId, bool added) {
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->OpenPopupWith(std::string(UIAddFriendPopup::k_friendAddedPopupName),
                               std::make_shared<FriendAddedPopupData>("~", body, friendId, added));
    }
}

} // namespace

void UIFacebookLoginPopup::OnRefreshContent(const std::any& parameter) {
    PopupBase::OnRefreshContent(parameter);
    // The amount comes from the game, so the popup never promises other than what a sign-in pays.
    if (m_incentiveAmountText) {
        // An incentive of 20 reads "+20". OnSocialLogInSuccess pays from the same source.
        m_incentiveAmountText->SetText("+" + std::to_string(Game::FbLoginIncentive()));
    }
}

void UIFacebookLoginPopup::OnFacebookLoginPressed() {
    // Pressing again while waiting must not add the handlers twice, or one sign-in would pay twice.
    if (!m_waiting) {
        if (const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get()) {
            social->NetworkLoginSuccess.Add(this, &UIFacebookLoginPopup::OnSocialLogInSuccess);
            social->NetworkLoginFailure.Add(this, &UIFacebookLoginPopup::OnSocialLogInFail);
            // Set only once the handlers are in place, so a press made while the social service is
            // absent can be repeated later.
            m_waiting = true;
        }
    }
    Show(m_spinner, true);
}

// Can run several times for one wait, since both outcomes, the transition out and the destruction
// call it. Removing must therefore be harmless when the handlers are already gone.
void UIFacebookLoginPopup::StopWaiting() {
    if (const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get()) {
        social->NetworkLoginSuccess.Remove(this, &UIFacebookLoginPopup::OnSocialLogInSuccess);
        social->NetworkLoginFailure.Remove(this, &UIFacebookLoginPopup::OnSocialLogInFail);
    }
    m_waiting = false;
}

void UIFacebookLoginPopup::OnSocialLogInSuccess(const std::string& /*provider*/) {
    // The handlers go first, so that a second success event can't pay again while the popup
    // closes.
    StopWaiting();
    if (const Ref<Currency> wallet = Game::Service(&Game::Currency)) {
        wallet->AddToBalance(CurrencyAmount(std::string(Currency::k_premium), Game::FbLoginIncentive()), false, false);
    }
    ClosePopup();
    if (const Ref<ScreenManager> manager = ScreenManager::Instance()) {
        manager->OpenPopup(std::string(k_addFriendPopupName));
    }
}

void UIFacebookLoginPopup::OnSocialLogInFail(const std::string& /*provider*/) {
    StopWaiting();
    ClosePopup();
}

void UIFacebookLoginPopup::OnCancelClicked() {
    ClosePopup();
}

void UIFacebookLoginPopup::OnWillTransitionOut() {
    // Leaving ends the wait: a sign-in that finishes after a cancel pays nothing through this
    // popup.
    StopWaiting();
    PopupBase::OnWillTransitionOut();
}

void UIFacebookLoginPopup::OnDestroyCallback() {
    StopWaiting();
    PopupBase::OnDestroyCallback();
}

void UIAddFriendPopup::OnRefreshContent(const std::any& parameter) {
    PopupBase::OnRefreshContent(parameter);
    if (m_userCodeText) {
        // Until the player has a code, a dash stands in its place rather than an empty box.
        const std::string own = Game::FriendCode();
        LocaliseStringToTextComponent(m_userCodeText, "~" + (own.empty() ? std::string(k_noFriendCode) : own));
    }
    // Called by hand once, so that the button's state fits what the field holds before the player
    // types anything.
    OnFriendCodeChanged();
}

void UIAddFriendPopup::OnFriendCodeChanged() {
    if (!m_friendCodeText) {
        return;
    }
    std::string code = m_friendCodeText->GetText();
    // The lambda takes unsigned char because toupper is undefined for the negative values that a
    // plain char can have outside ASCII.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    if (m_addFriendButton) {
        // Only the length in bytes counts here: "abcd1234" enables the button, "abcd123" disables
        // it. Whether the code exists is left to the backend.
        m_addFriendButton->SetInteractable(code.size() == k_friendCodeLength);
    }
    // Writing back only after a real change means that a change event raised by SetText would find
    // equal text and stop, not loop.
    if (code != m_friendCodeText->GetText()) {
        m_friendCodeText->SetText(code);
    }
}

void UIAddFriendPopup::ShowSpinner(bool show) {
    Show(m_spinner, show);
}

// Besides returning the body, this fills friendId and added for the caller. A null reply counts as
// a failure, and friendId is cleared first so that no failure carries an old id.
std::string UIAddFriendPopup::ReplyBody(const ValueMap* reply, std::string& friendId, bool& added) {
    added = reply && TextOf(*reply, "result") == "success";
    friendId.clear();
    if (!added) {
        return "FRIEND_ADDED_FAILED";
    }
    const Value* info = reply->Find("friendInfo");
    const ValueMap empty;
    // A missing or malformed friendInfo is read as an empty map: the add still counts as a
    // success, with no id and no name.
    const ValueMap& friendInfo = info && info->IsMap() ? info->AsMap() : empty;
    friendId = TextOf(friendInfo, "fbid");
    const std::string name = TextOf(friendInfo, "displayName");
    return "~" + WexelCore::LocaliseFormat(name.empty() ? "FRIEND_ADDED_ALT" : "FRIEND_ADDED", name);
}

void UIAddFriendPopup::ShowOutcome(const std::string& body, const std::string& friendId, bool added) {
    ShowSpinner(false);
    OpenFriendAdded(body, friendId, added);
}

void UIAddFriendPopup::OnAddFriendClicked() {
    const std::string code = m_friendCodeText ? m_friendCodeText->GetText() : std::string();
    // Adding oneself is refused without asking the backend. An empty code is refused here too
    // while the player has no code yet.
    if (code == Game::FriendCode()) {
        OpenFriendAdded("FRIEND_ADDED_FAILED", {}, false);
        return;
    }
    ShowSpinner(true);
    const Ref<WexelBackend> backend = WexelSingleton<WexelBackend>::Get();
    if (!backend) {
        ShowOutcome("FRIEND_ADDED_FAILED", {}, false);
        return;
    }
    // The reply may come after this method has returned, so both callbacks hold this reference and
    // test it before they touch the popup.
    const Ref<UIAddFriendPopup> self(*this);
    backend->Execute(
        "AddFriend", ValueMap{{"friendCode", Value(code)}},
        [self](const std::optional<ValueMap>& reply) {
            if (self) {
                std::string friendId;
                bool added = false;
                const std::string body = ReplyBody(reply ? &*reply : nullptr, friendId, added);
                self->ShowOutcome(body, friendId, added);
            }
        },
        [self](std::int32_t, const std::string&) {
            if (self) {
                self->ShowOutcome("FRIEND_ADDED_FAILED", {}, false);
            }
        },
        0.0f);
}

void UIAddFriendPopup::OnCancelClicked() {
    ClosePopup();
}

void UIAddFriendPopup::OnLoginButtonClicked() {
    Show(m_facebookLoginButton, false);
}

void UIAddFriendPopup::OnClipboardButtonClicked() {
    Desktop::SetClipboardText(Game::FriendCode());
}

void UIAddFriendPopup::OnHelpButtonClicked() {
    if (const Ref<WexelSupport> support = WexelSingleton<WexelSupport>::Get()) {
        support->ShowFAQQuestion(std::string(k_helpQuestion));
    }
}

void UIFriendAddedPopup::OnPopupDataRecieved(FriendAddedPopupData& data) {
    // The outcome comes without a title: the popup keeps a heading of its own rather than an empty band.
    if (data.m_title.empty() || data.m_title == "~") {
        LocaliseStringToTextComponent(TitleText(), std::string(k_friendAddedTitleKey));
    }
    // The frame follows the outcome at once, before the picture request below, so it shows even
    // without a game to ask.
    Show(m_avatarImage, data.m_addedSuccessfully);
    const Ref<Game> game = Game::Exists() ? Game::Get() : Ref<Game>();
    if (!data.m_addedSuccessfully || !game) {
        return;
    }
    // The picture itself is kept by the game for the leaderboards; this popup shows the avatar frame for it.
    const Ref<SceneObject> avatar = m_avatarImage;
    // The callback holds the image and not the popup, since it may run after the popup has closed.
    game->GetFacebookProfilePic(data.m_fbid, [avatar](std::shared_ptr<Texture>) {
        if (avatar) {
            avatar->SetActive(true);
        }
    });
}

void UIFriendAddedPopup::OnOkClicked() {
    ClosePopup();
}

} // namespace Axle
