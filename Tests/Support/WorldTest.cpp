#include "Tests/Support/WorldTest.h"

#include "Engine/Base/Settings.h"
#include "Engine/Scene/Application.h"

#include <thread>

namespace Axle {
namespace {

// Work on other threads gets this long, in real time, before a frame goes on without it.
constexpr auto k_longestOutsideWait = std::chrono::seconds(30);
constexpr auto k_outsidePoll = std::chrono::milliseconds(1);

} // namespace

WorldTest::WorldTest() {
    Console::SetSilent(true);
    Console::LineWritten().Add(this, [this](Console::Level level, std::string_view text) {
        m_lines.emplace_back(text);
        if (level == Console::Level::Exception) {
            m_exceptions.emplace_back(text);
        }
    });
    // No test listens to the machine's sound output: opening one reaches into the desktop's sound services, which
    // differ from machine to machine. Tests of what is heard render it through the loopback output.
    Settings::Set("audio.device", "none");
    StartWorld();
}

WorldTest::~WorldTest() {
    m_world.reset();
    Console::LineWritten().RemoveAll(this);
    Console::SetSilent(false);
    Settings::ResetToDefaults();
    for (const std::string& exception : m_exceptions) {
        ADD_FAILURE() << "The loop caught " << exception;
    }
}

void WorldTest::StartWorld() {
    WorldOptions options;
    options.dataFolder = m_folder.Get();
    options.fixedClock = true;
    m_world.emplace(std::move(options));
}

void WorldTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        const auto giveUp = std::chrono::steady_clock::now() + k_longestOutsideWait;
        while (m_world->IsWaitingForOutside() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(k_outsidePoll);
        }
        m_world->RunFrame(k_frame);
    }
}

void WorldTest::Advance(double seconds) {
    // The tolerance keeps 0.1 s at five frames although 0.1 / 0.02 comes out a hair above 5.
    Step(static_cast<int>(std::ceil(seconds / k_frame - 1e-6)));
}

bool WorldTest::StepUntil(const std::function<bool()>& condition, double seconds) {
    for (double waited = 0.0; waited < seconds; waited += k_frame) {
        if (condition()) {
            return true;
        }
        Step();
    }
    return condition();
}

void WorldTest::Restart() {
    Application::Shutdown();
    m_world.reset();
    StartWorld();
}

void WorldTest::RestartAfterKill() {
    m_world.reset();
    StartWorld();
}

Ref<SceneObject> WorldTest::Spawn(std::string json) {
    const std::string name = "Spawned" + std::to_string(++m_spawned);
    Resources::Provide(name + ".object.json", std::move(json));
    const Ref<SceneObject> made = Resources::LoadTemplate(name);
    if (!made) {
        throw std::logic_error("The template " + name + " did not load");
    }
    return made->Instantiate();
}

int WorldTest::Logged(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(m_lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

std::vector<std::string> WorldTest::TakeExceptions() {
    return std::exchange(m_exceptions, {});
}

} // namespace Axle
