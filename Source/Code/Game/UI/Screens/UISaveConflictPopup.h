#pragma once

#include "Code/Game/UI/PopupBase.h"

namespace Axle {

/// The save conflict, "SaveConflict": the local and the cloud copy side by side (Gold, lifetime earnings, trucks
/// owned and when each was saved), and a choice of one, asked again before it is taken. The game stands paused and
/// the top bar hidden until then; the bar comes back only if it was shown.
class UISaveConflictPopup : public PopupBase {
public:
    AXLE_FIELDS(m_localPremiumText, m_cloudPremiumText, m_localLifetimeText, m_cloudLifetimeText, m_localCarsOwnedText,
                m_cloudCarsOwnedText, m_localDateText, m_cloudDateText)
    AXLE_METHODS(OnUseLocalClicked, OnUseCloudClicked)

    void OnRefreshContent(const std::any& parameter) override;
    /// The choice is the player's: the back key does nothing here.
    bool OnBackButton() override { return true; }

    void OnUseLocalClicked();
    void OnUseCloudClicked();
    void ConfirmLocal();
    void ConfirmCloud();
    void Close();

private:
    void AskToConfirm(const std::string& body, void (UISaveConflictPopup::*confirm)());

    Ref<UI::Text> m_localPremiumText;
    Ref<UI::Text> m_cloudPremiumText;
    Ref<UI::Text> m_localLifetimeText;
    Ref<UI::Text> m_cloudLifetimeText;
    Ref<UI::Text> m_localCarsOwnedText;
    Ref<UI::Text> m_cloudCarsOwnedText;
    Ref<UI::Text> m_localDateText;
    Ref<UI::Text> m_cloudDateText;
    bool m_topBarVisible = false;
};

} // namespace Axle
