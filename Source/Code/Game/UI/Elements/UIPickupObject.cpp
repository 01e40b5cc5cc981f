/*
 * Shows a collected pickup on screen and drives two buttons for recording the game. A pickup
 * object receives its data first; on start it picks the matching entry from its list, fills in
 * image, truck icon and amount, and collects those graphics as the set that each update fades out.
 * Its child items get a link back to it, through which the end of their animation switches the
 * whole object off. The record button keeps its look in step with the player's recording manager,
 * while the preview button hands over to the broadcast plugin.
 */
#include "Code/Game/UI/Elements/UIPickupObject.h"

#include "Code/Game/Player/Player.h"
#include "Code/Game/Player/RecordingManager.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/UI/UITextures.h"
#include "Code/System/Utils/CurveUtils.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Plugins/WexelBroadcast/WexelBroadcast.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(UIPickupObject, UIElement);
AXLE_REGISTER(UIPickupItem, Component);
AXLE_REGISTER(UIRecordButton, UIElement);
AXLE_REGISTER(UIPreviewButton, UIElement);

namespace {

// Null when there is no player or the player has no manager, so callers must test it.
RecordingManager* Recording() {
    const Ref<Player> player = FindByType<Player>();
    return player ? player->GetRecordingManager() : nullptr;
}

} // namespace

void UIPickupObject::SetPickupData(const PickupData& data) {
    m_pickupData = data;
    GetTransform().SetLocalPosition(data.m_position);
    GetTransform().SetLocalRotation(data.m_rotation);
}

// Reads the pickup data once, so SetPickupData must come before the start. Without data it falls
// back to a coin with amount 0.
void UIPickupObject::StartCallback() {
    m_startTime = Time::Now();
    const PickupType type = m_pickupData ? m_pickupData->m_type : PickupType::Coin;
    const int amount = m_pickupData ? m_pickupData->m_amount : 0;
    const std::string truckType = m_pickupData ? m_pickupData->m_truckType : std::string();
    // Inactive children are included, so an item that is switched on later can still reach its
    // parent.
    for (const Ref<UIPickupItem>& item : Owner().FindAllInChildren<UIPickupItem>(Inactive::Include)) {
        item->SetParent(Ref<UIPickupObject>(*this));
    }
    // Hides the graphics listed beforehand, then rebuilds the list from the chosen entry, so other
    // pickups' graphics neither show nor fade.
    for (const Ref<UI::Graphic>& graphic : m_tintTargets) {
        if (graphic) {
            graphic->SetEnabled(false);
        }
    }
    m_tintTargets.clear();
    const auto info = std::ranges::find(m_pickups, type, &PickupInfo::m_type);
    if (info != m_pickups.end()) {
        if (info->m_image) {
            const Ref<ScreenManager> manager = ScreenManager::Instance();
            // The image's name decides its colour: with "_Tint" in it the image takes the menu
            // colour, otherwise it keeps its own at full alpha.
            const bool tinted = info->m_image->Name().find("_Tint") != std::string::npos;
            info->m_image->SetColour(tinted && manager ? manager->MenuColour1()
                                                       : info->m_image->GetColour().WithAlpha(1.0f));
            m_tintTargets.emplace_back(info->m_image);
        }
        if (!truckType.empty() && info->m_truckIcon) {
            SetTextureIfFound(info->m_truckIcon, "Currency" + truckType);
            info->m_truckIcon->SetColour(k_white);
            m_tintTargets.emplace_back(info->m_truckIcon);
        }
        if (info->m_amountText) {
            info->m_amountText->SetText(std::to_string(amount));
            info->m_amountText->SetColour(k_white);
            m_tintTargets.emplace_back(info->m_amountText);
        }
        if (info->m_animator) {
            info->m_animator->SetTrigger(info->m_animation);
        }
    }
    for (const Ref<UI::Graphic>& graphic : m_tintTargets) {
        graphic->SetEnabled(true);
    }
}

void UIPickupObject::UpdateCallback() {
    // The clamp holds x at 0 until the delay has passed and at 1 after the fade. With a quarter of
    // the fade duration gone x is 0.25, and the curve turns that into the share of alpha removed.
    const float x = std::clamp((Time::Now() - m_startTime - k_fadeDelay) / k_fadeDuration, 0.0f, 1.0f);
    const float faded = CurveUtils::SineInOut(x);
    for (const Ref<UI::Graphic>& graphic : m_tintTargets) {
        if (graphic) {
            graphic->SetColour(graphic->GetColour().WithAlpha(1.0f - faded));
        }
    }
}

void UIPickupItem::OnAnimationComplete() {
    if (m_parent) {
        m_parent->Owner().SetActive(false);
    }
}

void UIRecordButton::AwakeCallback() {
    UIElement::AwakeCallback();
    m_button = Owner().Find<UI::Button>();
    m_animator = Owner().Find<UI::Animator>();
}

void UIRecordButton::Enable(bool enable) {
    if (m_button) {
        m_button->SetInteractable(enable);
    }
}

void UIRecordButton::UpdateDisplay() {
    if (!m_animator) {
        return;
    }
    const RecordingManager* recording = Recording();
    // Without a recording manager the button shows its off state.
    m_animator->SetTrigger(std::string(recording && recording->RecordingEnabled() ? k_onAnimation : k_offAnimation));
}

void UIRecordButton::OnToggle() {
    RecordingManager* recording = Recording();
    if (!recording) {
        return;
    }
    // The old state is kept because the switch comes before the action: if recording was on, it is
    // now off and the recording is stopped with the Clear action; if it was off, one starts.
    const bool wasEnabled = recording->RecordingEnabled();
    recording->SetRecordingEnabled(!wasEnabled);
    UpdateDisplay();
    if (wasEnabled) {
        recording->StopRecording(RecordingManager::StopRecordingAction::Clear, {});
    } else {
        recording->StartRecording({});
    }
}

void UIPreviewButton::AwakeCallback() {
    UIElement::AwakeCallback();
    m_button = Owner().Find<UI::Button>();
}

void UIPreviewButton::Enable(bool enable) {
    if (m_button) {
        m_button->SetInteractable(enable);
    }
}

void UIPreviewButton::OnPreview() {
    if (WexelBroadcast::Exists()) {
        WexelBroadcast::Get()->PreviewRecording(EBroadcastProvider::k_eAll);
    }
}

} // namespace Axle
