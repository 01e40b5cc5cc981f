/*
 * Checks that preferences keep their kinds apart, survive a restart once saved, and recover from a
 * damaged file. Restart() lets the pending values be saved, while RestartAfterKill() loses
 * whatever was not. The file is read again after either, on the first access to a preference.
 */
#include "Engine/Scene/Preferences.h"

#include "Engine/Scene/Application.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using PreferencesTest = WorldTest;

TEST_F(PreferencesTest, KindsStayApartAndAnotherKindReadsAsTheDefault) {
    Preferences::SetInt("gdprState", 3);
    Preferences::SetFloat("MusicVolume", 0.5f);
    Preferences::SetString("Name", "Ada");
    EXPECT_EQ(Preferences::GetInt("gdprState"), 3);
    EXPECT_EQ(Preferences::GetFloat("MusicVolume"), 0.5f);
    EXPECT_EQ(Preferences::GetString("Name"), "Ada");
    // No conversion between kinds: the stored integer 3 is not read as 3.0, the caller's default
    // comes back.
    EXPECT_EQ(Preferences::GetFloat("gdprState", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetInt("Name", 7), 7);
    EXPECT_EQ(Preferences::GetString("Missing", "none"), "none");

    Preferences::DeleteKey("Name");
    EXPECT_FALSE(Preferences::HasKey("Name"));
    EXPECT_TRUE(Preferences::HasKey("gdprState"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("gdprState"));
}

TEST_F(PreferencesTest, ThePauseSavesWhatAKillWouldLose) {
    Preferences::SetInt("SfxVolume", 1);
    // JSON has no number for infinity, so the saved form has to carry it in some other way.
    Preferences::SetFloat("Best", std::numeric_limits<float>::infinity());
    Preferences::SetFloat("Whole", 2.0f);
    Restart();
    EXPECT_EQ(Preferences::GetInt("SfxVolume"), 1);
    EXPECT_EQ(Preferences::GetFloat("Best"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::GetFloat("Whole"), 2.0f);
    EXPECT_EQ(Preferences::GetInt("Whole", -1), -1) << "a whole float stays a float";

    // Not saved before the kill, so the 1 written by the earlier restart comes back.
    Preferences::SetInt("SfxVolume", 2);
    RestartAfterKill();
    EXPECT_EQ(Preferences::GetInt("SfxVolume"), 1);

    Preferences::SetInt("SfxVolume", 3);
    Preferences::Save();
    RestartAfterKill();
    EXPECT_EQ(Preferences::GetInt("SfxVolume"), 3);
}

TEST_F(PreferencesTest, ADamagedFileIsDiscardedWholeWithAMessage) {
    // In turn: a wrong value type beside a good entry, an unknown section, a fraction among the
    // integers, and a missing closing brace.
    const std::string_view damaged[] = {
        R"({"ints": {"a": 1}, "floats": {"b": "x"}})",
        R"({"ints": {"a": 1}, "colours": {}})",
        R"({"ints": {"a": 1.5}})",
        R"({"ints": {"a": 1})",
    };
    for (std::string_view content : damaged) {
        SCOPED_TRACE(content);
        // Write returns an error, so false means success.
        ASSERT_FALSE(Files::Write(DataFolder() / "preferences.json", content));
        RestartAfterKill();
        // Counted after the restart and before the first access, because HasKey is what reads the
        // file and logs the message. The log keeps the messages of earlier rounds, hence the
        // difference.
        const int before = Logged("preferences.json is damaged");
        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_EQ(Logged("preferences.json is damaged"), before + 1);
    }
    // Discarding the file must not block later saves.
    Preferences::SetInt("a", 2);
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 2);
}

TEST_F(PreferencesTest, ADamagedFileFallsBackOnWhatTheLastSaveReplaced) {
    Preferences::SetInt("a", 1);
    Preferences::Save();
    Preferences::SetInt("a", 2);
    Preferences::Save();
    // The last save left 2 in the file and 1 in the previous copy. Overwriting the file loses the
    // 2, so 1 is what can be restored.
    ASSERT_FALSE(Files::Write(DataFolder() / "preferences.json", R"({"ints": {"a": 3})"));
    RestartAfterKill();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(Logged("preferences.json is damaged; its previous copy was restored"), 1);
    // The file is mended at once, and the next save keeps the good copy, not the damaged one.
    EXPECT_EQ(Files::ReadText(DataFolder() / "preferences.json"),
              Files::ReadText(Files::PreviousCopy(DataFolder() / "preferences.json")));
    Preferences::SetInt("b", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    // Still one message in all: the restart found a readable file.
    EXPECT_EQ(Logged("preferences.json is damaged"), 1);
}

} // namespace
} // namespace Axle
