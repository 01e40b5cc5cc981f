#pragma once

#include "Engine/Base/Console.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/World.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Axle {

/// A fresh World on a fixed clock, with the shipped content and an empty data folder. An exception that the loop
/// catches fails the test unless the test takes it with TakeExceptions. Settings return to their defaults afterwards.
class WorldTest : public testing::Test {
protected:
    static constexpr double k_frame = 0.02;

    WorldTest();
    ~WorldTest() override;

    /// Runs frames of one fixed step each, waiting for work on other threads between them.
    void Step(int frames = 1);
    void Advance(double seconds);
    /// Steps until the condition holds; false when it does not within the game seconds given.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double seconds = 10.0);

    /// Quits as closing the window does, then starts a new World on the same data folder.
    void Restart();
    /// The same without the pause and the quit, as after a kill.
    void RestartAfterKill();

    /// Instantiates a template written in place.
    Ref<SceneObject> Spawn(std::string json);
    template <class T>
    Ref<T> Make() {
        return SceneObject::Create(TypeName<T>())->template Add<T>();
    }

    const Path& DataFolder() const { return m_folder.Get(); }
    /// How many console lines contain the text.
    int Logged(std::string_view text) const;
    std::vector<std::string> TakeExceptions();

private:
    void StartWorld();

    TemporaryFolder m_folder;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_exceptions;
    int m_spawned = 0;
    std::optional<World> m_world;
};

} // namespace Axle
