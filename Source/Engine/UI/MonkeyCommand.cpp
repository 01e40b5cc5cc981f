// "monkey SECONDS [SEED]" for the developer tool's scripts: random clicks, keys, pad buttons and pauses for a stretch
// of game time, to shake out crashes, caught exceptions and screens that cannot be left. The script fails, as for any
// command, on an exception the loop catches; the monkey itself fails when one screen and popup outlast its input, and
// when its input selects or presses a control outside the popup on top (the game names it in the dump's
// "popupObject"): what lies beneath a popup is out of the player's reach.
#include "Engine/Host/Script.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/ScriptDump.h"

#include <fmt/format.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>

namespace Axle::UI {
namespace {

/// Seconds of game time on one screen and popup, despite the input, that count as a screen that cannot be left.
constexpr double k_stuckSeconds = 300.0;
/// How often, in seconds of game time, the screen is looked at and the memory reported.
constexpr double k_lookEvery = 1.0;
constexpr double k_reportEvery = 60.0;
/// The monkey runs faster than real time: it draws one frame in so many, enough to exercise the renderer.
constexpr std::int64_t k_drawOneIn = 8;
/// The chance, each frame, that the monkey does something.
constexpr float k_actChance = 0.2f;

constexpr std::array k_keys{Key::Left,  Key::Right, Key::Up,        Key::Down,   Key::Enter,  Key::Escape,
                            Key::Space, Key::Tab,   Key::Backspace, Key::Digit1, Key::Digit7, Key::W,
                            Key::A,     Key::S,     Key::D,         Key::Period, Key::Minus};
/// The pedals, held for a while so that races get somewhere.
constexpr std::array k_heldKeys{Key::Right, Key::Right, Key::Left};

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The path of the popup on top, or empty.
std::string TopPopupPath() {
    const Value popup = DumpField("popupObject");
    return popup.IsText() ? popup.AsText() : std::string();
}

/// Whether the control lies beneath the popup: in the same tree, outside it. The services' sheets (an advert, the
/// store) are trees of their own and draw above the popups.
bool IsBeneath(const std::string& control, const std::string& popup) {
    if (popup.empty() || control == popup || control.starts_with(popup + "/")) {
        return false;
    }
    const auto rootOf = [](const std::string& path) { return path.substr(0, path.find('/')); };
    return rootOf(control) == rootOf(popup);
}

std::string ScreenOf(const ValueMap& fields) {
    const auto name = [&](std::string_view key) {
        const Value* value = fields.Find(key);
        return value && value->IsText() ? value->AsText() : std::string("-");
    };
    return name("screen") + " / " + name("popup");
}

class Monkey {
public:
    Monkey(double seconds, std::uint64_t seed)
        : m_random(seed),
          m_seed(seed),
          m_start(Time::RealNow()),
          m_until(m_start + seconds),
          m_now(m_start),
          m_startMegabytes(ResidentMegabytes()) {
        m_screen = ScreenOf(DumpFields());
        m_screenSince = m_start;
        m_nextLook = m_start + k_lookEvery;
        m_nextReport = m_start + k_reportEvery;
        EventSystem::Watch([this](const SceneObject& control, bool pressed) {
            if (pressed && m_leak.empty()) {
                if (const std::string popup = TopPopupPath(); IsBeneath(control.FullName(), popup)) {
                    m_leak = fmt::format("pressed {} beneath {}", control.FullName(), popup);
                }
            }
        });
    }

    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;
    /// The game may quit, by the monkey's input, before the time is up; the run still reports what it did.
    ~Monkey() {
        EventSystem::Watch({});
        if (!m_finished) {
            Report("the game quit");
        }
    }

    /// One frame's worth; true once the time is up.
    bool Frame() {
        const double now = Time::RealNow();
        m_now = now;
        Display::SetDrawing(Time::FrameCount() % k_drawOneIn == 0);
        if (now >= m_until) {
            Finish();
            return true;
        }
        CheckReach();
        if (now >= m_nextLook) {
            Look(now);
        }
        if (m_paused) {
            if (now >= m_resumeAt) {
                Application::SetPaused(false);
                Application::SetFocused(true);
                m_paused = false;
            }
            return false;
        }
        if (m_held && now >= m_releaseAt) {
            FeedInput(InputEvents::KeyChange{*m_held, false});
            m_held.reset();
        }
        if (m_random.Unit() < k_actChance) {
            Act(now);
        }
        return false;
    }

private:
    void Act(double now) {
        ++m_actions;
        const float roll = m_random.Unit();
        if (roll < 0.4f) {
            Click();
        } else if (roll < 0.65f) {
            Tap(k_keys[static_cast<std::size_t>(m_random.Range(0, static_cast<int>(k_keys.size())))]);
        } else if (roll < 0.75f) {
            Hold(now);
        } else if (roll < 0.9f) {
            const auto button = static_cast<PadButton>(m_random.Range(0, static_cast<int>(PadButton::Count)));
            FeedInput(InputEvents::PadChange{button, true});
            FeedInput(InputEvents::PadChange{button, false});
        } else if (roll < 0.95f) {
            FeedInput(InputEvents::StickMove{m_random.InsideUnitCircle()});
        } else if (roll < 0.98f) {
            FeedInput(InputEvents::TextTyped{std::to_string(m_random.Range(0, 10000))});
        } else {
            Pause(now);
        }
    }

