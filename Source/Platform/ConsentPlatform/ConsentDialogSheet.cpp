/*
 * Fills the consent dialog with one row per configured service when the component is created, and
 * forwards the sheet's buttons to ConsentPlatform. The sheet keeps no choices itself: a switch
 * takes its starting value from the platform's open-dialog choices and writes every change
 * straight back there, so saving needs nothing from the rows.
 */
#include "Platform/ConsentPlatform/ConsentDialogSheet.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"
#include "Platform/ConsentPlatform/ConsentPlatform.h"

namespace Axle {

AXLE_REGISTER(ConsentDialogSheet, Component);

namespace {

void SetChildText(SceneObject& row, std::string_view child, const std::string& text) {
    if (const Ref<SceneObject> found = row.FindChild(child)) {
        if (const Ref<UI::Text> label = found->Find<UI::Text>()) {
            label->SetText(text);
        }
    }
}

} // namespace

void ConsentDialogSheet::OnCreate() {
    if (!m_list || !m_row) {
        return;
    }
    for (const ConsentPlatform::ServiceConsent& service : ConsentPlatform::Consents()) {
        const Ref<SceneObject> row = m_row->Instantiate(m_list);
        row->SetName(service.dataProcessor);
        SetChildText(*row, "Label", ConsentPlatform::ServiceTitle(service.templateId));
        SetChildText(*row, "What", ConsentPlatform::ServiceDescription(service.templateId));
        if (const Ref<UI::Toggle> toggle = row->Find<UI::Toggle>()) {
            toggle->SetIsOn(ConsentPlatform::DialogChoice(service.templateId));
            // The handler copies the id because the list that Consents() returned is a temporary,
            // destroyed when this loop ends, while the switch goes on calling the handler.
            toggle->ValueChanged().Add(
                [templateId = service.templateId](bool on) { ConsentPlatform::SetConsent(templateId, on); });
        }
    }
}

void ConsentDialogSheet::AcceptAll() {
    ConsentPlatform::AcceptAll();
}

void ConsentDialogSheet::DenyAll() {
    ConsentPlatform::DenyAll();
}

void ConsentDialogSheet::Save() {
    ConsentPlatform::Save();
}

void ConsentDialogSheet::Back() {
    ConsentPlatform::Back();
}

} // namespace Axle
