#pragma once

#include "Code/Game/UI/Elements/UIScrollWidgets.h"

namespace Axle {

class StageInfo;
class UILeaderboard;
class UIStagesScreen;

/// One stage on the stage select's strip: its name, its picture cut to the frame, and the stage's leaderboard, which
/// shows only while the panel is the selected one. The panel object is named after the stage, which is how the strip
/// finds it.
class UIStagePanel : public UIScrollItem {
public:
    AXLE_FIELDS(m_nameLabel, m_nameLabel2, m_image, m_leaderboard, m_leaderboardGC, m_leaderboardPGS)
    AXLE_METHODS(OnLeaderboardClicked, OnPanelClicked)

    static constexpr std::string_view k_gameServicesProvider = "GooglePlayGames";

    UIStagePanel();

    void SetStage(StageInfo& stage, UIStagesScreen* screen);
    StageInfo* Stage() const { return m_stageInfo.Get(); }
    void OnSelected();
    void OnUnselected();
    void UpdateLeaderboard();
    /// The platform's board for the stage; signs in first when needed.
    void OnLeaderboardClicked();
    /// A press on the panel: the centred one starts or buys its stage.
    void OnPanelClicked();
    /// Cuts the picture to the frame's shape, once, after the frame has been laid out wider than tall.
    void CropStageImage();
    bool HasBeenCropped() const { return m_hasBeenCropped; }

protected:
    void AwakeCallback() override;
    void UpdateCallback() override;

private:
    Ref<UI::Text> m_nameLabel;
    Ref<UI::Text> m_nameLabel2;
    Ref<UI::RawImage> m_image;
    Ref<UILeaderboard> m_leaderboard;
    Ref<UI::Button> m_leaderboardGC;
    Ref<UI::Button> m_leaderboardPGS;
    Ref<StageInfo> m_stageInfo;
    Ref<UIStagesScreen> m_screen;
    bool m_hasBeenCropped = false;
};

} // namespace Axle
