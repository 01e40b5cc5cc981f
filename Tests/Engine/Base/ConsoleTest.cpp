/*
 * Checks which console lines reach listeners, how exceptions are worded and what markup stripping
 * removes. The fixture makes the test's thread the main one, silences output and collects in a
 * vector what listeners receive. Since the console's switches and listener list belong to the
 * whole process, the fixture puts them back after each test.
 */
#include "Engine/Base/Console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace Axle {
namespace {

class ConsoleTest : public testing::Test {
protected:
    ConsoleTest() {
        Console::SetMainThread();
        Console::SetSilent(true);
        Console::LineWritten().Add(this, &ConsoleTest::Hear);
    }
    ~ConsoleTest() override {
        // The listener holds this fixture's address, so it must be gone before the fixture is.
        Console::LineWritten().RemoveAll(this);
        Console::SetSilent(false);
        Console::SetEnabled(true);
        Console::ForceEnabled(false);
    }
    void Hear(Console::Level level, std::string_view text) { lines.emplace_back(level, std::string(text)); }

    std::vector<std::pair<Console::Level, std::string>> lines;
};

TEST_F(ConsoleTest, ListenersHearMainThreadLinesWithMarkup) {
    Console::Warning("<color=red>low</color> fuel");
    Console::Exception(std::runtime_error("boom"));
    // The worker's line stays out of the list because listeners are told of main-thread lines
    // alone.
    std::thread([] { Console::Log("from a worker"); }).join();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::pair(Console::Level::Warning, std::string("<color=red>low</color> fuel")));
    EXPECT_EQ(lines[1], std::pair(Console::Level::Exception, std::string("std.runtime_error: boom")));
}

TEST_F(ConsoleTest, WhileOffOnlyExceptionsAreWrittenUnlessForced) {
    Console::SetEnabled(false);
    Console::Log("hidden");
    Console::Exception(std::logic_error("shown"));
    // Forcing wins over SetEnabled(false), so the next line is written.
    Console::ForceEnabled(true);
    EXPECT_TRUE(Console::IsEnabled());
    Console::Log("forced");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].second, "std.logic_error: shown");
    EXPECT_EQ(lines[1].second, "forced");
}

TEST_F(ConsoleTest, GuardedLogsWhatItCatches) {
    EXPECT_TRUE(Console::Guarded([] {}));
    EXPECT_FALSE(Console::Guarded([] { throw std::runtime_error("inside"); }));
    // A thrown int carries no message, so the log gets a fixed text.
    EXPECT_FALSE(Console::Guarded([] { throw 3; }));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].second, "Unknown exception");
}

TEST_F(ConsoleTest, ManyThreadsMayWriteAtOnce) {
    // The lines really go out, to nowhere.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, STDERR_FILENO);
    Console::SetSilent(false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) {
                Console::Log("<b>worker</b> line");
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Flushing comes before the descriptor is restored, or lines still buffered would land on the
    // real stderr.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(nowhere);
    // The workers are not the main thread, so Hear did not run and the unlocked vector was not
    // shared between them.
    EXPECT_TRUE(lines.empty());
}

TEST(ConsoleMarkup, StripsOnlyItsOwnTags) {
    // Unknown tags and lone angle brackets pass through unchanged.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<color=#ff0000>red</color> <b>bold</b> <i>it</i>", "red bold it"},
        {"<color=\"yellow\">y</color>", "y"},
        {"a < b > c", "a < b > c"},
        {"<size=3>kept</size>", "<size=3>kept</size>"},
        {"unclosed <b", "unclosed <b"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Console::StripMarkup(text), expected);
    }
}

} // namespace
} // namespace Axle
