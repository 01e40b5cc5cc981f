/*
 * Builds the strip of stage panels and keeps the details beside it in step with the selected
 * stage. AwakeCallback creates the panels and truck cards and then listens to the strip, whose
 * selections arrive in OnStageSelected. That sets m_selectedStage and m_selectedPanel, on which
 * the labels, the select bar and the pings depend. UpdateSelectedStage can be called again
 * whenever the stage's state changes, as after a purchase.
 */
#include "Code/Game/UI/Screens/UIStagesScreen.h"

#include "Code/Game/Game.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/UnlockCriterion.h"
#include "Code/Game/Truck/Dealer.h"
#include "Code/Game/Truck/DealerItem.h"
#include "Code/Game/UI/Elements/UIScrollWidgets.h"
#include "Code/Game/UI/Elements/UIStagePanel.h"
#include "Code/Game/UI/Elements/UIVehiclePanel.h"
#include "Code/Game/UI/ScreenCollection.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/Screens/UIMenuActions.h"
#include "Code/Game/UI/TopBarTab.h"
#include "Code/System/Utils/PrefabUtils.h"
#include "Code/Wexel/Debug/DebugPanel.h"
#include "Code/Wexel/Text/ShownTexts.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

// The texts that this file shows, for check-content.
namespace Axle {
namespace {
const ShownTexts k_shownTexts({"UNLOCK_REQUIRE_TRUCK", "UNLOCK_REQUIRE_3_TRUCKS"});
} // namespace
} // namespace Axle