    /// Mostly at something on screen, where the buttons are; now and then anywhere.
    void Click() {
        const std::vector<Rect> shown = ShownRects();
        Vec2 point = m_random.Unit() * Display::Size();
        if (!shown.empty() && m_random.Unit() < 0.8f) {
            const Rect& target = shown[static_cast<std::size_t>(m_random.Range(0, static_cast<int>(shown.size())))];
            point = target.Centre();
        }
        FeedInput(InputEvents::PointerMove{point});
        FeedInput(InputEvents::PointerChange{PointerButton::Left, true});
        FeedInput(InputEvents::PointerChange{PointerButton::Left, false});
    }

    void Tap(Key key) {
        FeedInput(InputEvents::KeyChange{key, true});
        FeedInput(InputEvents::KeyChange{key, false});
    }

    void Hold(double now) {
        if (m_held) {
            return;
        }
        m_held = k_heldKeys[static_cast<std::size_t>(m_random.Range(0, static_cast<int>(k_heldKeys.size())))];
        m_releaseAt = now + m_random.Range(1.0f, 10.0f);
        FeedInput(InputEvents::KeyChange{*m_held, true});
    }

    /// As minimising the window does: focus goes, whatever is held comes up, and the game pauses.
    void Pause(double now) {
        m_held.reset();
        Application::SetFocused(false);
        FeedInput(InputEvents::ReleaseAll{});
        Application::SetPaused(true);
        m_paused = true;
        m_resumeAt = now + m_random.Range(0.1f, 3.0f);
    }

    /// Fails the run once a press, or the selection, has gone beneath the popup on top.
    void CheckReach() {
        if (m_leak.empty()) {
            const Ref<EventSystem> events = EventSystem::Current();
            const Ref<SceneObject> selected = events ? events->Selected() : Ref<SceneObject>();
            if (selected) {
                if (const std::string popup = TopPopupPath(); IsBeneath(selected->FullName(), popup)) {
                    m_leak = fmt::format("selected {} beneath {} (in the event system of {})", selected->FullName(),
                                         popup, events->Owner().FullName());
                }
            }
        }
        if (!m_leak.empty()) {
            throw Host::ScriptError(fmt::format("monkey {}: {} after {} actions", m_seed, m_leak, m_actions));
        }
    }

    void Look(double now) {
        m_nextLook = now + k_lookEvery;
        std::string screen = ScreenOf(DumpFields());
        if (screen != m_screen) {
            m_screen = std::move(screen);
            m_screenSince = now;
            ++m_screenChanges;
        } else if (!m_paused && now - m_screenSince > k_stuckSeconds) {
            throw Host::ScriptError(
                fmt::format("monkey {}: {} was not left in {} s of random input", m_seed, m_screen, k_stuckSeconds));
        }
        if (now >= m_nextReport) {
            m_nextReport = now + k_reportEvery;
            fmt::print(stderr, "monkey {}: {:.0f} s, {} actions, resident {:.1f} MB\n", m_seed, now - m_start,
                       m_actions, ResidentMegabytes());
        }
    }

    void Finish() {
        if (m_held) {
            FeedInput(InputEvents::KeyChange{*m_held, false});
        }
        if (m_paused) {
            Application::SetPaused(false);
            Application::SetFocused(true);
        }
        Display::SetDrawing(true);
        m_finished = true;
        Report("done");
    }

    void Report(std::string_view how) const {
        fmt::print(stderr,
                   "monkey {}: {} after {:.0f} s of game time: {} actions, {} screen changes, resident {:.1f} MB at "
                   "the start and {:.1f} MB at the end\n",
                   m_seed, how, m_now - m_start, m_actions, m_screenChanges, m_startMegabytes, ResidentMegabytes());
    }

    Random m_random;
    std::uint64_t m_seed;
    double m_start;
    double m_until;
    double m_now;
    bool m_finished = false;
    double m_startMegabytes;
    std::string m_screen;
    double m_screenSince = 0.0;
    double m_nextLook = 0.0;
    double m_nextReport = 0.0;
    std::optional<Key> m_held;
    double m_releaseAt = 0.0;
    bool m_paused = false;
    double m_resumeAt = 0.0;
    int m_actions = 0;
    int m_screenChanges = 0;
    std::string m_leak;
};

template <class Number>
Number ParseNumber(const std::string& text, std::string_view what) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < Number{0}) {
        throw Host::ScriptError(fmt::format("expected {}, not \"{}\"", what, text));
    }
    return number;
}

Host::ScriptWait StartMonkey(const Host::ScriptLine& line) {
    if (line.words.empty() || line.words.size() > 2) {
        throw Host::ScriptError("expected \"monkey SECONDS [SEED]\"");
    }
    const double seconds = ParseNumber<double>(line.words[0], "a number of seconds");
    const std::uint64_t seed = line.words.size() > 1 ? ParseNumber<std::uint64_t>(line.words[1], "a seed") : 1;
    auto monkey = std::make_shared<Monkey>(seconds, seed);
    return [monkey] { return monkey->Frame(); };
}

const Host::ScriptCommandRegistration k_monkey({"monkey", "monkey SECONDS [SEED]", &StartMonkey});

} // namespace
} // namespace Axle::UI
