/*
 * Turns the sheet the desk hands over into texts, a field and a list of rows, and sends the
 * player's actions back to the desk. Show fills the controls, has AddRow copy the row template
 * once per line, and ends with SelectFirst so that keys have somewhere to start. Picking a
 * question, sending and closing go to SupportDesk, whose state decides what is shown next. The
 * last sheet shown is kept, so that a new one can be compared with it.
 */
#include "Platform/Sheets/SupportSheet.h"

#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"

namespace Axle {

AXLE_REGISTER(SupportSheet, Component);

namespace {

/// The id of the question with this title, in the desk's FAQ document; empty when none has it.
std::string QuestionWithTitle(const std::string& title) {
    // Titles are compared exactly and the first match in document order wins, so a row opens its
    // own question only if its title is unique.
    const Value& document = Resources::LoadDocument("SupportFaq");
    if (!document.IsMap() || !document["sections"].IsList()) {
        return {};
    }
    for (const Value& section : document["sections"].AsList()) {
        if (!section["questions"].IsList()) {
            continue;
        }
        for (const Value& question : section["questions"].AsList()) {
            if (question["title"].IsText() && question["title"].AsText() == title && question["id"].IsText()) {
                return question["id"].AsText();
            }
        }
    }
    return {};
}

} // namespace

void SupportSheet::Show(const SupportDesk::Sheet& sheet) {
    if (const Ref<UI::Text> title = m_title) {
        title->SetText(sheet.title);
    }
    if (const Ref<UI::Text> note = m_note) {
        note->SetText("<icon=lock> " + sheet.note);
    }
    // The first Show sets the field even for an empty draft, which clears the template's text.
    // Later, a support reply brings a sheet with the same draft, so half-typed text survives the
    // rebuild.
    if (const Ref<UI::InputField> field = m_field; field && (!m_hasShown || sheet.draft != m_shown.draft)) {
        field->SetText(sheet.draft);
    }
    if (const Ref<SceneObject> list = m_list) {
        for (const Ref<SceneObject>& child : list->Children()) {
            child->DestroyNow();
        }
        // Only these two kinds list question titles. The other lines are an answer or messages,
        // whose rows must not open anything.
        const bool questions =
            sheet.kind == SupportDesk::SheetKind::Faqs || sheet.kind == SupportDesk::SheetKind::FaqSection;
        for (const std::string& line : sheet.lines) {
            AddRow(line, questions);
        }
    }
    m_shown = sheet;
    m_hasShown = true;
    // Comes last because it searches the new rows, and the old selection may have gone with the
    // old ones.
    SelectFirst();
}

void SupportSheet::SelectFirst() {
    // Keys and the pad need a selection to start from: the field, else the first question, else nothing here.
    const Ref<UI::EventSystem> events = Owner().Find<UI::EventSystem>();
    if (!events || (events->Selected() && events->Selected()->IsActive())) {
        return;
    }
    if (const Ref<UI::InputField> field = m_field) {
        events->SetSelected(&field->Owner());
        return;
    }
    if (const Ref<SceneObject> list = m_list) {
        for (const Ref<SceneObject>& row : list->Children()) {
            if (const Ref<UI::Button> button = row->Find<UI::Button>(); button && button->IsInteractable()) {
                events->SetSelected(row);
                return;
            }
        }
    }
}

void SupportSheet::AddRow(const std::string& line, bool question) {
    const Ref<SceneObject> template_ = m_row;
    if (!template_) {
        return;
    }
    const Ref<SceneObject> row = template_->Instantiate(m_list);
    if (const Ref<UI::Text> text = row->FindInChildren<UI::Text>()) {
        text->SetText(line);
    }
    const Ref<UI::Button> button = row->Find<UI::Button>();
    if (!button) {
        return;
    }
    const std::string id = question ? QuestionWithTitle(line) : std::string();
    // A line without a question, such as an answer, keeps its text but cannot be pressed, and
    // SelectFirst passes over it.
    if (id.empty()) {
        button->SetInteractable(false);
        return;
    }
    // The id is captured by value because the local ends with this call. The desk only queues the
    // request, so the question opens after its next Update.
    button->Clicked().Add(this, [id] { SupportDesk::ShowSingleFaq(id, {}); });
}

void SupportSheet::Close() {
    SupportDesk::DismissSheet();
}

void SupportSheet::Send() {
    const Ref<UI::InputField> field = m_field;
    if (!field || field->GetText().empty()) {
        return;
    }
    SupportDesk::SendMessage(field->GetText());
    // Emptied here because Show would not do it: if the draft was empty before and after sending,
    // it sees no change and leaves the field alone.
    field->SetText({});
}

} // namespace Axle
