/*
 * Supplies the script commands for waiting, watching objects, feeding input and quitting. Each
 * function checks its arguments, throws ScriptError if they do not fit, and then either acts at
 * once and returns nullptr or returns a function that is asked again until it answers true. Input
 * goes through FeedInput, so it takes the same queue as real devices. The array at the end enters
 * the commands in the table that ParseScript searches.
 */
#include "Engine/Base/Names.h"
#include "Engine/Host/Script.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Time.h"

#include <fmt/format.h>

#include <charconv>

// The commands that the engine alone can carry out.
namespace Axle::Host {
namespace {

/// How long wait-for looks for its object, in seconds of the fixed clock.
constexpr double k_waitForLimit = 60.0;

// Both bounds are inclusive and count the words after the command's name, so "key A down" has two.
void ExpectWords(const ScriptLine& line, std::size_t least, std::size_t most, std::string_view usage) {
    if (line.words.size() < least || line.words.size() > most) {
        throw ScriptError(fmt::format("expected \"{}\"", usage));
    }
}

// Count and None can be parsed as enumerators but stand for no control, so they are refused like
// unknown names.
template <Enumeration E>
E ParseName(std::string_view name, std::string_view kind) {
    const std::optional<E> parsed = ParseEnum<E>(name);
    if (!parsed || name == "Count" || name == "None") {
        throw ScriptError(fmt::format("unknown {} \"{}\"", kind, name));
    }
    return *parsed;
}

ScriptWait WaitSeconds(const ScriptLine& line) {
    ExpectWords(line, 1, 1, "wait SECONDS");
    const std::string& text = line.words[0];
    double seconds = -1.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole word must be a number, so "1.5s" fails because parsing stops at the s. Writing the
    // range test as a negated comparison also refuses NaN, which compares false with everything.
    if (error != std::errc() || end != text.data() + text.size() || !(seconds >= 0.0)) {
        throw ScriptError(fmt::format("expected a number of seconds, not \"{}\"", text));
    }
    // The end is fixed when the step starts: at 10.0 s, "wait 1.5" is over in the first check at
    // or after 11.5 s.
    const double until = Time::RealNow() + seconds;
    return [until] { return Time::RealNow() >= until; };
}

ScriptWait WaitFor(const ScriptLine& line) {
    if (line.rest.empty()) {
        throw ScriptError("expected \"wait-for NAME\"");
    }
    const double giveUp = Time::RealNow() + k_waitForLimit;
    // Takes the name from rest, not words, so that object names may contain blanks. Looking comes
    // before the time check, so an object that turns up right at the limit still counts.
    return [name = line.rest, giveUp] {
        if (SceneObject::FindActive(name)) {
            return true;
        }
        if (Time::RealNow() >= giveUp) {
            throw ScriptError(fmt::format("no active object \"{}\" after {} s", name, k_waitForLimit));
        }
        return false;
    };
}

// Also met at once if the object was not active to begin with. A script that wants to see it come
// and go needs a wait-for first.
ScriptWait WaitGone(const ScriptLine& line) {
    if (line.rest.empty()) {
        throw ScriptError("expected \"wait-gone NAME\"");
    }
    const double giveUp = Time::RealNow() + k_waitForLimit;
    return [name = line.rest, giveUp] {
        if (!SceneObject::FindActive(name)) {
            return true;
        }
        if (Time::RealNow() >= giveUp) {
            throw ScriptError(fmt::format("the object \"{}\" is still active after {} s", name, k_waitForLimit));
        }
        return false;
    };
}

/// "never NAME": from here to the end of the run, the run fails in the frame in which an object NAME is active.
ScriptWait Never(const ScriptLine& line) {
    if (line.rest.empty()) {
        throw ScriptError("expected \"never NAME\"");
    }
    const auto check = [name = line.rest] {
        if (SceneObject::FindActive(name)) {
            throw ScriptError(fmt::format("the object \"{}\" became active", name));
        }
    };
    // Checked right away as well, so an object that is already active fails this step rather than
    // a later frame.
    check();
    WatchEveryFrame(check);
    return nullptr;
}

/// Down, up, or both: a tap, which the input spreads over two frames.
template <class Change, class Control>
void Press(Control control, std::string_view how) {
    // An empty word passes both tests and queues the press ahead of the release. With "down" alone
    // the control stays held until a later release.
    if (how != "up") {
        FeedInput(Change{control, true});
    }
    if (how != "down") {
        FeedInput(Change{control, false});
    }
}

// Empty means a tap. The view points into the line's words, so it must not outlive them.
std::string_view HowOf(const ScriptLine& line) {
    const std::string_view how = line.words.size() > 1 ? std::string_view(line.words[1]) : "";
    if (!how.empty() && how != "down" && how != "up") {
        throw ScriptError(fmt::format("expected down or up, not \"{}\"", how));
    }
    return how;
}

ScriptWait PressKey(const ScriptLine& line) {
    ExpectWords(line, 1, 2, "key NAME [down|up]");
    // Both arguments are worked out before Press runs, so a bad name or a bad second word feeds
    // nothing.
    Press<InputEvents::KeyChange>(ParseName<Key>(line.words[0], "key"), HowOf(line));
    return nullptr;
}

ScriptWait PressPad(const ScriptLine& line) {
    ExpectWords(line, 1, 2, "pad BUTTON [down|up]");
    Press<InputEvents::PadChange>(ParseName<PadButton>(line.words[0], "pad button"), HowOf(line));
    return nullptr;
}

/// "wheel NOTCHES": turns the mouse wheel where the pointer stands, negative notches towards the player (down).
ScriptWait TurnWheel(const ScriptLine& line) {
    ExpectWords(line, 1, 1, "wheel NOTCHES");
    const std::string& text = line.words[0];
    float notches = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), notches);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw ScriptError(fmt::format("expected a number of notches, not \"{}\"", text));
    }
    // Only the vertical axis is set: "wheel -2" feeds (0, -2).
    FeedInput(InputEvents::Wheel{Vec2(0.0f, notches)});
    return nullptr;
}

ScriptWait Type(const ScriptLine& line) {
    // Sends the rest as one piece of text, inner blanks included. No key is pressed, so listeners
    // for keys notice nothing.
    FeedInput(InputEvents::TextTyped{line.rest});
    return nullptr;
}

ScriptWait Quit(const ScriptLine& line) {
    ExpectWords(line, 0, 0, "quit");
    Application::Quit();
    return nullptr;
}

// Constructing these entries during start-up is what registers the commands, before any script is
// parsed.
const ScriptCommandRegistration k_commands[] = {
    ScriptCommandRegistration({"wait", "wait SECONDS", &WaitSeconds}),
    ScriptCommandRegistration({"wait-for", "wait-for NAME", &WaitFor}),
    ScriptCommandRegistration({"wait-gone", "wait-gone NAME", &WaitGone}),
    ScriptCommandRegistration({"never", "never NAME", &Never}),
    ScriptCommandRegistration({"key", "key NAME [down|up]", &PressKey}),
    ScriptCommandRegistration({"pad", "pad BUTTON [down|up]", &PressPad}),
    ScriptCommandRegistration({"wheel", "wheel NOTCHES", &TurnWheel}),
    ScriptCommandRegistration({"type", "type TEXT", &Type}),
    ScriptCommandRegistration({"quit", "quit", &Quit}),
};

} // namespace
} // namespace Axle::Host
