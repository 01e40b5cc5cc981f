#include "Engine/Base/Utf8.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Graphic.h"

namespace Axle::UI {

AXLE_REGISTER(InputField, Selectable);

namespace {
/// The field's view of the devices: above the game, so that typing moves no selection.
constexpr InputView k_typing{InputView::Rank::TextField};
/// Seconds that the caret shows, then hides.
constexpr double k_caretBlink = 0.5;
} // namespace

void InputField::OnCreate() {
    Selectable::OnCreate();
    Show();
}

void InputField::OnDisable() {
    EndEdit(true);
    Selectable::OnDisable();
}

void InputField::SetText(std::string text) {
    if (m_characterLimit > 0 && Utf8::Length(text) > static_cast<std::size_t>(m_characterLimit)) {
        text = std::string(Utf8::Substring(text, 0, static_cast<std::size_t>(m_characterLimit)));
    }
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    Show();
    m_onValueChanged.Invoke(Value(m_text));
}

void InputField::Show() {
    if (const Ref<Text> text = m_textComponent) {
        // The caret is a bar in the focus colour; markup in what the player typed is shown as it stands.
        std::string shown = m_text;
        if (m_editing && m_caretShown) {
            shown += "<color=#ffd23f>|</color>";
        }
        text->SetText(std::move(shown));
    }
    if (const Ref<Graphic> placeholder = m_placeholder) {
        placeholder->SetEnabled(m_text.empty() && !m_editing);
    }
}

void InputField::BeginEdit() {
    if (m_editing || !IsUsable()) {
        return;
    }
    m_editing = true;
    m_typedFrame = Time::FrameCount(); // what was typed before the edit began is not part of it
    m_before = m_text;
    m_editStart = Time::RealNow();
    m_caretShown = true;
    k_typing.CaptureKeys(true);
    Show();
}

void InputField::EndEdit(bool keep) {
    if (!m_editing) {
        return;
    }
    if (keep) {
        AbsorbTyping();
    }
    m_editing = false;
    k_typing.CaptureKeys(false);
    if (!keep) {
        SetText(m_before);
    }
    Show();
    m_onEndEdit.Invoke(Value(m_text));
}

void InputField::AbsorbTyping() {
    // Once a frame: an edit that ends before this field's update (a click elsewhere) still takes the frame's keys.
    if (m_typedFrame == Time::FrameCount()) {
        return;
    }
    m_typedFrame = Time::FrameCount();
    std::string text = m_text;
    if (k_typing.WasPressed(Key::Backspace) && !text.empty()) {
        std::u32string points = Utf8::ToCodePoints(text);
        points.pop_back();
        text = Utf8::FromCodePoints(points);
    }
    for (const char c : k_typing.TypedText()) {
        // Control characters never belong in a line of text.
        if (static_cast<unsigned char>(c) >= 0x20 || (c & 0x80)) {
            text += c;
        }
    }
    SetText(std::move(text));
}

void InputField::OnPointerClick(const PointerEvent&) {
    BeginEdit();
}

void InputField::OnSubmit() {
    BeginEdit();
}

void InputField::OnDeselect() {
    EndEdit(true);
    Selectable::OnDeselect();
}

void InputField::OnUpdate() {
    Selectable::OnUpdate();
    if (!m_editing) {
        return;
    }
    AbsorbTyping();
    // Text typed in the same frame as Enter still counts.
    if (k_typing.WasPressed(Key::Enter) || k_typing.WasPressed(PadButton::South)) {
        EndEdit(true);
        return;
    }
    if (k_typing.WasPressed(Key::Escape) || k_typing.WasPressed(PadButton::East)) {
        EndEdit(false);
        return;
    }
    const bool caret = std::fmod(Time::RealNow() - m_editStart, 2.0 * k_caretBlink) < k_caretBlink;
    if (caret != m_caretShown) {
        m_caretShown = caret;
        Show();
    }
}

} // namespace Axle::UI
