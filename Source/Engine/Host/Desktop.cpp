/*
 * Lets the game open links, use the clipboard and show or hide the cursor, with one flag deciding
 * whether that reaches the real desktop. The host sets the flag through Detail; while it is off,
 * clipboard text stays in the program's own string and cursor changes are dropped. A link has to
 * pass the address check first, then goes to the opener if the flag is on, and raises LinkOpened
 * either way.
 */
#include "Engine/Host/Desktop.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Host/Private/DesktopState.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <thread>

extern char** environ;

namespace Axle::Desktop {
namespace {

constexpr std::string_view k_allowedSchemes[] = {"http://", "https://", "market://"};
constexpr std::size_t k_longestLink = 4096;
constexpr const char* k_opener = "xdg-open";

WorldLocal<Event<std::string_view>> g_linkOpened;
WorldLocal<std::string> g_clipboard;
std::atomic<bool> g_onDesktop = false;

// Folds only the text to lower case, so the prefix has to be written in lower case already.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix,
                              [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

/// Letters, digits and the marks of an address, without those that mean something to a shell: the opener is a
/// script that hands the address on.
bool IsSafeAddressCharacter(char c) {
    constexpr std::string_view k_marks = "-._~:/?#[]@!&()*+,=%";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           k_marks.find(c) != std::string_view::npos;
}

bool IsOpenable(std::string_view address) {
    const auto scheme = std::ranges::find_if(
        k_allowedSchemes, [&](std::string_view allowed) { return StartsWithIgnoringCase(address, allowed); });
    return scheme != std::end(k_allowedSchemes) && address.size() > scheme->size() && address.size() <= k_longestLink &&
           std::ranges::all_of(address, IsSafeAddressCharacter);
}

void HandToOpener(const std::string& address) {
    // The argument list has to end in a null pointer, and its type takes no const pointers, hence
    // the casts.
    std::array<char*, 3> arguments{const_cast<char*>(k_opener), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, k_opener, nullptr, nullptr, arguments.data(), environ) != 0) {
        Console::Warning("Could not start xdg-open to open a link");
        return;
    }
    // The opener ends soon; reaping it off the main thread keeps it from lingering as a zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

} // namespace

namespace Detail {
void SetOnDesktop(bool onDesktop) {
    g_onDesktop = onDesktop;
}
bool IsOnDesktop() {
    return g_onDesktop;
}
} // namespace Detail

bool OpenLink(std::string_view address) {
    if (!IsOpenable(address)) {
        Console::Warning("Refused to open a link that is not a plain http, https or market address");
        return false;
    }
    // The opener needs a null-terminated string, which a string_view does not promise.
    const std::string link(address);
    if (Detail::IsOnDesktop()) {
        HandToOpener(link);
    }
    (*g_linkOpened)(link);
    return true;
}

Event<std::string_view>& LinkOpened() {
    return *g_linkOpened;
}

std::string ClipboardText() {
    if (Detail::IsOnDesktop() && SDL_HasClipboardText()) {
        // SDL hands over ownership of this text, so it is copied and then released with SDL_free.
        char* text = SDL_GetClipboardText();
        std::string copied = text ? text : "";
        SDL_free(text);
        return copied;
    }
    return *g_clipboard;
}

void SetClipboardText(std::string_view text) {
    *g_clipboard = std::string(text);
    if (Detail::IsOnDesktop()) {
        SDL_SetClipboardText(g_clipboard->c_str());
    }
}

void SetCursorVisible(bool visible) {
    if (Detail::IsOnDesktop()) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

} // namespace Axle::Desktop
