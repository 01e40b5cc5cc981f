#pragma once

#include "Code/Game/UI/PopupBase.h"
#include "Engine/Base/Value.h"

namespace Axle {

namespace UI {
class InputField;
}

/// The social sign-in popup, "FacebookMessagePopup": waits for a sign-in that the player starts, pays the sign-in
/// reward in Gold once and leads on to the friend codes. It listens for the outcome only while it waits.
class UIFacebookLoginPopup : public PopupBase {
public:
    AXLE_FIELDS(m_spinner, m_incentiveAmountText)
    AXLE_METHODS(OnFacebookLoginPressed, OnCancelClicked)

    static constexpr std::string_view k_addFriendPopupName = "AddFriendPopup";

    void OnRefreshContent(const std::any& parameter) override;
    void OnWillTransitionOut() override;
    void OnFacebookLoginPressed();
    void OnCancelClicked();
    void OnSocialLogInSuccess(const std::string& provider);
    void OnSocialLogInFail(const std::string& provider);
    bool IsWaiting() const { return m_waiting; }

protected:
    void OnDestroyCallback() override;

private:
    void StopWaiting();

    Ref<SceneObject> m_spinner;
    /// Shows the reward that a sign-in pays.
    Ref<UI::Text> m_incentiveAmountText;
    bool m_waiting = false;
};

/// The friend codes, "AddFriendPopup": the player's own code to share, and another player's 8-character code to add
/// through the backend's "AddFriend".
class UIAddFriendPopup : public PopupBase {
public:
    AXLE_FIELDS(m_facebookLoginButton, m_clipboardButton, m_addFriendButton, m_friendCodeText, m_userCodeText,
                m_spinner)
    AXLE_METHODS(OnAddFriendClicked, OnCancelClicked, OnFriendCodeChanged, OnLoginButtonClicked,
                 OnClipboardButtonClicked, OnHelpButtonClicked)

    static constexpr std::size_t k_friendCodeLength = 8;
    static constexpr std::string_view k_friendAddedPopupName = "FriendAddedPopup";
    static constexpr std::string_view k_helpQuestion = "125";

    void OnRefreshContent(const std::any& parameter) override;
    void OnAddFriendClicked();
    void OnCancelClicked();
    void OnFriendCodeChanged();
    void OnLoginButtonClicked();
    void OnClipboardButtonClicked();
    void OnHelpButtonClicked();

    /// The friend-added body for a reply: "FRIEND_ADDED" with the name, "FRIEND_ADDED_ALT" without one, the failure
    /// for anything but "success".
    static std::string ReplyBody(const ValueMap* reply, std::string& friendId, bool& added);

private:
    void ShowSpinner(bool show);
    void ShowOutcome(const std::string& body, const std::string& friendId, bool added);

    Ref<SceneObject> m_facebookLoginButton;
    Ref<SceneObject> m_clipboardButton;
    Ref<UI::Button> m_addFriendButton;
    Ref<UI::InputField> m_friendCodeText;
    Ref<UI::Text> m_userCodeText;
    Ref<SceneObject> m_spinner;
};

/// What the friend-added popup shows: the outcome's texts and the friend's social id.
class FriendAddedPopupData : public PopupData {
public:
    FriendAddedPopupData(std::string title, std::string body, std::string fbid, bool addedSuccessfully)
        : PopupData(std::move(title), std::move(body)),
          m_fbid(std::move(fbid)),
          m_addedSuccessfully(addedSuccessfully) {}

    std::string m_fbid;
    bool m_addedSuccessfully = false;
};

/// The outcome of adding a friend, "FriendAddedPopup", with the friend's picture when it worked.
class UIFriendAddedPopup : public PopupWithData<FriendAddedPopupData> {
public:
    AXLE_FIELDS(m_avatarImage)
    AXLE_METHODS(OnOkClicked)

    void OnOkClicked();

protected:
    void OnPopupDataRecieved(FriendAddedPopupData& data) override;

private:
    Ref<SceneObject> m_avatarImage;
};

} // namespace Axle
