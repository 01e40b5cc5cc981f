// A disk that fills up and a data folder that turns read-only under a returning player: each write of the save
// fails with a plain message, the old save stays whole, and the game plays on.
#include "Tests/Robustness/GameRun.h"
#include "Tests/Robustness/Scripts.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace Axle::Robustness {
namespace {

using namespace std::chrono_literals;

class FullDiskTest : public testing::Test {
protected:
    FullDiskTest()
        : m_root(std::filesystem::temp_directory_path() / ("axlebreak-disk-" + std::to_string(::getpid()))) {}
    ~FullDiskTest() override {
        if (m_mounted) {
            ::umount2(Disk().c_str(), MNT_DETACH);
        }
        std::filesystem::remove_all(m_root);
    }

    Path Disk() const { return m_root / "disk"; }
    Path DataFolder() const { return Disk() / "data"; }

    /// A player who has started once, on a small file system of its own when one can be mounted.
    void StartPlayer(bool ownFileSystem) {
        std::filesystem::create_directories(Disk());
        if (ownFileSystem) {
            m_mounted = ::mount("tmpfs", Disk().c_str(), "tmpfs", 0, "size=4m,mode=0700") == 0;
            if (!m_mounted) {
                GTEST_SKIP() << "a small file system could not be mounted here: " << std::strerror(errno);
            }
        }
        GameRun first({.dataFolder = DataFolder(), .script = std::string(k_firstStart), .scratch = m_root});
        ASSERT_EQ(first.Wait(300s), 0) << first.Output();
        m_save = Files::ReadText(DataFolder() / "user.dat").value_or("");
        ASSERT_TRUE(ReadSavedTable(DataFolder(), "user"));
    }

    /// Plays a round on the troubled disk: the game must carry it through and say why a save failed. The old save
    /// stays as it was.
    void PlayExpectingFailedSaves(std::string_view message, std::size_t fileSizeLimit = 0) {
        const std::string output = PlayTroubled(fileSizeLimit);
        EXPECT_NE(output.find(message), std::string::npos) << output;
        EXPECT_EQ(Files::ReadText(DataFolder() / "user.dat"), m_save);
    }

    std::string PlayTroubled(std::size_t fileSizeLimit = 0) {
        GameRun round({.dataFolder = DataFolder(),
                       .script = std::string(k_play),
                       .scratch = m_root,
                       .fileSizeLimit = fileSizeLimit});
        EXPECT_EQ(round.Wait(600s), 0) << round.Output();
        return round.Output();
    }

    std::string SaveFailure(std::string_view reason) const {
        return "Prefs: could not write '" + (DataFolder() / "user.dat").string() + "': " + std::string(reason);
    }

    void ExpectAStartThatCarriesOn() {
        GameRun round({.dataFolder = DataFolder(), .script = std::string(k_comeBack), .scratch = m_root});
        EXPECT_EQ(round.Wait(600s), 0) << round.Output();
        EXPECT_TRUE(ReadSavedTable(DataFolder(), "user"));
    }

    Path m_root;
    bool m_mounted = false;
    std::string m_save;
};

TEST_F(FullDiskTest, WritesThatFailPartWayKeepTheOldSave) {
    // A cap on each file's size fails writes part way through as a full disk does, without needing root. It is
    // smaller than the save and larger than the little files beside it.
    StartPlayer(false);
    PlayExpectingFailedSaves(SaveFailure("File too large"), m_save.size() / 2);
    ExpectAStartThatCarriesOn();
}

TEST_F(FullDiskTest, AFullDiskLeavesAWholeSaveAndAPlayableGame) {
    StartPlayer(true);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    {
        // Everything that is left goes to one file; the disk keeps nothing back for the game.
        std::ofstream filler(Disk() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    // Each save that replaces a file frees the room of the one it replaced, so saves of the same size may still
    // succeed; others fail. Either way the save on the disk is a whole one.
    const std::string output = PlayTroubled();
    EXPECT_NE(output.find("No space left on device"), std::string::npos) << output;
    EXPECT_TRUE(ReadSavedTable(DataFolder(), "user"));
    std::filesystem::remove(Disk() / "filler");
    ExpectAStartThatCarriesOn();
}

TEST_F(FullDiskTest, AReadOnlyDataFolderKeepsTheOldSave) {
    // Root writes through a folder's mode, so only a file system mounted read-only stops it.
    const bool root = ::geteuid() == 0;
    StartPlayer(root);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    if (root) {
        ASSERT_EQ(::mount("tmpfs", Disk().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    } else {
        std::filesystem::permissions(DataFolder(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    PlayExpectingFailedSaves(SaveFailure(root ? "Read-only file system" : "Permission denied"));
    if (root) {
        ASSERT_EQ(::mount("tmpfs", Disk().c_str(), "tmpfs", MS_REMOUNT, nullptr), 0) << std::strerror(errno);
    } else {
        std::filesystem::permissions(DataFolder(), std::filesystem::perms::owner_all);
    }
    ExpectAStartThatCarriesOn();
}

} // namespace
} // namespace Axle::Robustness
