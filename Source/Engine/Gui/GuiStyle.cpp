/*
 * Draws overlay parts that carry their own look and often their own place. ButtonAt and Area each
 * open a bare window at a given rectangle, while Button, Label, Group and ScrollView draw into
 * whichever window or area is current. Looks are pushed on the library's stacks around the drawing
 * and popped by count afterwards, so pushes and pops have to stay in step. Callbacks run through
 * RunGuarded, which unwinds a failed one to the state just after these pushes. Scale, text size
 * and held input are passed on to the GuiSystem.
 */
#include "Engine/Gui/GuiStyle.h"

#include "Engine/Gui/Gui.h"
#include "Engine/Gui/Private/GuiSystem.h"
#include "Engine/Scene/Application.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace Axle::Gui {
namespace {

ImVec4 ToGui(const Vec4& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

GuiSystem& System() {
    return World::Use<GuiSystem>();
}

/// The style's colours and sizes on the GUI's stacks for as long as it lives.
class StyleScope {
public:
    explicit StyleScope(const Style& style) {
        ImGui::PushStyleColor(ImGuiCol_Text, ToGui(style.text));
        ImGui::PushStyleColor(ImGuiCol_Button, ToGui(style.normal));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ToGui(style.hovered));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, ToGui(style.pressed));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, style.rounding);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {style.padding.x, style.padding.y});
    }
    ~StyleScope() {
        // The counts match the two style variables and four colours pushed by the constructor; a
        // new push there needs its pop here.
        ImGui::PopStyleVar(2);
        ImGui::PopStyleColor(4);
    }
    StyleScope(const StyleScope&) = delete;
    StyleScope& operator=(const StyleScope&) = delete;
};

// These windows stay where they are put: no title bar, no dragging, no remembered position, and no
// focus taken when they first appear.
constexpr ImGuiWindowFlags k_placedFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
/// GUI units that one notch of the wheel scrolls.
constexpr float k_wheelStep = 48.0f;

// Records the button under its visible label, so that ButtonCentre can find it by that text, while
// `id` is what the library tells buttons apart by.
bool PressedAndRecorded(std::string_view label, const std::string& id, ImVec2 size) {
    const bool pressed = ImGui::Button(id.c_str(), size);
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    System().RecordButton(label, {min.x, min.y, max.x - min.x, max.y - min.y});
    return pressed;
}

} // namespace

void SetScale(float scale) {
    if (World::Exists()) {
        System().SetScale(scale);
    }
}

void SetTextSize(float size) {
    if (World::Exists()) {
        System().SetTextSize(size);
    }
}

Vec2 ScreenSize() {
    // Without a World there is no overlay scale, so the Display's size is returned as it is. A
    // Display of 1920 by 1080 at scale 2 gives 960 by 540.
    const float scale = World::Exists() ? System().Scale() : 1.0f;
    return Vec2(static_cast<float>(Display::Width()), static_cast<float>(Display::Height())) / scale;
}

void HoldInput(bool hold) {
    if (World::Exists()) {
        System().HoldInput(hold);
    }
}

bool ButtonAt(std::string_view id, const Rect& rect, std::string_view label, const Style* style) {
    if (!IsFrameOpen()) {
        return false;
    }
    System().MarkUsed();
    ImGui::SetNextWindowPos({rect.x, rect.y});
    ImGui::SetNextWindowSize({rect.width, rect.height});
    // Without padding and border the button fills `rect` exactly. The minimum size is lowered
    // because the library's default would enlarge the window of a small button and let it cover
    // its neighbours.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1.0f, 1.0f});
    const std::string window = fmt::format("##{}", id);
    ImGui::Begin(window.c_str(), nullptr, k_placedFlags | ImGuiWindowFlags_NoBackground);
    bool pressed = false;
    // The library shows the part before "##" and hashes the whole, so buttons with the same label
    // but different ids stay distinct.
    const std::string button = fmt::format("{}##{}", label, id);
    if (style) {
        const StyleScope scope(*style);
        pressed = PressedAndRecorded(label, button, {rect.width, rect.height});
    } else {
        // The invisible button is not recorded, so ButtonCentre does not find it.
        pressed = ImGui::InvisibleButton(button.c_str(), {rect.width, rect.height});
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
    return pressed;
}

void Area(std::string_view id, const Rect& rect, const Style& style, const std::function<void()>& draw) {
    if (!IsFrameOpen()) {
        return;
    }
    System().MarkUsed();
    ImGui::SetNextWindowPos({rect.x, rect.y});
    ImGui::SetNextWindowSize({rect.width, rect.height});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ToGui(style.normal));
    ImGui::PushStyleColor(ImGuiCol_Text, ToGui(style.text));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {style.padding.x, style.padding.y});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, style.rounding);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1.0f, 1.0f});
    const std::string window = fmt::format("##{}", id);
    // Keeping the panel from coming to the front when it is clicked leaves the buttons placed over
    // it by ButtonAt visible and pressable.
    if (ImGui::Begin(window.c_str(), nullptr, k_placedFlags | ImGuiWindowFlags_NoBringToFrontOnFocus)) {
        RunGuarded(id, draw, true);
    }
    ImGui::End();
    // Popped after End, whether or not the contents were drawn; the counts match the four
    // variables and two colours above.
    ImGui::PopStyleVar(4);
    ImGui::PopStyleColor(2);
}

