/*
 * Checks how program arguments become start options or an exit code, and how defaults, the user's
 * file and the command line are laid over each other. ParseCommandLine writes to the streams it is
 * given and returns its exit code, so Parse can collect all of it without ending the process.
 * ApplySettings changes settings shared by the whole process, so its tests use a fixture that
 * resets them and removes the files they wrote.
 */
#include "Engine/Host/CommandLine.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Engine/Host/DevCommands.h"
#include "Platform/DeviceProfile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace Axle::Host {
namespace {

// The last field sets the two programs apart: with true a command is expected, with false a bare
// word is a mistake.
const ProgramInfo k_game{"axlebreak", "The game", "Start", false};
const ProgramInfo k_dev{"axlebreak-dev", "The developer tool", "Start", true};

// The result holds either the options to start with or the code to exit with at once, beside what
// was printed on the way.
struct Parsed {
    std::variant<StartOptions, int> result;
    std::string out;
    std::string error;

    // Throws std::bad_variant_access when parsing ended in an exit code, so tests that might meet
    // one assert ExitCode() first and show the error text.
    const StartOptions& Options() const { return std::get<StartOptions>(result); }
    // -1 means that the program would go on to start; help and version give 0, and a mistake gives
    // a positive code.
    int ExitCode() const { return std::holds_alternative<int>(result) ? std::get<int>(result) : -1; }
};

Parsed Parse(const ProgramInfo& program, std::vector<const char*> arguments) {
    // The first argument is the program's own name, as in main. The pointer stays good for the
    // call because `program` outlives it.
    arguments.insert(arguments.begin(), program.name.c_str());
    std::ostringstream out;
    std::ostringstream error;
    auto result = ParseCommandLine(program, arguments, out, error);
    return {std::move(result), out.str(), error.str()};
}

TEST(CommandLine, ReadsTheCommonOptions) {
    const Parsed parsed =
        Parse(k_game, {"--data-dir", "/tmp/saves", "--set", "device.tv=true", "--set", "a.b=x=y", "--size", "800x600",
                       "--fullscreen", "--quality", "1", "--log", "--debug-panel", "--list-settings"});
    ASSERT_EQ(parsed.ExitCode(), -1) << parsed.error;
    const StartOptions& options = parsed.Options();
    EXPECT_EQ(options.dataFolder, Path("/tmp/saves"));
    // Each pair is kept as raw text with its second '=' intact. Looking up the key and parsing the
    // value are left to ApplySettings.
    EXPECT_EQ(options.settings, (std::vector<std::string>{"device.tv=true", "a.b=x=y"}));
    EXPECT_EQ(options.size, std::pair(800, 600));
    EXPECT_TRUE(options.fullscreen && options.log && options.debugPanel && options.listSettings);
    EXPECT_EQ(options.quality, 1);
}

TEST(CommandLine, TheDataFolderFollowsTheDesktopsConventions) {
    // The environment belongs to the whole process, and the 1 makes setenv replace a value that is
    // already there.
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    setenv("XDG_CONFIG_HOME", "/srv/config", 1);
    EXPECT_EQ(Parse(k_game, {}).Options().dataFolder, Path("/srv/data/axlebreak"));
    EXPECT_EQ(UserSettingsFile(), Path("/srv/config/axlebreak/settings.json"));
    // Both must be gone before the fallback to folders under HOME can be seen.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataFolder(), Path("/home/player/.local/share/axlebreak"));
}

TEST(CommandLine, HelpAndVersionEndAtOnce) {
    const Parsed help = Parse(k_game, {"--help"});
    EXPECT_EQ(help.ExitCode(), 0);
    // A new option has to be added to this list for its help text to be checked.
    for (const char* option : {"--data-dir", "--set", "--list-settings", "--log", "--size", "--fullscreen", "--quality",
                               "--debug-panel", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Parsed version = Parse(k_game, {"--version"});
    EXPECT_EQ(version.ExitCode(), 0);
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // a prefix; the version that follows is left open.
    EXPECT_EQ(version.out.rfind("axlebreak ", 0), 0u);
}

TEST(CommandLine, AMistakeGivesOneLineThatNamesItAndAFailingExit) {
    // Covers an unknown option, a number out of range, text in place of a number, a size without a
    // height, a pair without '=', an option without its value and a stray word. "0x600" is a width
    // of 0, not a hexadecimal number.
    const std::pair<std::vector<const char*>, const char*> mistakes[] = {
        {{"--bogus"}, "--bogus"},
        {{"--quality", "5"}, "--quality"},
        {{"--quality", "high"}, "--quality"},
        {{"--size", "800"}, "--size"},
        {{"--size", "0x600"}, "--size"},
        {{"--set", "device.tv"}, "--set"},
        {{"--data-dir"}, "--data-dir"},
        {{"stray"}, "stray"},
    };
    for (const auto& [arguments, culprit] : mistakes) {
        const Parsed parsed = Parse(k_game, arguments);
        EXPECT_GT(parsed.ExitCode(), 0) << culprit;
        EXPECT_NE(parsed.error.find(culprit), std::string::npos) << parsed.error;
        // One line break means one line of error, with no help text after it.
        EXPECT_EQ(std::ranges::count(parsed.error, '\n'), 1) << parsed.error;
        EXPECT_EQ(parsed.error.rfind("axlebreak: ", 0), 0u) << parsed.error;
    }
}

TEST(CommandLine, TheDeveloperToolTakesOneRegisteredCommand) {
    // Options may follow the command and its argument, which is then found under the name FILE.
    const Parsed script = Parse(k_dev, {"script", "journey.txt", "--set", "device.tv=true"});
    ASSERT_EQ(script.ExitCode(), -1) << script.error;
    EXPECT_EQ(script.Options().command, "script");
    EXPECT_EQ(script.Options().Value("FILE"), "journey.txt");
    EXPECT_EQ(script.Options().settings, std::vector<std::string>{"device.tv=true"});
    EXPECT_EQ(Parse(k_dev, {"check-content"}).Options().command, "check-content");
    EXPECT_EQ(Parse(k_dev, {"bench"}).Options().command, "bench");
    // Listing the settings needs no command, although an empty command line is refused below.
    const Parsed listing = Parse(k_dev, {"--list-settings"});
    ASSERT_EQ(listing.ExitCode(), -1) << listing.error;
    EXPECT_TRUE(listing.Options().listSettings);
    EXPECT_TRUE(listing.Options().command.empty());

    // No command at all, an unknown command, and a known one without its FILE.
    for (const auto& arguments : {std::vector<const char*>{}, {"fly"}, {"script"}}) {
        const Parsed wrong = Parse(k_dev, arguments);
        EXPECT_GT(wrong.ExitCode(), 0);
        EXPECT_EQ(std::ranges::count(wrong.error, '\n'), 1) << wrong.error;
    }
}

class SettingsPrecedence : public testing::Test {
protected:
    // Runs after a failed test too. Removing a folder that was never made is no error.
    ~SettingsPrecedence() override {
        Settings::ResetToDefaults();
        std::filesystem::remove_all(m_folder);
    }

    // Every call writes to the same path, so a second file replaces the first and must be written
    // after the first has been used. Nothing here makes the folder; that is left to Files::Write.
    Path WriteUserFile(std::string_view text) {
        const Path file = m_folder / "settings.json";
        EXPECT_FALSE(Files::Write(file, text));
        return file;
    }

    StartOptions WithSets(std::vector<std::string> sets) {
        StartOptions options;
        options.settings = std::move(sets);
        return options;
    }

    // A user file that does not exist is no error and counts as no choices made.
    const Path m_missing = "/nonexistent/axlebreak/settings.json";

private:
    // The process id keeps test programs that run at the same time out of each other's folder.
    Path m_folder = std::filesystem::temp_directory_path() / fmt::format("axle-settings-{}", ::getpid());
};

TEST_F(SettingsPrecedence, TheCommandLineWinsOverTheUsersFileWhichWinsOverTheDefaults) {
    // The comment in the text shows that the user's file is read as authored JSON.
    const Path file = WriteUserFile(R"({
        // the player's own choices
        "device.tv": true, "device.locale": "fr-FR"
    })");
    // The television switch comes from the file, the command line replaces the file's locale, and
    // the online switch, named by neither, keeps its default.
    ApplySettings(WithSets({"device.locale=pt-BR"}), file);
    EXPECT_TRUE(DeviceProfile::IsTV());
    EXPECT_EQ(DeviceProfile::Locale(), "pt-BR");
    EXPECT_TRUE(DeviceProfile::IsOnline());

    ApplySettings(WithSets({}), m_missing);
    EXPECT_FALSE(DeviceProfile::IsTV()) << "a second start begins again from the defaults";
}

TEST_F(SettingsPrecedence, ABadSettingNamesItselfAndItsFile) {
    // Returns the message of a SetupError. The text for no error contains none of the names looked
    // for, so a setting accepted by mistake fails the check.
    const auto failure = [](const auto& apply) {
        try {
            apply();
        } catch (const SetupError& error) {
            return std::string(error.what());
        }
        return std::string("(no error)");
    };
    const Path unknown = WriteUserFile(R"({"device.tvv": true})");
    const std::string inFile = failure([&] { ApplySettings({}, unknown); });
    EXPECT_NE(inFile.find("settings.json"), std::string::npos) << inFile;
    EXPECT_NE(inFile.find("device.tvv"), std::string::npos) << inFile;

    // Cut off in the middle of `true`: a syntax error must also arrive as a SetupError that names
    // the file, and not as the parser's own ValueError.
    const Path damaged = WriteUserFile(R"({"device.tv": tru)");
    EXPECT_NE(failure([&] { ApplySettings({}, damaged); }).find("settings.json"), std::string::npos);

    // With no user file to blame, the message has to name the key from the command line.
    const std::string onLine = failure([&] { ApplySettings(WithSets({"device.online=maybe"}), m_missing); });
    EXPECT_NE(onLine.find("device.online"), std::string::npos) << onLine;
    EXPECT_NE(failure([&] { ApplySettings(WithSets({"no.such=1"}), m_missing); }).find("no.such"), std::string::npos);
}

} // namespace
} // namespace Axle::Host
