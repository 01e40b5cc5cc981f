#pragma once

#include "Engine/UI/Selectable.h"

namespace Axle::UI {

class Text;

/// A choice of one option from a list that opens over everything, long lists scrolling. The list comes from a
/// template with a "Viewport/Content/Item" child (a Button with a Text below it) that is copied for each option.
class Dropdown : public Selectable {
public:
    AXLE_FIELDS(m_options, m_value, m_captionText, m_listTemplate, m_listHeight, m_onValueChanged)
    AXLE_METHODS(SetValue, Show, Hide)

    const std::vector<std::string>& Options() const { return m_options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return m_value; }
    /// Clamped to the options; bound calls hear the index.
    void SetValue(int value);
    bool IsShown() const { return static_cast<bool>(m_list); }
    /// Opens the list with the chosen option selected.
    void Show();
    void Hide();
    Event<int>& ValueChanged() { return m_valueChanged; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ShowCaption();
    void PlaceList();
    void KeepSelectionInView();

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<Text> m_captionText;
    Ref<SceneObject> m_listTemplate;
    /// Canvas units; the list is no taller, and scrolls.
    float m_listHeight = 480.0f;
    BoundCalls m_onValueChanged;
    Event<int> m_valueChanged;
    Ref<SceneObject> m_list;
    Ref<SceneObject> m_blocker;
};

/// A line of text that the player edits. A click or submit starts editing, which takes the keys from the game;
/// Enter ends it and Escape puts the old text back.
class InputField : public Selectable {
public:
    AXLE_FIELDS(m_text, m_textComponent, m_placeholder, m_characterLimit, m_onValueChanged, m_onEndEdit)
    AXLE_METHODS(SetText)

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    bool IsEditing() const { return m_editing; }
    void BeginEdit();
    void EndEdit(bool keep);

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;
    void OnDeselect() override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Show();
    void AbsorbTyping();

    std::string m_text;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    /// Code points; 0 for no limit.
    int m_characterLimit = 0;
    BoundCalls m_onValueChanged;
    BoundCalls m_onEndEdit;
    bool m_editing = false;
    std::string m_before;
    double m_editStart = 0.0;
    std::int64_t m_typedFrame = -1;
    bool m_caretShown = false;
};

} // namespace Axle::UI
