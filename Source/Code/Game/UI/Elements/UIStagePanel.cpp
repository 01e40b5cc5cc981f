/*
 * Fills a stage card from a StageInfo and switches its parts as the card gains or loses selection.
 * SetStage must come first, since the leaderboard and click handlers do nothing without a stage.
 * The leaderboard starts hidden, appears and is refilled on selection, and is hidden again
 * afterwards. Cropping the picture is retried on each update until the frame has a usable size.
 */
#include "Code/Game/UI/Elements/UIStagePanel.h"

#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Player/Player.h"
#include "Code/Game/UI/Elements/UILeaderboard.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Game/UI/Screens/UIStagesScreen.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelSocial/WexelSocial.h"

#include <algorithm>
#include <cmath>

namespace Axle {

AXLE_REGISTER(UIStagePanel, UIScrollItem);

UIStagePanel::UIStagePanel() = default;

namespace {

/// The leaderboard's rows and the board that frames them with its title: a neighbour that peeks in from the edge
/// of the screen would show the title cut in two, so both show only on the centred card.
void ShowBoard(const Ref<UILeaderboard>& rows, const SceneObject& panel, bool show) {
    if (!rows) {
        return;
    }
    rows->Owner().SetActive(show);
    // The parent is switched too, except when the rows sit directly on the panel: hiding their
    // parent would then hide the whole card.
    if (const Ref<SceneObject> board = rows->Owner().Parent(); board && board.Get() != &panel) {
        board->SetActive(show);
    }
}

} // namespace

void UIStagePanel::AwakeCallback() {
    UIScrollItem::AwakeCallback();
    ShowBoard(m_leaderboard, Owner(), false);
}

void UIStagePanel::SetStage(StageInfo& stage, UIStagesScreen* screen) {
    m_stageInfo = Ref<StageInfo>(stage);
    m_screen = screen ? Ref<UIStagesScreen>(*screen) : Ref<UIStagesScreen>();
    const std::string name = WexelCore::Localise(stage.m_displayName);
    if (m_nameLabel) {
        m_nameLabel->SetText(name);
    }
    Owner().SetName(stage.m_name);
    if (m_nameLabel2) {
        m_nameLabel2->SetText(name);
    }
    // A stage without a picture name leaves the texture as it was.
    if (m_image && !stage.m_image.empty()) {
        m_image->SetTexture(stage.m_image);
    }
    if (m_leaderboardGC) {
        m_leaderboardGC->Owner().SetActive(false);
    }
    if (m_leaderboardPGS) {
        m_leaderboardPGS->Owner().SetActive(true);
    }
}

void UIStagePanel::UpdateCallback() {
    UIScrollItem::UpdateCallback();
    // The layout may not have sized the frame yet, so the attempt repeats until CropStageImage
    // raises the flag.
    if (!m_hasBeenCropped) {
        CropStageImage();
    }
}

void UIStagePanel::CropStageImage() {
    // Expects the picture inside a holder and the holder inside the frame. If either level or its
    // rectangle is missing, nothing is cropped and the next update tries again.
    const Ref<SceneObject> parent = m_image ? m_image->Owner().Parent() : Ref<SceneObject>();
    const Ref<SceneObject> frameObject = parent ? parent->Parent() : Ref<SceneObject>();
    const Ref<UI::RectTransform> frame =
        frameObject ? frameObject->Find<UI::RectTransform>() : Ref<UI::RectTransform>();
    const Ref<UI::RectTransform> holder = frameObject ? parent->Find<UI::RectTransform>() : Ref<UI::RectTransform>();
    if (!frame || !holder) {
        return;
    }
    // For a holder stretched over its frame, SizeDelta is the difference from the frame's size, so
    // the sum is the holder's real size.
    const Vec2 size = frame->Size() + holder->SizeDelta();
    // A frame within half a unit of square counts as not laid out yet; cropping then would fix the
    // wrong shape for good.
    if (size.x <= 0.0f || size.y <= 0.0f || std::abs(frame->Size().x - frame->Size().y) < 0.5f) {
        return;
    }
    // A centred band of the square picture with the frame's shape.
    const float aspect = std::clamp(size.y / size.x, 0.0f, 1.0f);
    // A 400 by 200 holder has an aspect of 0.5, giving a band that starts at 0.25 and is 0.5 high,
    // across the full width. A holder taller than wide is clamped to 1 and shows the whole
    // picture.
    m_image->SetUvRect(Rect{0.0f, 0.5f * (1.0f - aspect), 1.0f, aspect});
    m_hasBeenCropped = true;
}

void UIStagePanel::OnSelected() {
    // The rows are made active before they are filled.
    ShowBoard(m_leaderboard, Owner(), true);
    UpdateLeaderboard();
}

void UIStagePanel::OnUnselected() {
    ShowBoard(m_leaderboard, Owner(), false);
}

void UIStagePanel::UpdateLeaderboard() {
    if (!m_leaderboard || !m_stageInfo) {
        return;
    }
    m_leaderboard->PopulateButtons(*m_stageInfo, m_stageInfo->BestTime(), m_stageInfo->BestDistance(),
                                   static_cast<int>(Player::CauseOfDeath::None));
    m_leaderboard->RefreshEntries();
}

void UIStagePanel::OnLeaderboardClicked() {
    if (!MenuActions::RequireInternet() || !m_stageInfo) {
        return;
    }
    const Ref<WexelSocial> social = WexelSingleton<WexelSocial>::Get();
    if (!social) {
        return;
    }
    const std::string provider(k_gameServicesProvider);
    if (social->IsLoggedIn(provider)) {
        social->ShowNativeLeaderboardUI(provider, m_stageInfo->m_leaderboardNameAndroid);
    } else {
        // This press just starts the sign-in; the board is requested on a press made while signed
        // in.
        social->Login({provider});
    }
}

void UIStagePanel::OnPanelClicked() {
    // Presses on a card other than the screen's selected stage are ignored here.
    if (m_screen && m_stageInfo && m_screen->SelectedStage() == m_stageInfo.Get()) {
        m_screen->OnStageClicked();
    }
}

} // namespace Axle
