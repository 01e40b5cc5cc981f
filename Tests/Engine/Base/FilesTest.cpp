/*
 * Checks file reading, replacing and removing against a real temporary folder, including writes
 * that fail. Files::Write and WriteKeepingPrevious return an error code that is false on success,
 * so ASSERT_FALSE means the write worked; reads give nullopt when there is nothing usable.
 * Counting the folder's entries afterwards shows that no temporary file was left.
 */
#include "Engine/Base/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

namespace Axle {
namespace {

class FilesTest : public testing::Test {
protected:
    FilesTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "axle-files-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so it needs a writable string, and makes a new
        // folder for each test.
        m_folder = ::mkdtemp(pattern.data());
    }
    ~FilesTest() override {
        // A test that stopped while the folder was read-only would otherwise leave files that
        // remove_all cannot delete.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(m_folder);
    }
    const Path& Folder() const { return m_folder; }

private:
    Path m_folder;
};

TEST_F(FilesTest, WritesOwnerOnlyFilesAndMakesTheirFolders) {
    const Path path = Folder() / "deep" / "er" / "save.json";
    ASSERT_FALSE(Files::Write(path, "{\"coins\": 5}"));
    EXPECT_EQ(Files::ReadText(path), "{\"coins\": 5}");
    struct stat status{};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Replacing keeps the mode and leaves no temporary file behind.
    ASSERT_FALSE(Files::Write(path, Bytes{1, 2, 3}));
    EXPECT_EQ(Files::ReadBytes(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileWhole) {
    const Path path = Folder() / "save.json";
    ASSERT_FALSE(Files::Write(path, "old"));
    if (::geteuid() != 0) { // root ignores the folder's mode
        // Without write permission on the folder no entry can be created or renamed in it, so the
        // new content cannot take the old file's place.
        std::filesystem::permissions(Folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_TRUE(Files::Write(path, "new"));
        std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
        EXPECT_EQ(Files::ReadText(path), "old");
    }
    // A folder where the file should be cannot be replaced by a file.
    ASSERT_FALSE(Files::Write(Folder() / "taken" / "inner", "x"));
    EXPECT_TRUE(Files::Write(Folder() / "taken", "y"));
    EXPECT_EQ(Files::ReadText(Folder() / "taken" / "inner"), "x");
    // A file where a folder should be.
    EXPECT_TRUE(Files::Write(path / "child.json", "z"));
    EXPECT_EQ(Files::ReadText(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 2);
}

TEST_F(FilesTest, AFullDiskLeavesTheOldFileWhole) {
    const Path path = Folder() / "save.json";
    ASSERT_FALSE(Files::Write(path, "old"));
    // A cap on file size fails the write part way through, as a full disk would.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process when the cap is crossed; once ignored, it lets the write
    // fail with file_too_large.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = before;
    // Just the soft limit drops, so it may be raised again afterwards; 8192 bytes run well past
    // 1024.
    capped.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
    const std::error_code error = Files::Write(path, std::string(8192, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(Files::ReadText(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}

TEST_F(FilesTest, KeepingThePreviousCopyLeavesWhatEachWriteReplaced) {
    const Path path = Folder() / "user.dat";
    const Path previous = Files::PreviousCopy(path);
    EXPECT_EQ(previous, Folder() / "user.dat.previous");
    ASSERT_FALSE(Files::WriteKeepingPrevious(path, "first"));
    EXPECT_FALSE(Files::Exists(previous));
    ASSERT_FALSE(Files::WriteKeepingPrevious(path, "second"));
    EXPECT_EQ(Files::ReadText(previous), "first");
    // A kill between making the second name and moving it leaves that name behind; the next write takes it over.
    ASSERT_FALSE(Files::Write(Folder() / "user.dat.previous-link", "stale"));
    ASSERT_FALSE(Files::WriteKeepingPrevious(path, "third"));
    EXPECT_EQ(Files::ReadText(path), "third");
    EXPECT_EQ(Files::ReadText(previous), "second");
    // user.dat and its previous copy remain; the stale link name has been used up.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 2);
}

TEST_F(FilesTest, ReadsNothingForMissingFoldersAndUnusualFiles) {
    EXPECT_EQ(Files::ReadText(Folder() / "missing"), std::nullopt);
    EXPECT_EQ(Files::ReadText(Folder()), std::nullopt);
    ASSERT_FALSE(Files::Write(Folder() / "empty", ""));
    // An empty file is a successful read of "", distinct from the nullopt of a missing one.
    EXPECT_EQ(Files::ReadText(Folder() / "empty"), "");
    {
        // A sparse file just past the cap costs no disk.
        std::ofstream big(Folder() / "big");
        // 256 << 20 is 268,435,456, and the byte put at that offset makes the file one byte
        // larger. The block closes the stream before the read.
        big.seekp((std::streamoff{256} << 20));
        big.put('x');
    }
    EXPECT_EQ(Files::ReadBytes(Folder() / "big"), std::nullopt);
}

TEST_F(FilesTest, RemoveAnswersWhetherTheFileIsGone) {
    const Path path = Folder() / "gone";
    // Removing a missing file counts as success, since it is gone either way.
    EXPECT_TRUE(Files::Remove(path));
    ASSERT_FALSE(Files::Write(path, "x"));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_TRUE(Files::Remove(path));
    EXPECT_FALSE(Files::Exists(path));
}

} // namespace
} // namespace Axle
