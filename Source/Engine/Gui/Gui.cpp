/*
 * Wraps the immediate-mode library so that tool code can draw without first asking whether a frame
 * is open: with no open frame the drawing calls do nothing, and those with a result return false.
 * Window and Section hand their callback to RunGuarded, which notes the depth of the library's
 * stacks, runs the callback and unwinds to that depth if it throws. The frame's state, the failure
 * count and the record of drawn buttons live in the World's GuiSystem, so nothing is kept here
 * between calls.
 */
#include "Engine/Gui/Gui.h"

#include "Engine/Base/Console.h"
#include "Engine/Gui/Private/GuiSystem.h"
#include "Engine/Scene/World.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace Axle::Gui {
namespace {

const ImVec4 k_failureColour{1.0f, 0.45f, 0.35f, 1.0f};

/// The depth of each of the GUI's stacks at the start of a guarded drawing.
struct StackDepths {
    int windows = 0;
    int groups = 0;
    int ids = 0;
    int colours = 0;
    int styleVars = 0;
    int itemWidths = 0;
    int wrapPositions = 0;
    int treeDepth = 0;
};

StackDepths CurrentDepths() {
    // Needs a current window, because the ID, item width, wrap and tree depths belong to the
    // window and not to the context.
    const ImGuiContext& context = *GImGui;
    const ImGuiWindow& window = *context.CurrentWindow;
    return {context.CurrentWindowStack.Size, context.GroupStack.Size,    window.IDStack.Size,
            context.ColorStack.Size,         context.StyleVarStack.Size, window.DC.ItemWidthStack.Size,
            window.DC.TextWrapPosStack.Size, window.DC.TreeDepth};
}

/// Puts the GUI's stacks back to `depths`, closing whatever the failed code had opened since.
void RecoverTo(const StackDepths& depths) {
    ImGuiContext& context = *GImGui;
    // Windows go first: the per-window depths were measured in the window that was current then,
    // and they can be compared again only once it is current. Each abandoned window has its own
    // stacks emptied before it is closed, and a child window must be closed with EndChild instead
    // of End.
    while (context.CurrentWindowStack.Size > depths.windows) {
        ImGui::ErrorCheckEndWindowRecover(nullptr);
        if (context.CurrentWindow->Flags & ImGuiWindowFlags_ChildWindow) {
            ImGui::EndChild();
        } else {
            ImGui::End();
        }
    }
    const ImGuiWindow& window = *context.CurrentWindow;
    // Trees are closed before the ID stack is trimmed, because TreePop also pops the ID that its
    // node pushed. The other way round, it would take one ID too many.
    while (window.DC.TreeDepth > depths.treeDepth) {
        ImGui::TreePop();
    }
    while (context.GroupStack.Size > depths.groups) {
        ImGui::EndGroup();
    }
    while (window.IDStack.Size > depths.ids) {
        ImGui::PopID();
    }
    while (context.ColorStack.Size > depths.colours) {
        ImGui::PopStyleColor();
    }
    while (context.StyleVarStack.Size > depths.styleVars) {
        ImGui::PopStyleVar();
    }
    while (window.DC.ItemWidthStack.Size > depths.itemWidths) {
        ImGui::PopItemWidth();
    }
    while (window.DC.TextWrapPosStack.Size > depths.wrapPositions) {
        ImGui::PopTextWrapPos();
    }
}

std::optional<std::string> Guarded(std::string_view title, const std::function<void()>& draw) {
    return RunGuarded(title, draw, true);
}

// The library wants null-terminated text, which a string_view does not promise. The temporary
// string lives until the end of the calling expression, long enough for an immediate-mode call.
std::string Label(std::string_view text) {
    return std::string(text);
}

} // namespace

// Must run inside an open frame, since it reads the stacks at once. What the caller pushed before
// the call lies below the noted depths and survives a failure, so the caller still pops it as
// usual. Only exceptions derived from std::exception are caught. The result is the failure's
// message, or nullopt when `draw` finished; without `report`, nothing is counted or logged.
std::optional<std::string> RunGuarded(std::string_view title, const std::function<void()>& draw, bool report) {
    const StackDepths depths = CurrentDepths();
    try {
        draw();
        return std::nullopt;
    } catch (const std::exception& failure) {
        RecoverTo(depths);
        if (report) {
            World::Use<GuiSystem>().ReportFailure(title, failure.what());
        }
        return std::string(failure.what());
    }
}

