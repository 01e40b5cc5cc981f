/*
 * Shows one chosen option and opens a temporary list to pick another. Show builds two objects
 * under the topmost canvas, a full-screen blocker and a copy of the list template with a row for
 * each option, and Hide destroys both. A row's click goes through SetValue, which updates the
 * caption and tells the listeners. While the list is open, OnUpdate watches for the back key and
 * scrolls the selected row into view. The value stays a valid index, or 0 without options, because
 * ShowCaption indexes the options with it unchecked.
 */
#include "Engine/UI/Dropdown.h"

#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

namespace Axle::UI {

AXLE_REGISTER(Dropdown, Selectable);

namespace {
/// Above the canvas that holds the dropdown, so that the list covers everything beside it.
constexpr int k_listSortOffset = 30000;
} // namespace

// The value is brought into range before the caption is shown: with three options, 7 becomes 2.
void Dropdown::OnCreate() {
    Selectable::OnCreate();
    m_value = m_options.empty() ? 0 : std::clamp(m_value, 0, static_cast<int>(m_options.size()) - 1);
    ShowCaption();
}

void Dropdown::OnDisable() {
    // The list hangs under the topmost canvas rather than under this object, so it would not go
    // away with the dropdown by itself.
    Hide();
    Selectable::OnDisable();
}

// Keeps the index, not the text, of the choice, and pulls it back if the new options are fewer.
// Listeners are not told.
void Dropdown::SetOptions(std::vector<std::string> options) {
    m_options = std::move(options);
    m_value = m_options.empty() ? 0 : std::clamp(m_value, 0, static_cast<int>(m_options.size()) - 1);
    ShowCaption();
}

void Dropdown::SetValue(int value) {
    // Clamped before the comparison, so asking for -1 while 0 is chosen counts as no change.
    value = m_options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    if (value == m_value) {
        return;
    }
    // Stored before the calls below, so a listener that reads the value gets the new one, and one
    // that sets the same value again ends at the test above.
    m_value = value;
    ShowCaption();
    m_onValueChanged.Invoke(Axle::Value(value));
    m_valueChanged(value);
}

void Dropdown::ShowCaption() {
    if (const Ref<Text> caption = m_captionText) {
        caption->SetText(m_options.empty() ? std::string() : m_options[static_cast<std::size_t>(m_value)]);
    }
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (IsUsable()) {
        IsShown() ? Hide() : Show();
    }
}

void Dropdown::OnSubmit() {
    if (IsUsable()) {
        Show();
    }
}

void Dropdown::Show() {
    if (IsShown() || !m_listTemplate || m_options.empty()) {
        return;
    }
    const Ref<Canvas> canvas = Owner().FindInParents<Canvas>();
    // The topmost canvas holds the list, so that it lays out in the same units as the dropdown.
    Ref<SceneObject> root = canvas ? &canvas->Owner() : &Owner();
    // The walk does not stop at the first canvas, so the last one found, the topmost, remains.
    for (Ref<SceneObject> at = root; at; at = at->Parent()) {
        if (at->Find<Canvas>()) {
            root = at;
        }
    }
    // A full-screen catcher below the list: a press beside the list closes it.
    m_blocker = SceneObject::Create("DropdownBlocker", root);
    const Ref<Canvas> blockerCanvas = m_blocker->Add<Canvas>();
    blockerCanvas->SetOverrideSorting(true);
    // One below the list, so the rows stay in front of the blocker. On a canvas of order 5, the
    // blocker gets 30004 and the list 30005.
    blockerCanvas->SetSortOrder((canvas ? canvas->SortOrder() : 0) + k_listSortOffset - 1);
    const Ref<RectTransform> cover = m_blocker->Add<RectTransform>();
    // Anchored to all corners with no extra size, it fills its parent.
    cover->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    cover->SetSizeDelta(Vec2(0.0f));
    // Besides the shade, the image gives the blocker a graphic; EventSystem::Raycast returns only
    // objects that have one.
    const Ref<Image> shade = m_blocker->Add<Image>();
    shade->SetColour({0.0f, 0.0f, 0.0f, 0.25f});
    shade->SetCornerRadius(0.0f);
    const Ref<Button> closer = m_blocker->Add<Button>();
    closer->SetShowsFocusRing(false);
    // Without navigation, the blocker is also passed over when EventSystem::DefaultControl
    // searches for a control.
    closer->SetNavigation({.mode = Navigation::Mode::None});
    const Ref<Dropdown> self = this;
    closer->Clicked().Add([self] {
        if (self) {
            self->Hide();
        }
    });

    m_list = m_listTemplate->Instantiate(root);
    m_list->SetName("DropdownList");
    const Ref<Canvas> listCanvas = m_list->Find<Canvas>() ? m_list->Find<Canvas>() : m_list->Add<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortOrder((canvas ? canvas->SortOrder() : 0) + k_listSortOffset);
    const Ref<SceneObject> item = m_list->FindChild("Viewport/Content/Item");
    if (!item) {
        throw std::runtime_error(
            fmt::format("{}: the dropdown's list has no Viewport/Content/Item", Owner().FullName()));
    }
    // The item serves only as a pattern. Its copies are switched on one by one below, while it
    // stays hidden among them.
    item->SetActive(false);
    const Ref<SceneObject> content = item->Parent();
    Ref<SceneObject> chosen;
    std::vector<Ref<Selectable>> rows;
    for (std::size_t index = 0; index < m_options.size(); ++index) {
        const Ref<SceneObject> copy = item->Instantiate(content);
        copy->SetName(fmt::format("Item {}", index));
        copy->SetActive(true);
        if (const Ref<Text> label = copy->FindInChildren<Text>()) {
            label->SetText(m_options[index]);
        }
        if (const Ref<Button> button = copy->Find<Button>()) {
            // The index is captured by value, so each row keeps its own. Selecting the dropdown
            // comes last, after the list is gone, so that the keys and the pad go on from here.
            button->Clicked().Add([self, index] {
                if (self) {
                    self->SetValue(static_cast<int>(index));
                    self->Hide();
                    self->Select();
                }
            });
        }
        if (static_cast<int>(index) == m_value) {
            chosen = copy;
        }
        if (const Ref<Selectable> row = copy->Find<Selectable>()) {
            rows.push_back(row);
        }
    }
    // The open list keeps the selection to itself: up and down walk it, nothing leads out.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With three rows, the first leads down to the second, the second both ways, and the third
        // only up; an empty link is the end of the list.
        rows[i]->SetNavigation({.mode = Navigation::Mode::Explicit,
                                .selectOnUp = i > 0 ? rows[i - 1] : Ref<Selectable>(),
                                .selectOnDown = i + 1 < rows.size() ? rows[i + 1] : Ref<Selectable>()});
    }
    // The list needs its final place and height before KeepSelectionInView compares the rectangles
    // of the view and the row.
    PlaceList();
    if (const Ref<Selectable> selectable = chosen ? chosen->Find<Selectable>() : Ref<Selectable>()) {
        selectable->Select();
    }
    KeepSelectionInView();
}

