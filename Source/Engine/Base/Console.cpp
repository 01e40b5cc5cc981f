/*
 * Writes log lines to stderr and passes them on to listeners. Lines come in through Write, which
 * applies the switches, prints from whichever thread called, and tells listeners only on the main
 * thread. Simple markup in a line becomes terminal escapes when stderr is a terminal and is
 * removed otherwise. Listeners get the text with its markup and without the level prefix.
 */
#include "Engine/Base/Console.h"

#include "Engine/Base/Colour.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/WorldLocal.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace Axle::Console {
namespace {

// The game switches the console off and a new World switches it back on; forcing and silence are the program's.
WorldLocal<std::atomic<bool>> g_enabled{true};
// Atomic because Write reads both switches from whichever thread logs.
std::atomic<bool> g_forced{false};
std::atomic<bool> g_silent{false};

std::mutex& OutputLock() {
    static std::mutex lock;
    return lock;
}

// Until SetMainThread is called, the first thread to get here counts as the main one, and that may
// simply be the first to log.
std::atomic<std::thread::id>& MainThread() {
    static std::atomic<std::thread::id> id = std::this_thread::get_id();
    return id;
}

// Set while the main thread tells listeners of a line, so that a listener which logs does not recurse. Only the
// main thread touches it.
bool g_dispatching = false;

// Asked once and remembered, so redirecting stderr later does not change the format.
bool TerminalWanted() {
    static const bool terminal = isatty(STDERR_FILENO) == 1;
    return terminal;
}

struct Tag {
    std::string_view text; // the whole tag, brackets included
    std::string_view name; // "color", "/color", "b", "/b", "i", "/i"
    std::string_view argument;
};

// The markup tag that starts at text[at], if there is one.
std::optional<Tag> TagAt(std::string_view text, std::size_t at) {
    if (text[at] != '<') {
        return std::nullopt;
    }
    // Takes the nearest '>', whatever lies between. In "x < y <b>" the first '<' yields " y <b",
    // which is no tag, so that character stays text and the real tag is found when the scan
    // reaches it.
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view whole = text.substr(at, close - at + 1);
    const std::string_view inner = whole.substr(1, whole.size() - 2);
    for (const std::string_view plain : {"b", "/b", "i", "/i", "/color"}) {
        if (inner == plain) {
            return Tag{whole, inner, {}};
        }
    }
    if (inner.starts_with("color=")) {
        std::string_view argument = inner.substr(6);
        // Quotes are optional, so color=red and color="red" give the same argument. The size check
        // keeps a lone quote mark from counting as both ends.
        if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') {
            argument = argument.substr(1, argument.size() - 2);
        }
        return Tag{whole, "color", argument};
    }
    return std::nullopt;
}

int Channel(float value) {
    return static_cast<int>(std::lround(Clamp01(value) * 255.0f));
}

std::string ColourCode(std::string_view name) {
    const std::optional<Colour> colour = Colour::Parse(name);
    // An unknown colour falls back to the terminal's default foreground, yet still counts as a
    // colour, so that its closing tag has something to end. Alpha is ignored.
    return colour ? fmt::format("\x1b[38;2;{};{};{}m", Channel(colour->r), Channel(colour->g), Channel(colour->b))
                  : std::string("\x1b[39m");
}

// Turns markup into terminal escapes, restoring the outer colour when a colour ends.
std::string ToTerminal(std::string_view text, std::string_view lineColour) {
    // A stack of the colours in force, with the line's own at the bottom. With blue nested in red,
    // the first closing tag returns to red and the second to the line's colour.
    std::vector<std::string> colours{std::string(lineColour)};
    std::string out = colours.back();
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<Tag> tag = TagAt(text, i);
        if (!tag) {
            out += text[i++];
            continue;
        }
        i += tag->text.size();
        if (tag->name == "color") {
            colours.push_back(ColourCode(tag->argument));
            out += colours.back();
        } else if (tag->name == "/color") {
            // The bottom entry stays, so a surplus closing tag just repeats the line's colour and
            // back() is never called on an empty stack.
            if (colours.size() > 1) {
                colours.pop_back();
            }
            out += colours.back();
        } else {
            // Bold and italic are not stacked: one closing tag ends them however often they were
            // opened.
            out += tag->name == "b"    ? "\x1b[1m"
                   : tag->name == "/b" ? "\x1b[22m"
                   : tag->name == "i"  ? "\x1b[3m"
                                       : "\x1b[23m";
        }
    }
    // Resets everything, so that a tag left open does not spill into later output.
    return out + "\x1b[0m";
}

constexpr std::string_view LevelPrefix(Level level) {
    switch (level) {
    case Level::Warning: return "Warning: ";
    case Level::Error: return "Error: ";
    case Level::Exception: return "Exception: ";
    default: return "";
    }
}

constexpr std::string_view LevelColour(Level level) {
    switch (level) {
    case Level::Warning: return "\x1b[33m";
    case Level::Error:
    case Level::Exception: return "\x1b[31m";
    default: return "\x1b[39m";
    }
}

void Print(Level level, std::string_view text) {
    std::string line(LevelPrefix(level));
    line += TerminalWanted() ? ToTerminal(text, LevelColour(level)) : StripMarkup(text);
    line += '\n';
    // The line is complete before the lock is taken, so threads wait only for the write itself and
    // their lines do not mix.
    const std::lock_guard lock(OutputLock());
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

void SetMainThread() {
    MainThread() = std::this_thread::get_id();
}

void Write(Level level, std::string_view text) {
    const bool isMainThread = std::this_thread::get_id() == MainThread();
    // Exceptions get through even when the console is off.
    if (level != Level::Exception && !IsEnabled()) {
        return;
    }
    // Silence stops only the printing; listeners are still told.
    if (!g_silent) {
        Print(level, text);
    }
    // Lines from other threads, and those a listener logs while being told of one, are printed but
    // not passed on.
    if (isMainThread && !g_dispatching) {
        g_dispatching = true;
        // If a listener throws, the flag must be cleared before the exception travels on, or no
        // later line would reach the listeners.
        try {
            LineWritten()(level, text);
        } catch (...) {
            g_dispatching = false;
            throw;
        }
        g_dispatching = false;
    }
}

void Log(std::string_view text) {
    Write(Level::Info, text);
}
void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Error(std::string_view text) {
    Write(Level::Error, text);
}
void Exception(const std::exception& exception) {
    // typeid on the reference gives the exception's actual type, not std::exception, because the
    // class is polymorphic.
    Write(Level::Exception, TypeName(typeid(exception)) + ": " + exception.what());
}

void SetEnabled(bool enabled) {
    *g_enabled = enabled;
}
bool IsEnabled() {
    // Forcing wins over the World's own switch, which keeps its value underneath.
    return g_forced || *g_enabled;
}
void ForceEnabled(bool forced) {
    g_forced = forced;
}
void SetSilent(bool silent) {
    g_silent = silent;
}

Event<Level, std::string_view>& LineWritten() {
    static Event<Level, std::string_view> event;
    return event;
}

// Finds tags with the same TagAt as the terminal output, so both drop exactly the same ones and
// keep unknown tags as text.
std::string StripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::optional<Tag> tag = TagAt(text, i)) {
            i += tag->text.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace Axle::Console