bool IsFrameOpen() {
    // Exists is asked first, so that the system is not requested without a World.
    return World::Exists() && World::Use<GuiSystem>().IsFrameOpen();
}

bool Window(std::string_view title, const std::function<void()>& draw, bool* open) {
    if (!IsFrameOpen()) {
        return false;
    }
    World::Use<GuiSystem>().MarkUsed();
    const bool shown = ImGui::Begin(Label(title).c_str(), open);
    if (shown) {
        if (const auto failure = Guarded(title, draw)) {
            // The window is current again after the recovery, so the message lands beneath
            // whatever `draw` had managed to add. Passing it through "%s" keeps a percent sign in
            // it from being read as a format.
            ImGui::TextColored(k_failureColour, "%s", fmt::format("This window failed: {}", *failure).c_str());
        }
    }
    // End pairs with Begin even when Begin returned false for a collapsed window.
    ImGui::End();
    return shown;
}

bool Section(std::string_view title, const std::function<void()>& draw) {
    if (!IsFrameOpen() || !ImGui::CollapsingHeader(Label(title).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        return false;
    }
    // The title becomes part of the IDs inside, so equal labels in two sections of one window stay
    // separate widgets.
    ImGui::PushID(Label(title).c_str());
    if (const auto failure = Guarded(title, draw)) {
        ImGui::TextColored(k_failureColour, "%s", fmt::format("This section failed: {}", *failure).c_str());
    }
    ImGui::PopID();
    return true;
}

void Text(std::string_view text) {
    if (IsFrameOpen()) {
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
    }
}

void TextColoured(std::string_view text, float r, float g, float b) {
    if (IsFrameOpen()) {
        ImGui::TextColored({r, g, b, 1.0f}, "%s", Label(text).c_str());
    }
}

bool Button(std::string_view label) {
    return Button(label, 0.0f);
}

bool Button(std::string_view label, float height) {
    if (!IsFrameOpen()) {
        return false;
    }
    // Zero lets the library choose the size from the label. A negative size would mean a distance
    // from the far edge of the layout, hence the lower bound.
    const bool pressed = ImGui::Button(Label(label).c_str(), {0.0f, std::max(height, 0.0f)});
    // These read the rectangle of the last item, so nothing may be drawn between the button and
    // them.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    World::Use<GuiSystem>().RecordButton(label, {min.x, min.y, max.x - min.x, max.y - min.y});
    return pressed;
}

bool Checkbox(std::string_view label, bool& value) {
    return IsFrameOpen() && ImGui::Checkbox(Label(label).c_str(), &value);
}

bool Slider(std::string_view label, float& value, float min, float max) {
    return IsFrameOpen() && ImGui::SliderFloat(Label(label).c_str(), &value, min, max);
}

bool SliderInt(std::string_view label, int& value, int min, int max) {
    return IsFrameOpen() && ImGui::SliderInt(Label(label).c_str(), &value, min, max);
}

bool InputText(std::string_view label, std::string& text) {
    if (!IsFrameOpen()) {
        return false;
    }
    // A fixed buffer keeps this free of the library's string helpers; developer fields are short.
    constexpr std::size_t k_longest = 256;
    std::array<char, k_longest> buffer{};
    // At most 255 bytes are copied into the zero-filled buffer, which leaves the last byte as the
    // terminator.
    text.copy(buffer.data(), std::min(text.size(), k_longest - 1));
    if (ImGui::InputText(Label(label).c_str(), buffer.data(), buffer.size())) {
        text = buffer.data();
        return true;
    }
    return false;
}

void SameLine() {
    if (IsFrameOpen()) {
        ImGui::SameLine();
    }
}

void Separator() {
    if (IsFrameOpen()) {
        ImGui::Separator();
    }
}

bool WantsPointer() {
    return IsFrameOpen() && ImGui::GetIO().WantCaptureMouse;
}

bool WantsKeys() {
    // True while a text field is being edited; a window that merely has the focus leaves the keys
    // to the game.
    return IsFrameOpen() && ImGui::GetIO().WantTextInput;
}

int FailureCount() {
    return World::Exists() ? World::Use<GuiSystem>().FailureCount() : 0;
}

} // namespace Axle::Gui
