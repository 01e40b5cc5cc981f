#pragma once

#include "Engine/Scene/Component.h"
#include "Platform/Support/SupportDesk.h"

namespace Axle::UI {
class InputField;
class Text;
} // namespace Axle::UI

namespace Axle {

/// The support desk's FAQ or conversation sheet: fills its template from what the desk shows, opens a question
/// that is picked from the list, sends what the player typed, and closes the desk's sheet.
class SupportSheet : public Component {
public:
    AXLE_FIELDS(m_title, m_note, m_list, m_row, m_field)
    AXLE_METHODS(Close, Send)

    /// Shows the desk's sheet; the list is built again, the field keeps what is typed unless the draft changed.
    void Show(const SupportDesk::Sheet& sheet);
    const SupportDesk::Sheet& Shown() const { return m_shown; }

    void Close();
    /// Sends the field's text as the player's message, and empties the field.
    void Send();

private:
    void AddRow(const std::string& line, bool question);
    void SelectFirst();

    Ref<UI::Text> m_title;
    Ref<UI::Text> m_note;
    Ref<SceneObject> m_list;
    /// A template with a Text below it, and a Button when it opens a question.
    Ref<SceneObject> m_row;
    Ref<UI::InputField> m_field;
    SupportDesk::Sheet m_shown;
    bool m_hasShown = false;
};

} // namespace Axle
