#include "Engine/Gui/Gui.h"

#include "Engine/Base/Console.h"
#include "Engine/Gui/Private/GuiSystem.h"
#include "Engine/Scene/World.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

namespace Axle::Gui {
namespace {

const ImVec4 k_failureColour{1.0f, 0.45f, 0.35f, 1.0f};

/// Puts the GUI's stacks back to how the window at `depth` left them at its start, closing whatever the failed
/// code had opened inside it.
void RecoverTo(int depth) {
    ImGuiContext& context = *GImGui;
    while (context.CurrentWindowStack.Size > depth) {
        ImGui::ErrorCheckEndWindowRecover(nullptr);
        if (context.CurrentWindowStack.Size == depth) {
            break;
        }
        if (context.CurrentWindow->Flags & ImGuiWindowFlags_ChildWindow) {
            ImGui::EndChild();
        } else {
            ImGui::End();
        }
    }
    ImGui::ErrorCheckEndWindowRecover(nullptr);
}

/// Runs the drawing, answering what it threw, if anything.
std::optional<std::string> Guarded(std::string_view title, const std::function<void()>& draw) {
    const int depth = GImGui->CurrentWindowStack.Size;
    try {
        draw();
        return std::nullopt;
    } catch (const std::exception& failure) {
        RecoverTo(depth);
        World::Use<GuiSystem>().ReportFailure(title, failure.what());
        return std::string(failure.what());
    }
}

std::string Label(std::string_view text) {
    return std::string(text);
}

} // namespace

bool IsFrameOpen() {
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
            ImGui::TextColored(k_failureColour, "%s", fmt::format("This window failed: {}", *failure).c_str());
        }
    }
    ImGui::End();
    return shown;
}

bool Section(std::string_view title, const std::function<void()>& draw) {
    if (!IsFrameOpen() || !ImGui::CollapsingHeader(Label(title).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        return false;
    }
    ImGui::PushID(Label(title).c_str());
    const auto failure = Guarded(title, draw);
    if (failure) {
        ImGui::TextColored(k_failureColour, "%s", fmt::format("This section failed: {}", *failure).c_str());
    } else {
        ImGui::PopID();
    }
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
    return IsFrameOpen() && ImGui::Button(Label(label).c_str());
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
    return IsFrameOpen() && ImGui::GetIO().WantTextInput;
}

int FailureCount() {
    return World::Exists() ? World::Use<GuiSystem>().FailureCount() : 0;
}

} // namespace Axle::Gui
