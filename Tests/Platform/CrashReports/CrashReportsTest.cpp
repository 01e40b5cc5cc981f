#include "Platform/CrashReports/CrashReports.h"

#include "Engine/Base/Console.h"
#include "Tests/Support/WorldTest.h"

#include <cstdio>
#include <future>
#include <thread>

namespace Axle {
namespace {

using CrashReportsTest = WorldTest;

TEST_F(CrashReportsTest, AJournalThatCannotBeWrittenNeitherHangsNorLoops) {
    // A file where the services' folder should be fails every write of the journal, as a full disk does. The
    // failure is logged, and every console line goes into the next report, as the game's log provider sends it.
    ASSERT_FALSE(Files::Write(DataFolder() / "Services", "in the way"));
    int forwarded = 0;
    Console::LineWritten().Add(this, [&](Console::Level, std::string_view text) {
        ++forwarded;
        CrashReports::Log(std::string(text));
    });
    std::promise<void> done;
    std::thread calls([&] {
        CrashReports::SetUserId("player");
        CrashReports::Log("a line");
        CrashReports::RecordException("a failure");
        done.set_value();
    });
    if (done.get_future().wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "the crash reports hang on a journal that cannot be written\n");
        std::_Exit(1);
    }
    calls.join();
    Console::LineWritten().RemoveAll(this);
    EXPECT_GE(forwarded, 2) << "each failed write is reported once";
    EXPECT_LT(forwarded, 10);
}

} // namespace
} // namespace Axle