void Dropdown::PlaceList() {
    const Ref<RectTransform> own = Owner().Find<RectTransform>();
    const Ref<RectTransform> list = m_list->Find<RectTransform>();
    if (!own || !list) {
        return;
    }
    const Rect at = own->CanvasRect();
    const Ref<Canvas> canvas = Owner().FindInParents<Canvas>();
    // Divided by the scale, because the rectangles here are in canvas units while the display size
    // is in pixels.
    const float screenHeight = Display::Size().y / (canvas ? canvas->ScaleFactor() : 1.0f);
    // No taller than the larger gap. On a screen 1080 high, a dropdown at y 300 and 60 high has
    // 300 below and 720 above; a list of 480 keeps its height, does not fit below, and opens above
    // with its lower edge at 368.
    const float height = std::min(m_listHeight, std::max(at.y, screenHeight - at.y - at.height));
    // Below the dropdown where it fits, else above it.
    const bool below = at.y >= height || at.y >= screenHeight - at.y - at.height;
    list->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    // The pivot is the edge next to the dropdown, so the list grows away from it.
    list->SetPivot({0.0f, below ? 1.0f : 0.0f});
    list->SetAnchoredPosition({at.x, below ? at.y - 8.0f : at.y + at.height + 8.0f});
    list->SetSizeDelta({at.width, height});
}

void Dropdown::KeepSelectionInView() {
    if (!m_list) {
        return;
    }
    const Ref<EventSystem> events = EventSystem::Current();
    const Ref<SceneObject> selected = events ? events->Selected() : Ref<SceneObject>();
    const Ref<ScrollRect> scroll = m_list->FindInChildren<ScrollRect>();
    // A selection outside the rows, or none, leaves the scrolling alone.
    if (!selected || !scroll || !scroll->Content() || !selected->IsInside(scroll->Content()->Owner())) {
        return;
    }
    const Ref<RectTransform> view =
        m_list->FindChild("Viewport") ? m_list->FindChild("Viewport")->Find<RectTransform>() : Ref<RectTransform>();
    const Ref<RectTransform> item = selected->Find<RectTransform>();
    if (!view || !item) {
        return;
    }
    const Rect shown = view->CanvasRect();
    const Rect wanted = item->CanvasRect();
    // Y grows upwards. For a view from 100 to 400, a row starting at 60 moves the content up by
    // 40, and a row ending at 420 moves it down by 20.
    float shift = 0.0f;
    if (wanted.y < shown.y) {
        shift = shown.y - wanted.y;
    } else if (wanted.y + wanted.height > shown.y + shown.height) {
        shift = shown.y + shown.height - wanted.y - wanted.height;
    }
    if (shift != 0.0f) {
        // Movement still under way would carry the row off again.
        scroll->StopMovement();
        scroll->Content()->SetAnchoredPosition(scroll->Content()->AnchoredPosition() + Vec2(0.0f, shift));
    }
}

void Dropdown::OnUpdate() {
    Selectable::OnUpdate();
    if (!m_list) {
        return;
    }
    if (k_input.WasBackPressed()) {
        Hide();
        Select();
        return;
    }
    KeepSelectionInView();
}

// May be called with nothing open, since each reference is tested and then cleared; IsShown reads
// the list's. Deactivating comes first because painting and hit tests skip inactive objects.
void Dropdown::Hide() {
    if (m_list) {
        m_list->SetActive(false);
        m_list->Destroy();
        m_list = {};
    }
    if (m_blocker) {
        m_blocker->SetActive(false);
        m_blocker->Destroy();
        m_blocker = {};
    }
}

} // namespace Axle::UI
