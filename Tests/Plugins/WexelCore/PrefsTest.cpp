/*
 * Tests a preferences table that is saved as signed text lines. Setters change the table in memory
 * and mark it dirty, a save writes the file, and a new Prefs of the same name reads it back and
 * checks each entry against a hash. The Line helper builds such entries independently, so the
 * tests can compare files byte for byte and forge damaged ones. Other tests cover falling back on
 * the previous copy, the shared switch that holds back saves, and a write that fails halfway.
 */
#include "Plugins/WexelCore/Prefs.h"

#include "Engine/Base/Settings.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace Axle {
namespace {

class PrefsTest : public WorldTest {
protected:
    // The salt is part of each check value, so it has to be fixed before a table is read or
    // written, and must match the one in Line.
    PrefsTest() { Settings::Set("prefs.salt", "TestSalt"); }

    Path File(std::string_view name = "table") const { return DataFolder() / (std::string(name) + ".dat"); }
    // A missing file reads as "?", which no saved table can equal, since a table starts with its
    // count.
    std::string ReadFile(std::string_view name = "table") const { return Files::ReadText(File(name)).value_or("?"); }
    void WriteFile(std::string_view text, std::string_view name = "table") const {
        // Files::Write answers with an error, so false means that the write succeeded.
        ASSERT_FALSE(Files::Write(File(name), text));
    }
    /// An entry line signed as the store signs it, from the hash alone.
    static std::string Line(const std::string& key, char type, const std::string& value) {
        // The hash covers key, value text, device identifier and salt, in that order. The type
        // letter is left out, so an entry with a wrong letter still passes the check and is
        // refused later for its type.
        const std::uint32_t check = Prefs::FNV1aHash32(key + value + WexelCore::DeviceIdentifier() + "TestSalt");
        // The check value is padded to eight upper-case hex digits, as in "Coins=XXXXXXXX,i7". The
        // padding matters because the reader refuses seven or nine digits.
        return fmt::format("{}={:08X},{}{}", key, check, type, value);
    }
};

TEST_F(PrefsTest, TheHashIsPlainFnv1a) {
    // The hash of no bytes is the FNV-1a starting value itself.
    EXPECT_EQ(Prefs::FNV1aHash32(""), 0x811c9dc5U);
    EXPECT_EQ(Prefs::FNV1aHash32("a"), 0xe40c292cU);
    EXPECT_EQ(Prefs::FNV1aHash32("foobar"), 0xbf9cf968U);
}

TEST_F(PrefsTest, TheFileHoldsACountLineAndOneSignedLinePerEntryInOrder) {
    Prefs table("table", false);
    table.SetInt("Coins", -42);
    table.SetFloat("Best", 12.5f);
    table.SetBool("Sound", true);
    // The value holds both separators of the line format. It is written as it is, so a reader must
    // take the first '=' as the end of the key and find the rest by position.
    table.SetString("Name", "a=b,c");
    table.SetString("Empty", "");
    table.SetInt("Coins", 7); // keeps its place
    table.Save(true);
    EXPECT_FALSE(table.Dirty());
    // Six sets give five entries, since Coins was set twice and the later value replaced the
    // first.
    const std::string expected = "5\n" + Line("Coins", 'i', "7") + "\n" + Line("Best", 'f', "12.5") + "\n" +
                                 Line("Sound", 'b', "True") + "\n" + Line("Name", 's', "a=b,c") + "\n" +
                                 Line("Empty", 's', "") + "\n";
    EXPECT_EQ(ReadFile(), expected);
    EXPECT_EQ(table.ToString(), expected);
    EXPECT_EQ(Prefs::BuildPath("table"), File());
}

TEST_F(PrefsTest, ValuesReadBackUnchangedAfterARestart) {
    {
        // Nothing calls Save here: with true as the second argument, the entries reach the file
        // without it.
        Prefs table("table", true);
        table.SetInt("Min", std::numeric_limits<std::int32_t>::min());
        table.SetFloat("Tiny", 1.0e-7f);
        table.SetFloat("Third", 1.0f / 3.0f);
        table.SetBool("Off", false);
        table.SetString("Text", "x=1,y=2");
        table.SetString("Blank", "");
    }
    Restart();
    const Prefs table("table", false);
    EXPECT_EQ(table.Count(), 6U);
    EXPECT_EQ(table.GetInt("Min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(table.GetFloat("Tiny", 0.0f), 1.0e-7f);
    // The file holds 0.3333333, which reads back as the float just below 1.0f / 3.0f, so comparing
    // with the original expression would fail.
    EXPECT_EQ(table.GetFloat("Third", 0.0f), 0.3333333f) << "floats keep 7 significant digits";
    EXPECT_FALSE(table.GetBool("Off", true));
    EXPECT_EQ(table.GetString("Text", ""), "x=1,y=2");
    EXPECT_EQ(table.GetString("Blank", "?"), "");
    EXPECT_EQ(Logged("Prefs: successfully loaded prefs database 'table.dat' with 6 entries."), 1);
}

TEST_F(PrefsTest, AMissingFileGivesAnEmptyTable) {
    const Prefs table("table", false);
    EXPECT_EQ(table.Count(), 0U);
    EXPECT_FALSE(table.Dirty());
    EXPECT_EQ(Logged("Prefs: database 'table.dat' does not yet exist so nothing to load."), 1);
    EXPECT_EQ(table.LastWriteAccessUTC().Year(), 1601);
}

TEST_F(PrefsTest, ADamagedFileIsDiscardedWholeWithItsReason) {
    // This valid entry comes first in most of the damaged texts. A count of zero then shows that
    // entries read before the fault are dropped too.
    const std::string good = Line("Good", 'i', "1");
    // The cases follow the order of the reader's checks. The shape of a line comes first: a
    // non-empty key, eight digits and a type letter. Next come the digits and the check value,
    // which fails when one letter of the key or value is altered after signing. The wrong type
    // letter, "1.5" as an integer and "yes" as a bool are all signed correctly, so they get past
    // the check and fail on their own account.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"-1\n", "Invalid count"},
        {"many\n", "Invalid count"},
        {"2\n" + good + "\nNoEquals\n", "Invalid pair format"},
        {"2\n" + good + "\n=00000000,i1\n", "Invalid pair format"},
        {"2\n" + good + "\nKey=0000000,i1\n", "Invalid pair format"},
        {"2\n" + good + "\nKey=000000000,i1\n", "Invalid pair format"},
        {"2\n" + good + "\nKey=00000000,\n", "Invalid pair format"},
        {"2\n" + good + "\nKey=0000000G,i1\n", "Invalid check value"},
        {"2\n" + good + "\n" + Line("Key", 'i', "1").replace(0, 1, "k") + "\n", "Check value error"},
        {"2\n" + good + "\n" + Line("Key", 's', "abc").replace(Line("Key", 's', "abc").size() - 1, 1, "d") + "\n",
         "Check value error"},
        {"2\n" + good + "\n" + Line("Key", 'x', "1") + "\n", "Invalid type code"},
        {"2\n" + good + "\n" + Line("Key", 'i', "1.5") + "\n", "Invalid value"},
        {"2\n" + good + "\n" + Line("Key", 'b', "yes") + "\n", "Invalid value"},
        {"2\n" + good + "\n" + good + "\n", "Duplicate key"},
        {"3\n" + good + "\n", "Unexpected end of file"},
    };
    for (const auto& [text, reason] : cases) {
        WriteFile(text);
        // Several cases share a reason and the log is not emptied between them, so each case looks
        // for one more line than before.
        const int before = Logged("Prefs: 'table.dat' parse error! " + reason);
        const Prefs table("table", false);
        EXPECT_EQ(table.Count(), 0U) << text;
        EXPECT_FALSE(table.Dirty());
        EXPECT_EQ(Logged("Prefs: 'table.dat' parse error! " + reason), before + 1) << text;
        EXPECT_EQ(ReadFile(), text) << "the file stays until the next save";
    }
}

TEST_F(PrefsTest, ADamagedFileFallsBackOnWhatTheLastSaveReplaced) {
    {
        Prefs table("table", false);
        table.SetInt("Coins", 1);
        table.Save(true);
        // The second save turns the file with Coins 1 into the previous copy and writes Coins 2 to
        // the main file. The fallback below therefore finds 1, not 2.
        table.SetInt("Coins", 2);
        table.Save(true);
    }
    WriteFile("1\nCoins=broken\n");
    {
        const Prefs table("table", false);
        EXPECT_EQ(table.GetInt("Coins", 0), 1);
        // Table and file agree again after the repair, so there is nothing left to save.
        EXPECT_FALSE(table.Dirty());
        EXPECT_EQ(ReadFile(), Files::ReadText(Files::PreviousCopy(File()))) << "the damaged file is mended at once";
        EXPECT_EQ(Logged("Prefs: 'table.dat' parse error! Invalid pair format"), 1);
        EXPECT_EQ(Logged("Prefs: restored 'table.dat' from its previous copy with 1 entries."), 1);
    }
    WriteFile("1\nCoins=broken\n");
    // This copy promises two entries and holds none, so the main file and its fallback are now
    // both unreadable and the table starts empty.
    ASSERT_FALSE(Files::Write(Files::PreviousCopy(File()), "2\n"));
    const Prefs table("table", false);
    EXPECT_EQ(table.Count(), 0U);
    EXPECT_FALSE(table.Dirty());
    EXPECT_EQ(Logged("Prefs: the previous copy of 'table.dat' is damaged too! Unexpected end of file"), 1);
}

TEST_F(PrefsTest, TheReaderTakesOtherLineEndsLowerCaseDigitsAndIgnoresTrailingLines) {
    std::string lower = Line("B", 'i', "2");
    // In "B=XXXXXXXX,i2" the check digits are characters 2 to 9. The range stops before the comma,
    // so the type letter stays as it was.
    std::transform(lower.begin() + 2, lower.begin() + 10, lower.begin() + 2, ::tolower);
    // The text mixes CR LF, a lone CR and a lone LF as line ends. The count of 2 ends the reading,
    // so the junk line is never parsed as an entry.
    WriteFile("2\r\n" + Line("A", 'i', "1") + "\r" + lower + "\nextra junk\n");
    const Prefs table("table", false);
    EXPECT_EQ(table.GetInt("A", 0), 1);
    EXPECT_EQ(table.GetInt("B", 0), 2);

    WriteFile("0\n");
    EXPECT_EQ(Prefs("table", false).Count(), 0U);
    EXPECT_EQ(Logged("with 0 entries."), 1);
}

TEST_F(PrefsTest, AnotherDeviceOrSaltCannotReadTheFile) {
    Prefs("table", true).SetInt("Coins", 5);
    // The file itself is intact. Another salt alone changes the expected check value, and so the
    // whole table is refused.
    Settings::Set("prefs.salt", "OtherSlt");
    EXPECT_EQ(Prefs("table", false).Count(), 0U);
    EXPECT_EQ(Logged("parse error! Check value error"), 1);
}

TEST_F(PrefsTest, GettersDoNotConvertAndSettersMayChangeTheType) {
    Prefs table("table", false);
    table.SetFloat("Speed", 1.5f);
    // The fallback value covers absent keys only. A key that holds another type throws, so 1.5 is
    // neither cut to 1 nor replaced by 0.
    EXPECT_THROW(table.GetInt("Speed", 0), PrefsTypeMismatch);
    EXPECT_EQ(table.GetInt("Absent", 9), 9);
    table.SetInt("Speed", 3);
    EXPECT_EQ(table.GetInt("Speed", 0), 3);
    EXPECT_THROW(table.GetFloat("Speed", 0.0f), PrefsTypeMismatch);
    EXPECT_TRUE(table.HasKey("Speed"));
}

TEST_F(PrefsTest, KeysAndTextsThatWouldBreakTheFileAreRefused) {
    Prefs table("table", false);
    // An '=' would end the key too early and a line break would split the entry, while the reader
    // refuses an empty key. Such keys are stopped at the setter, before they can make a saved file
    // unreadable.
    for (const std::string key : {"", "a=b", "line\nbreak", "cr\r"}) {
        EXPECT_THROW(table.SetInt(key, 1), std::invalid_argument) << key;
    }
    EXPECT_THROW(table.SetString("Key", "two\nlines"), std::invalid_argument);
    EXPECT_EQ(table.Count(), 0U);
    // A refused set leaves no trace: no entry, and no dirty mark that would cause a save.
    EXPECT_FALSE(table.Dirty());
    table.SetString("a,b", "fine"); // a comma in the key is allowed
    table.Save(true);
    EXPECT_EQ(Prefs("table", false).GetString("a,b", ""), "fine");
}

TEST_F(PrefsTest, TheSwitchHoldsBackUnforcedSavesOnly) {
    Prefs table("table", false);
    table.SetInt("A", 1);
    *Prefs::m_blockAutoSave = true;
    table.Save(false);
    EXPECT_FALSE(Files::Exists(File()));
    // The table stays dirty after the save that was held back, so a later save still knows there
    // is something to write.
    EXPECT_TRUE(table.Dirty());
    table.Save(true);
    EXPECT_FALSE(table.Dirty());
    EXPECT_EQ(Prefs("table", false).GetInt("A", 0), 1);

    table.Clear(); // in memory only while held back
    EXPECT_EQ(table.Count(), 0U);
    EXPECT_FALSE(table.Dirty());
    // The file still has its entry although the cleared table is not dirty, so a table loaded now
    // brings A back.
    EXPECT_EQ(Prefs("table", false).Count(), 1U);
    *Prefs::m_blockAutoSave = false;
    // With the switch off, Clear reaches the file without a call to Save, even though this table
    // is already empty in memory.
    table.Clear();
    EXPECT_EQ(Prefs("table", false).Count(), 0U);
}

TEST_F(PrefsTest, DeletingMarksDirtyAndCopyReplacesEverything) {
    Prefs table("table", false);
    // The dirty mark is set even when there was no such key to delete.
    table.DeleteKey("Absent");
    EXPECT_TRUE(table.Dirty());
    table.SetInt("A", 1);
    table.SetInt("B", 2);
    table.SetInt("C", 3);
    table.DeleteKey("B");
    EXPECT_FALSE(table.HasKey("B"));
    // C stood behind the deleted entry, so its lookup has to survive the removal.
    EXPECT_EQ(table.GetInt("C", 0), 3);

    Prefs other("other", false);
    other.SetString("X", "x");
    table.Copy(other);
    EXPECT_EQ(table.Count(), 1U);
    EXPECT_EQ(table.GetString("X", ""), "x");
    EXPECT_FALSE(table.HasKey("A"));
}

/// Runs the action in a child process that may write files of at most `bytes`; answers its exit code.
int InChildWithFileLimit(rlim_t bytes, const std::function<int()>& action) {
    // The limit is set in a child because it holds for a whole process and could not be raised
    // again here. The child works on its own copy of memory but on the same files.
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal would kill the child. When it is ignored, the write beyond the
        // limit fails with an error that the save can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit skips the exit handlers and the flushing of buffers inherited from the parent,
        // which would otherwise run twice.
        _exit(action());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PrefsTest, ASaveThatRunsOutOfSpaceLeavesTheOldFileWholeAndTheTableDirty) {
    Prefs table("table", false);
    table.SetInt("Coins", 100);
    table.Save(true);
    const std::string before = ReadFile();

    // The limit leaves room for the old content and 8 bytes more, so a table with a 4096-character
    // text cannot be written in full.
    const int code = InChildWithFileLimit(before.size() + 8, [&] {
        table.SetString("Long", std::string(4096, 'x'));
        table.Save(true);
        const bool keptDirty = table.Dirty();
        table.Save(false); // soon after a failure, unforced saves wait
        return keptDirty && table.Dirty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFile(), before);
    // The parent's table never saw the long text, so a fresh one is loaded to prove that the file
    // still parses.
    EXPECT_EQ(Prefs("table", false).GetInt("Coins", 0), 100);
}

} // namespace
} // namespace Axle
