/*
 * Fills the sheet's texts, rebuilds its rows from a template and keeps a copy of what it shows for
 * later comparison.
 */
#include "Platform/Sheets/GameServicesSheet.h"

#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"

namespace Axle {

AXLE_REGISTER(GameServicesSheet, Component);

void GameServicesSheet::Show(const GameServices::Sheet& sheet) {
    if (const Ref<UI::Text> title = m_title) {
        title->SetText(sheet.title);
    }
    if (const Ref<UI::Text> note = m_note) {
        note->SetText("<icon=lock> " + sheet.note);
    }
    const Ref<SceneObject> list = m_list;
    const Ref<SceneObject> row = m_row;
    if (list && row) {
        // Old rows go first, so a repeated Show does not pile them up. The row template must not
        // be a child of the list, or it would go with them.
        for (const Ref<SceneObject>& child : list->Children()) {
            child->DestroyNow();
        }
        for (const std::string& line : sheet.lines) {
            if (const Ref<UI::Text> text = row->Instantiate(list)->FindInChildren<UI::Text>()) {
                text->SetText(sheet.icon.empty() ? line : "<icon=" + sheet.icon + ">  " + line);
            }
        }
    }
    m_shown = sheet;
}

} // namespace Axle
