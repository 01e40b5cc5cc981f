/*
 * Runs the bake command through its Main, as a shell would, and judges it by exit code, error text
 * and the files it leaves. Source writes an input into the test's own folder and Run passes its
 * path with the output path. Good sources must give the right file format; damaged or absent ones
 * must give exit code 1.
 */
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/Baker/Baker.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Axle::Baker {
namespace {

class BakeCommandTest : public ::testing::Test {
protected:
    // A folder of its own for each test: the tests of this program run side by side in separate processes.
    void SetUp() override { m_folder = m_temporary.Get(); }

    Path Source(std::string_view name, std::string_view text) const {
        const Path path = m_folder / name;
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // command reads it.
        std::ofstream(path) << text;
        return path;
    }

    static int Run(const Path& source, const Path& output) {
        // Main takes mutable char pointers, so the arguments live in local strings that outlast
        // the call.
        std::string a = "axlebreak-bake";
        std::string b = source.string();
        std::string c = output.string();
        std::array<char*, 3> argv{a.data(), b.data(), c.data()};
        return Main(static_cast<int>(argv.size()), argv.data());
    }

    TemporaryFolder m_temporary;
    Path m_folder;
};

TEST_F(BakeCommandTest, BakesEachKindIntoItsFormat) {
    const std::array<std::tuple<std::string_view, std::string_view, std::string_view>, 3> cases{{
        {"Crate.model.json", R"({"parts": [{"box": [1, 1, 1], "bevel": 0.1}]})", "glTF"},
        {"Panel.texture.json", R"({"size": [8, 8], "layers": [{"fill": "#ff0000"}]})", "\x89PNG"},
        {"Icon.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)", "\x89PNG"},
    }};
    for (const auto& [name, text, magic] : cases) {
        // The test never creates "out", so the command has to. The ending ".baked" names no format
        // either, which leaves the source to decide it.
        const Path output = m_folder / "out" / (std::string(name) + ".baked");
        ASSERT_EQ(Run(Source(name, text), output), 0) << name;
        const std::optional<std::string> baked = Files::ReadText(output);
        ASSERT_TRUE(baked) << name;
        EXPECT_TRUE(baked->starts_with(magic)) << name;
    }
}

TEST_F(BakeCommandTest, ADamagedSourceFailsWithOneLineAndLeavesNoOutput) {
    const Path output = m_folder / "Crate.glb";
    ::testing::internal::CaptureStderr();
    const int code = Run(Source("Crate.model.json", R"({"parts": [{"box": [1, 1, 1], "colour": 7}]})"), output);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    // The whole text is compared: source path, path of the field within the recipe, then the
    // reason, on a single line.
    EXPECT_EQ(said, (m_folder / "Crate.model.json").string() + ": parts/0/colour: not a colour such as \"#e84a2c\"\n");
    EXPECT_FALSE(std::filesystem::exists(output));
    // A partly written file under the ".part" name must not stay behind either.
    EXPECT_FALSE(std::filesystem::exists(output.string() + ".part"));

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(Source("Broken.model.json", "{ \"parts\": [ "), output), 1);
    const std::string syntax = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(syntax, '\n'), 1) << syntax;
    EXPECT_EQ(Run(m_folder / "Missing.svg", output), 1);
}

} // namespace
} // namespace Axle::Baker