namespace Axle {

AXLE_REGISTER(UIStagesScreen, ScreenBase);

namespace {

// Falls back to the raw name when the dealer or the item is missing, so the unlock text still
// names something.
std::string TruckDisplayName(const std::string& truckName) {
    const Ref<Dealer> dealer = Game::Service(&Game::Dealer);
    const DealerItem* item = dealer ? dealer->GetItem(truckName) : nullptr;
    return item ? item->LocalisedName() : truckName;
}

void SetText(const Ref<UI::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

} // namespace

void UIStagesScreen::AwakeCallback() {
    ScreenBase::AwakeCallback();
    PopulateButtons();
    PopulateTruckCards();
    if (m_scrollRect) {
        m_scrollRect->ChildSelected().Add(this, &UIStagesScreen::OnStageSelected);
    }
    if (DebugPanel::Exists()) {
        // The panel keeps this callback, so it carries its own reference to the screen and tests
        // it on each draw.
        DebugPanel::RegisterSection(std::string(k_debugSection), k_debugPriority, [self = Ref<UIStagesScreen>(this)] {
            if (self) {
                self->RenderStagesDebug();
            }
        });
    }
    if (m_stageHighlight) {
        m_stageHighlight->SetActive(false);
    }
}

void UIStagesScreen::OnDestroyCallback() {
    ScreenBase::OnDestroyCallback();
    if (DebugPanel::Exists()) {
        DebugPanel::UnregisterSection(k_debugSection);
    }
    // The handler is there only while a stage loads; it must not outlive a screen destroyed during
    // that load.
    if (m_levelLoadedHooked) {
        Game::OnLevelLoaded().RemoveAll(this);
    }
}

void UIStagesScreen::PopulateButtons() {
    const Ref<StageLibrary> library = Game::Service(&Game::StageLibrary);
    if (!library || !m_panelParent) {
        return;
    }
    // The special panel is used only if the device asks for it and a prefab is set; otherwise the
    // normal one serves.
    const bool notched = IPhoneXHelpers::IsIPhoneX() && !m_iphoneXPanelPrefab.empty();
    for (const Ref<StageInfo>& stage : library->Stages()) {
        const Ref<SceneObject> object =
            stage ? PrefabUtils::InstantiatePrefab(notched ? m_iphoneXPanelPrefab : m_panelPrefab, m_panelParent)
                  : Ref<SceneObject>();
        const Ref<UIStagePanel> panel = object ? object->Find<UIStagePanel>() : Ref<UIStagePanel>();
        if (!panel) {
            continue;
        }
        panel->SetStage(*stage, this);
        m_panels.push_back(panel);
    }
}

void UIStagesScreen::PopulateTruckCards() {
    // Inactive cards are included, or those hidden at this moment would never get an item.
    m_truckCards = Owner().FindAllInChildren<UITruckCard>(Inactive::Include);
    const Ref<Dealer> dealer = Game::Service(&Game::Dealer);
    if (!dealer) {
        return;
    }
    std::size_t card = 0;
    for (const DealerItem& item : dealer->Items()) {
        if (card >= m_truckCards.size()) {
            break;
        }
        // Cards are filled without gaps: if the first and third items are to be displayed and the
        // second isn't, they land on cards 0 and 1. Items beyond the last card are left out.
        if (item.DisplayInCollection() && m_truckCards[card]) {
            m_truckCards[card++]->SetDealerItem(&item);
        }
    }
}

void UIStagesScreen::OnRefreshContent(const std::any& parameter) {
    ScreenBase::OnRefreshContent(parameter);
    RefreshPings();
    if (const Ref<StageLibrary> library = Game::Service(&Game::StageLibrary)) {
        SetText(m_stampsRequiredToUnlockVIPText, std::to_string(library->TotalStageVehiclesComplete()));
    }
}

void UIStagesScreen::OnWillTransitionIn() {
    ScreenBase::OnWillTransitionIn();
    MenuActions::Route(UIEventCode::TopBar_ShowTabButtons, TopBarTab::Scene);
    const Ref<ScreenManager> manager = ScreenManager::Instance();
    const Ref<ScreenBase> previous = manager ? manager->PreviousScreen() : Ref<ScreenBase>();
    const bool backFromShop = previous && previous->Owner().Name() == k_shopScreenName;
    // A player who went to the shop, perhaps for Premium, comes back to the stage they had
    // selected. From elsewhere the selection returns to the stage of the current level.
    if (!backFromShop || !m_selectedStage) {
        SelectCurrentStage();
    }
}

void UIStagesScreen::OnHasTransitionedIn() {
    ScreenBase::OnHasTransitionedIn();
    SubscribeToEvent(UIEventCode::TopBar_SwitchTabClicked,
                     EventRouter::Handler2(this, [this](EventValue, const std::any& payload) {
                         // The pointer form of any_cast gives null for a payload of another type,
                         // so such an event is ignored instead of throwing.
                         if (const auto* name = std::any_cast<std::string>(&payload)) {
                             OnTopBarSwitchTabClicked(*name);
                         }
                     }));
}

void UIStagesScreen::SelectCurrentStage() {
    const Ref<Level> level = Game::Level();
    StageInfo* stage = level ? level->GetStageInfo() : nullptr;
    // Without a level the selection is cleared and the labels keep their last texts.
    m_selectedStage = stage ? Ref<StageInfo>(*stage) : Ref<StageInfo>();
    if (!m_selectedStage) {
        return;
    }
    if (m_scrollRect) {
        m_scrollRect->SelectChild(m_selectedStage->m_name, -1);
    }
    // Called directly as well, so the details are right even without a strip to report the
    // selection.
    UpdateSelectedStage();
}

void UIStagesScreen::OnStageSelected(int stageIndex) {
    const Ref<StageLibrary> library = Game::Service(&Game::StageLibrary);
    if (!library || stageIndex < 0 || stageIndex >= static_cast<int>(library->Stages().size())) {
        return;
    }
    m_selectedStage = library->Stages()[stageIndex];
    if (m_selectedPanel) {
        m_selectedPanel->OnUnselected();
    }
    // Checked against the panels separately, since PopulateButtons skips a panel it can't create
    // and the list may be shorter than the library.
    m_selectedPanel = stageIndex < static_cast<int>(m_panels.size()) ? m_panels[stageIndex] : Ref<UIStagePanel>();
    if (m_selectedPanel) {
        m_selectedPanel->OnSelected();
    }
    for (const Ref<UITruckCard>& card : m_truckCards) {
        if (card) {
            card->SetStage(*m_selectedStage);
        }
    }
    UpdateSelectedStage();
    // Must follow the change of m_selectedPanel, because the counts to the left and right are
    // taken from that panel's position.
    RefreshPings();
}

// Unmet criteria win over the truck texts: with the first and third of three unmet, the result is
// those two lines, each ending in a line break. Only when none is unmet does the number of
// required vehicles choose the text.
std::string UIStagesScreen::UnlockCriteriaText(const StageInfo& stage) {
    const std::vector<std::string>& vehicles = stage.m_requiredVehicles;
    // A criterion is given a truck name only when the stage asks for exactly one; otherwise it
    // gets an empty string.
    const std::string ownVehicle = vehicles.size() == 1 ? TruckDisplayName(vehicles.front()) : std::string();
    std::string text;
    for (const UnlockCriterion& criterion : stage.m_unlockCriteria) {
        if (!criterion.IsSatisfied()) {
            text += criterion.GetDisplayString(ownVehicle) + "\n";
        }
    }
    if (!text.empty()) {
        return text;
    }
    switch (vehicles.size()) {
    case 0: return {};
    case 1: return WexelCore::LocaliseFormat("UNLOCK_REQUIRE_TRUCK", ownVehicle);
    case 3:
        return WexelCore::LocaliseFormat("UNLOCK_REQUIRE_3_TRUCKS", TruckDisplayName(vehicles[0]),
                                         TruckDisplayName(vehicles[1]), TruckDisplayName(vehicles[2]));
    // Two vehicles, or more than three, have no text of their own and get this fixed message.
    default: return std::string(k_missingUnlockMessage);
    }
}

void UIStagesScreen::UpdateSelectedStage() {
    if (!m_selectedStage) {
        return;
    }
    StageInfo& stage = *m_selectedStage;
    const bool locked = stage.IsLocked();
    ShowSelectBar(locked);
    SetText(m_unlockCriteriaLabel, UnlockCriteriaText(stage));
    SetText(m_descriptionLabel, stage.DescriptionText());
    SetText(m_distanceLabel, std::to_string(stage.m_distance));
    SetText(m_bestDistanceLabel, std::to_string(stage.BestDistance()));
    SetRecordTimeText(m_bestTimeLabel, stage.BestTime());
    if (stage.ShowUnlocked()) {
        // Seeing the stage uses up its "newly unlocked" mark. The mark is cleared before the
        // recount, so that the pings no longer include it.
        stage.SetShowUnlocked(false);
        RefreshPings();
    } else {
        SetText(m_costText, std::to_string(stage.m_cost));
    }
}

void UIStagesScreen::ShowSelectBar(bool locked) {
    if (m_unlockedPanel) {
        m_unlockedPanel->Owner().SetActive(!locked);
    }
    if (m_lockedPanel) {
        m_lockedPanel->Owner().SetActive(locked);
    }
    // Follows the two SetActive calls because it reads the locked bar's active state to pick the
    // button. Focus moves only once the screen has finished its transition in.
    UpdateFirstSelectedUIObject(HasTransitionedIn());
}

void UIStagesScreen::UpdateFirstSelectedUIObject(bool refocusNavigation) {
    const bool locked = m_lockedPanel && m_lockedPanel->Owner().IsActiveSelf();
    const Ref<UISelectBottomBar> bar = locked ? m_lockedPanel : m_unlockedPanel;
    const Ref<UI::Button> button = bar ? bar->SelectButton() : Ref<UI::Button>();
    if (!button) {
        return;
    }
    SetFirstSelectedUIObject(button);
    if (refocusNavigation) {
        OnFocus(FocusMethod::LastItem);
    }
}

std::string UIStagesScreen::RecordTimeText(float timeInSeconds) {
    // NaN, infinity and negative times all become 0 and read 00:00.00.
    const double time = std::isfinite(timeInSeconds) ? std::max(0.0, static_cast<double>(timeInSeconds)) : 0.0;
    // Rounded to the hundredth first, so that 59.996 s reads 01:00.00 and never 00:60.00.
    const auto hundredths = static_cast<std::int64_t>(std::llround(time * 100.0));
    // 75.5 s gives 7550 hundredths, so 1 minute and 1550 left over, shown as 01:15.50. Minutes
    // aren't folded into hours: 3600 s reads 60:00.00.
    const std::int64_t minutes = hundredths / 6000;
    return fmt::format("{:02}:{:05.2f}", minutes, static_cast<double>(hundredths - minutes * 6000) / 100.0);
}

void UIStagesScreen::SetRecordTimeText(const Ref<UI::Text>& label, float timeInSeconds) {
    SetText(label, RecordTimeText(timeInSeconds));
}

void UIStagesScreen::RefreshPings() {
    const Ref<StageLibrary> library = Game::Service(&Game::StageLibrary);
    if (!m_selectedPanel || !library) {
        return;
    }
    // The panel's place among its siblings stands for the stage's index, so another child placed
    // before the panels under the same parent would shift the counts.
    const int index = m_selectedPanel->Owner().SiblingIndex();
    UpdateUnlockPing(library->GetUnlockItemsLeft(index), library->GetUnlockItemsRight(index));
}

// With 2 to the left and 0 to the right, the left badge shows 2 and the right one is hidden, its
// old number left in place. The top bar is told in either case, so it can also drop its own ping.
void UIStagesScreen::UpdateUnlockPing(int vehiclesUnlockedLeft, int vehiclesUnlockedRight) {
    if (m_ping) {
        m_ping->SetActive(vehiclesUnlockedRight > 0);
    }
    if (m_pingLeft) {
        m_pingLeft->SetActive(vehiclesUnlockedLeft > 0);
    }
    if (vehiclesUnlockedRight > 0) {
        SetText(m_pingText, std::to_string(vehiclesUnlockedRight));
    }
    if (vehiclesUnlockedLeft > 0) {
        SetText(m_pingLeftText, std::to_string(vehiclesUnlockedLeft));
    }
    MenuActions::Route(UIEventCode::TopBar_UpdateUnlockPings);
}

// Moves only the strip; the details follow when it reports the new selection to OnStageSelected.
// Nothing happens while no child is selected, as there is no place to step from.
void UIStagesScreen::OnPreviousClicked() {
    if (m_scrollRect && m_scrollRect->SelectedChild()) {
        m_scrollRect->SelectPreviousChild(m_scrollRect->SelectedChild());
    }
}

void UIStagesScreen::OnNextClicked() {
    if (m_scrollRect && m_scrollRect->SelectedChild()) {
        m_scrollRect->SelectNextChild(m_scrollRect->SelectedChild());
    }
}

} // namespace Axle
