/*
 * Covers the general services of the core: the main-thread queue, logging and its channels, stack
 * traces, device identity, device and network facts, dialogs, file numbering and launch arguments.
 * Device facts are faked through "device." settings, and the test restarts the application where a
 * value must survive or be worked out afresh. Queued actions run when a frame is stepped, so
 * nothing is expected from them before Step. Logged counts the log entries that contain a text,
 * which is how many side effects are checked.
 */
#include "Plugins/WexelCore/WexelCore.h"

#include "Engine/Base/Files.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/Md5.h"
#include "Tests/Support/WorldTest.h"

#include <thread>

namespace Axle {
namespace {

class WexelCoreTest : public WorldTest {};

TEST_F(WexelCoreTest, ActionsFromAnotherThreadRunAtTheEndOfTheFrameInOrderOnTheMainThread) {
    WexelCore::Get();
    std::vector<int> ran;
    std::vector<bool> onMain;
    std::thread worker([&] {
        for (int i : {1, 2}) {
            // The number is captured by value because the loop variable is gone by the time the
            // action runs; the vectors are captured by reference and outlive it.
            WexelCore::ExecuteOnMainThread([&, i] {
                ran.push_back(i);
                onMain.push_back(WexelCore::IsMainThread());
            });
        }
    });
    // Joining first guarantees that both actions are queued before the frame. It also means the
    // vectors are touched by one thread only, so they need no lock.
    worker.join();
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector{1, 2}));
    EXPECT_EQ(onMain, (std::vector{true, true}));
}

// A frame runs only the actions that were waiting when its batch began. An action that queues
// another therefore cannot keep the frame from ending, and one that throws is logged without
// stopping those behind it.
TEST_F(WexelCoreTest, AnActionQueuedByABatchRunsInTheNextFrameAndAFailingOneSparesTheRest) {
    std::vector<std::string> ran;
    WexelCore::ExecuteOnMainThread([&] {
        ran.emplace_back("first");
        WexelCore::ExecuteOnMainThread([&] { ran.emplace_back("queued by first"); });
    });
    WexelCore::ExecuteOnMainThread([] { throw std::runtime_error("broken action"); });
    WexelCore::ExecuteOnMainThread([&] { ran.emplace_back("after the failure"); });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure"}));
    EXPECT_EQ(Logged("broken action"), 1);
    Step();
    EXPECT_EQ(ran.back(), "queued by first");
    TakeExceptions();
}

TEST_F(WexelCoreTest, LogCallsCarryTheirSectionsAndDebugLogWritesNothing) {
    WexelCore::Log("plain line", {"System"});
    WexelCore::LogWarning("warning line");
    WexelCore::LogError("error line");
    WexelCore::DebugLog("hidden line");
    EXPECT_EQ(Logged("<color=#ff8800>[Log: ]</color> plain line"), 1);
    EXPECT_EQ(Logged("<color=#B9D7ED>[LogWarning: ]</color> warning line"), 1);
    EXPECT_EQ(Logged("<color=#ff0000>[LogError: ]</color> error line"), 1);
    // DebugLog must leave no trace in the log, so the count here is zero where the three calls
    // above give one each.
    EXPECT_EQ(Logged("hidden line"), 0);
}

TEST_F(WexelCoreTest, StackTracesStartWithTheTitleAndTheirOwnFrame) {
    const std::string flat = WexelCore::GetStackTrace("Title", false);
    // In the flat form the title runs straight into the first frame and frames end in ":::"; in
    // the other form each stands on its own line. Anything that parses these traces depends on
    // that.
    EXPECT_TRUE(flat.starts_with("TitleWexelCore.GetStackTrace:::")) << flat;
    const std::string lines = WexelCore::GetStackTrace("Title", true);
    EXPECT_TRUE(lines.starts_with("Title\nWexelCore.GetStackTrace\n")) << lines;

    WexelCore::Assert(true, "never shown");
    EXPECT_EQ(Logged("ASSERT failed"), 0);
}

// An empty channel list stands for "Default", so switching that channel off silences calls that
// name none. One active channel in a list is enough: "Audio" was never set up and counts as
// active, which outweighs the disabled "Default".
TEST_F(WexelCoreTest, AnUnknownChannelIsRegisteredAsActive) {
    WexelCore::Get();
    EXPECT_TRUE(WexelCore::IsAnyLogChannelActive({}));
    WexelCore::SetLogChannelStatus("Default", false);
    EXPECT_FALSE(WexelCore::IsAnyLogChannelActive({}));
    EXPECT_TRUE(WexelCore::IsAnyLogChannelActive({"Default", "Audio"}));
}

