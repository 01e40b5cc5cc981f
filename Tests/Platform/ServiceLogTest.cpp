/*
 * Checks the service log by the files it leaves on disk: journals with one JSON value per line,
 * and small state values kept between uses. The journal tests append through ServiceLog and then
 * read the file themselves, without asking the log. The state test hands over a reader and a
 * damage handler, and tells by the counts which of them ran.
 */
#include "Platform/ServiceLog.h"

#include "Engine/Base/Json.h"
#include "Tests/Support/WorldTest.h"

#include <filesystem>

namespace Axle {
namespace {

class ServiceLogTest : public WorldTest {
protected:
    Path Journal() const { return DataFolder() / "Services" / "journal.jsonl"; }
    // Only text ended by a newline counts as a line, so an unfinished last line would be missing
    // from the result. A missing file gives no lines.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::string text = Files::ReadText(Journal()).value_or("");
        for (std::size_t start = 0, end = 0; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
};

TEST_F(ServiceLogTest, EveryCallIsOneJsonLineOnDiskAtOnce) {
    ServiceLog::Append("journal", "first", {{"n", Value(1)}});
    ServiceLog::Append("journal", "second");
    // Read straight after the calls, as a crash would leave the file: nothing waits in a buffer of the game's.
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2U);
    const Value first = Json::Parse(lines[0]);
    EXPECT_EQ(first["call"].AsText(), "first");
    EXPECT_EQ(first["n"].AsInt(), 1);
    EXPECT_EQ(Json::Parse(lines[1])["call"].AsText(), "second");
}

TEST_F(ServiceLogTest, AFullJournalKeepsItsNewestLinesWithinTheCap) {
    const std::string padding(1000, 'x');
    // 400 entries with at least 1000 bytes each come to over 400,000 bytes, well past the cap of
    // 262,144, so old lines have to go.
    for (int i = 0; i < 400; ++i) {
        ServiceLog::Append("journal", "call", {{"i", Value(i)}, {"padding", Value(padding)}});
    }
    EXPECT_LE(std::filesystem::file_size(Journal()), 256U * 1024U);
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Json::Parse(lines.back())["i"].AsInt(), 399);
    EXPECT_GT(Json::Parse(lines.front())["i"].AsInt(), 0) << "the oldest lines went";
    for (const std::string& line : lines) {
        EXPECT_TRUE(Json::TryParse(line).has_value()) << "no line is cut in half";
    }
}

struct KeptCount {
    bool loaded = false;
    int count = 0;
    int reads = 0;
};

TEST_F(ServiceLogTest, KeptStateIsReadOnceAndADamagedOneStartsAsTheServiceSays) {
    const auto read = [](KeptCount& state, const Value& kept) {
        ++state.reads;
        state.count = kept["count"].AsInt();
    };
    const auto damaged = [](KeptCount& state) { state.count = -1; };

    KeptCount fresh;
    // The count stays 0 and not -1: state that was never written does not count as damaged.
    EXPECT_EQ(ServiceLog::ReadStateOnce(fresh, "counter", read, damaged).count, 0) << "nothing kept yet";
    EXPECT_TRUE(fresh.loaded);

    ServiceLog::WriteState("counter", Value(ValueMap{{"count", Value(7)}}));
    KeptCount kept;
    ServiceLog::ReadStateOnce(kept, "counter", read, damaged);
    // The file still holds 7, so a second read would put 7 back over this 8.
    kept.count = 8;
    EXPECT_EQ(ServiceLog::ReadStateOnce(kept, "counter", read, damaged).count, 8) << "a second use reads nothing";
    EXPECT_EQ(kept.reads, 1);

    // Text stands where the reader asks for a number, so the damage handler has to set the count
    // to -1.
    ServiceLog::WriteState("counter", Value(ValueMap{{"count", Value("seven")}}));
    KeptCount spoilt;
    EXPECT_EQ(ServiceLog::ReadStateOnce(spoilt, "counter", read, damaged).count, -1);
}

} // namespace
} // namespace Axle