void Space(float height) {
    if (IsFrameOpen()) {
        ImGui::Dummy({0.0f, height});
    }
}

void ScrollView(std::string_view id, Vec2& scroll, const std::function<void()>& draw) {
    if (!IsFrameOpen()) {
        return;
    }
    // The caller's position rules; the wheel moves it here, since the library would move only its own copy.
    ImGui::SetNextWindowScroll({scroll.x, scroll.y});
    ImGui::PushStyleColor(ImGuiCol_ChildBg, {0.0f, 0.0f, 0.0f, 0.0f});
    const std::string child = fmt::format("##{}", id);
    if (ImGui::BeginChild(child.c_str(), {0.0f, 0.0f}, false, ImGuiWindowFlags_NoScrollWithMouse)) {
        // The library takes a new position only at the next frame's start, where the caller's would overwrite it:
        // the wheel's goes straight to the caller.
        std::optional<float> wheeled;
        const float wheel = ImGui::GetIO().MouseWheel;
        if (wheel != 0.0f && ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows)) {
            // One notch up from 100 gives 52, and one from 30 stops at 0. The far end is the
            // child's largest scroll offset.
            wheeled = std::clamp(ImGui::GetScrollY() - wheel * k_wheelStep, 0.0f, ImGui::GetScrollMaxY());
        }
        RunGuarded(id, draw, true);
        // Read before EndChild, while the child is still the current window. Without a wheel
        // movement the library's own position is taken, which is how dragging the bar reaches the
        // caller. When the child is not visible, `scroll` keeps its value.
        scroll = Vec2(ImGui::GetScrollX(), wheeled.value_or(ImGui::GetScrollY()));
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

bool Button(std::string_view label, const Style& style, bool stretch) {
    if (!IsFrameOpen()) {
        return false;
    }
    const StyleScope scope(style);
    // A width of zero makes the button as wide as its label and padding.
    const float width = stretch ? ImGui::GetContentRegionAvail().x : 0.0f;
    return PressedAndRecorded(label, std::string(label), {width, 0.0f});
}

void Label(std::string_view text, const Style& style) {
    if (!IsFrameOpen()) {
        return;
    }
    const StyleScope scope(style);
    // Zero wraps at the right edge of the current window's contents.
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
}

void Group(std::string_view id, const Style& style, const std::function<void()>& draw,
           const std::function<void(std::string_view)>& failed) {
    if (!IsFrameOpen()) {
        return;
    }
    // The frame is drawn behind the contents once their height is known: contents on layer 1, frame on layer 0.
    ImDrawList& list = *ImGui::GetWindowDrawList();
    // The library does not nest channel splits, so `draw` cannot hold another Group in the same
    // window.
    list.ChannelsSplit(2);
    list.ChannelsSetCurrent(1);
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::PushID(std::string(id).c_str());
    ImGui::SetCursorScreenPos({start.x + style.padding.x, start.y + style.padding.y});
    ImGui::BeginGroup();
    // Both limits leave the padding free on either side: a layout 300 wide with padding 8 gives
    // items 284. The wrap position is counted from the window's left edge, not the screen's, hence
    // GetCursorPosX rather than `start`.
    ImGui::PushItemWidth(width - 2.0f * style.padding.x);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width - 2.0f * style.padding.x);
    // The recovery leaves this group open with its widths in place, so `failed` can draw inside
    // it. `failed` itself runs outside the guard and must not throw.
    if (const auto failure = RunGuarded(id, draw, false)) {
        failed(*failure);
    }
    ImGui::PopTextWrapPos();
    ImGui::PopItemWidth();
    ImGui::EndGroup();
    ImGui::PopID();
    // After EndGroup the last item is the whole group, so this is the lower edge of the contents,
    // and the padding is added below it.
    const float bottom = ImGui::GetItemRectMax().y + style.padding.y;
    list.ChannelsSetCurrent(0);
    list.AddRectFilled(start, {start.x + width, bottom}, ImGui::GetColorU32(ToGui(style.normal)), style.rounding);
    list.ChannelsMerge();
    // The cursor moves below the frame, and the empty item makes the layout count the full width
    // and the bottom padding.
    ImGui::SetCursorScreenPos({start.x, bottom});
    ImGui::Dummy({width, 0.0f});
}

} // namespace Axle::Gui