TEST_F(WexelCoreTest, TheFirstStartStoresTheVendorIdAndLaterStartsKeepIt) {
    Settings::Set("device.secureId", "abc");
    WexelCore::Get();
    const Path file = DataFolder() / "deviceid.dat";
    // The stored id is the MD5 digest of the secure id "abc" in hexadecimal, not the secure id
    // itself.
    EXPECT_EQ(Files::ReadText(file), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(WexelCore::DeviceIdentifier(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Logged("WexelCore: stored new device id to file."), 1);

    Restart();
    // The source value is changed after the restart, so getting the old digest proves that the
    // file takes precedence over the setting.
    Settings::Set("device.secureId", "changed");
    EXPECT_EQ(WexelCore::DeviceIdentifier(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Logged("WexelCore: retrieved device id from file."), 1);
}

// A file that exists is believed even when it is empty: the id is then an empty string and no new
// one is made, so callers must cope with it.
TEST_F(WexelCoreTest, AnEmptyDeviceIdFileGivesAnEmptyId) {
    ASSERT_FALSE(Files::Write(DataFolder() / "deviceid.dat", std::string_view()));
    EXPECT_EQ(WexelCore::DeviceIdentifier(), "");
}

// With no setting to read, a 32-character id is made up. The same value after the restart shows
// that it was saved and not drawn again.
TEST_F(WexelCoreTest, WithoutASettingTheSecureIdIsDrawnOncePerInstall) {
    const std::string first = WexelCore::AndroidDeviceIdentifier();
    EXPECT_EQ(first.size(), 32u);
    RestartAfterKill();
    EXPECT_EQ(WexelCore::AndroidDeviceIdentifier(), first);
}

// The lengths cover different padding cases. The empty text and the 43-character sentence fit one
// 64-byte block with their padding, while 100 characters need two.
TEST_F(WexelCoreTest, Md5MatchesKnownDigests) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Md5Hex(std::string(100, 'a')), "36a92cc94a9e0fa21f625f8bfb007adf");
}

// Reading stops at the second dot, so 8.1.0 becomes 8.1, and the API level further on is ignored.
// Text without a number gives 0, not an error.
TEST_F(WexelCoreTest, TheOsVersionIsTheNumberAtTheStart) {
    EXPECT_FLOAT_EQ(WexelCore::ParseOSVersion("Android OS 11 / API-30"), 11.0f);
    EXPECT_FLOAT_EQ(WexelCore::ParseOSVersion("Android OS 8.1.0 / API-27"), 8.1f);
    EXPECT_FLOAT_EQ(WexelCore::ParseOSVersion("Android OS 9 / API-28"), 9.0f);
    EXPECT_FLOAT_EQ(WexelCore::ParseOSVersion("no number"), 0.0f);
}

// One faked device and the power index expected for it. The numbers are kept as text because
// settings take strings.
struct PowerCase {
    const char* cores;
    const char* memory;
    const char* gpu;
    const char* manufacturer;
    int power;
};

TEST_F(WexelCoreTest, ThePowerIndexFollowsProcessorsMemoryAndTheShippedGpuCategories) {
    // Too little memory outweighs many cores: 8 cores with 2047 MB give 0, while 4 cores with 3072
    // MB give 2. A recognised GPU can lift a weak device, as the rows with 2 cores and 2048 MB
    // show by reaching 2 or 3. In the last row the manufacturer holds a strong device down to 1.
    const PowerCase cases[] = {
        {"4", "3072", "", "Debian", 2},
        {"8", "2047", "", "Debian", 0},
        {"3", "4096", "", "Debian", 1},
        {"2", "2048", "llvmpipe (LLVM 15.0.6, 256 bits)", "Debian", 2},
        {"2", "2048", "NVIDIA GeForce RTX 3060/PCIe/SSE2", "Debian", 3},
        {"8", "8192", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Debian", 3},
        {"8", "8192", "NVIDIA GeForce RTX 3060/PCIe/SSE2", "Amazon", 1},
    };
    for (const PowerCase& sample : cases) {
        Settings::Set("device.cores", sample.cores);
        Settings::Set("device.memoryMb", sample.memory);
        Settings::Set("device.gpu", sample.gpu);
        Settings::Set("device.manufacturer", sample.manufacturer);
        // The restart comes after the settings are written, so each row is judged by a fresh start
        // and not by values left from the row before.
        RestartAfterKill();
        EXPECT_EQ(WexelCore::GetDevicePowerIndex(), sample.power) << sample.gpu << " " << sample.cores;
    }
}

TEST_F(WexelCoreTest, TheConnectionTypeFollowsTheNetwork) {
    using enum WexelCore::ConnectionType;
    EXPECT_EQ(WexelCore::GetConnectionType(), Wifi);
    Settings::Set("device.network", "mobile");
    // Only the first entry spells out std::pair; the bare braces after it take their type from it.
    // The subtype is read anew at each call, so no restart is needed between entries.
    for (const auto& [subtype, type] : {std::pair{"13", Mobile4G},
                                        {"20", Mobile5G},
                                        {"16", Unknown},
                                        {"0", Unknown},
                                        {"1", Mobile2G},
                                        {"3", Mobile3G}}) {
        Settings::Set("device.mobileSubtype", subtype);
        EXPECT_EQ(WexelCore::GetConnectionType(), type) << subtype;
    }
    // Being offline wins over the mobile network and subtype that are still set from the loop.
    Settings::Set("device.online", "false");
    EXPECT_EQ(WexelCore::GetConnectionType(), None);
}

TEST_F(WexelCoreTest, LimitedTrackingGivesTheZeroIdWhichAndroidKeeps) {
    // 36 characters is the length of a UUID in text form: 32 digits and 4 hyphens.
    EXPECT_EQ(WexelCore::AdvertisingIdentifier().size(), 36u);
    Settings::Set("device.limitAdTracking", "true");
    EXPECT_EQ(WexelCore::AdvertisingIdentifier(), "00000000-0000-0000-0000-000000000000");
    // The variant with a fallback returns the zero id too, so limited tracking is not replaced by
    // some other identifier.
    EXPECT_EQ(WexelCore::AdvertisingIdentifierWithFallback(), "00000000-0000-0000-0000-000000000000");
}

TEST_F(WexelCoreTest, TheAppSetIdArrivesSomeFramesAfterStartUp) {
    const Ref<WexelCore> core = WexelCore::Get();
    EXPECT_FALSE(core->IsAppSetIdAvailable());
    // The id is empty until it has arrived, so callers must ask IsAppSetIdAvailable before
    // dereferencing it, as the assertion does here.
    ASSERT_TRUE(StepUntil([&] { return core->IsAppSetIdAvailable(); }, 1.0));
    EXPECT_EQ(core->AppSetId()->size(), 36u);
    EXPECT_NE(*core->AppSetId(), "00000000-0000-0000-0000-000000000000");
}

// The handler runs before ShowSystemDialog returns, which is why the answers are checked without
// stepping a frame. Opening a second dialog from inside the handler must work as well; true stands
// for the first button.
TEST_F(WexelCoreTest, TheSystemDialogAnswersYesAtOnceAndMayBeAskedAgainFromItsHandler) {
    std::vector<bool> answers;
    WexelCore::ShowSystemDialog("Title", "Message", "Yes", "No", [&](bool first) {
        answers.push_back(first);
        WexelCore::ShowSystemDialog("Again", "", "Yes", "No", [&](bool second) { answers.push_back(second); });
    });
    EXPECT_EQ(answers, (std::vector{true, true}));
}

TEST_F(WexelCoreTest, NumberedPicturesCountFromTheFileNameAlone) {
    EXPECT_EQ(WexelCore::CreateNumberedFilenameInPhotoStorage("shot.png"), "shot0001.png");
    // The data folder's own path holds digits, which must not count.
    ASSERT_FALSE(Files::Write(DataFolder() / "shot0007.png", std::string_view("png")));
    // The next number follows the highest one found, not the number of files: one file numbered
    // 0007 leads to 0008, padded to four digits.
    EXPECT_EQ(WexelCore::CreateNumberedFilenameInPhotoStorage("shot.png"), "shot0008.png");
}

TEST_F(WexelCoreTest, LaunchArgumentsSplitAtCommasQuotesAndSpaces) {
    Settings::Set("device.launchArguments", "a,b c");
    EXPECT_EQ(WexelCore::GetCommandLineArgs(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(WexelCoreTest, StartUpReportsTheDeviceAndItsStorage) {
    WexelCore::Get();
    EXPECT_EQ(Logged("System Specs:\n  MANUFACTURER: Debian\n  DEVICE: Desktop"), 1);
    EXPECT_EQ(Logged("AVAILABLE STORAGE: "), 1);
    EXPECT_EQ(Logged("TOTAL STORAGE: "), 1);
    // One byte count belongs to the available storage and one to the total.
    EXPECT_EQ(Logged(" bytes)"), 2);
}

} // namespace
} // namespace Axle
