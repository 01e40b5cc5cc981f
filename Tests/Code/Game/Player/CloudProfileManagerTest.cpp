/*
 * Runs the cloud profile against a server held in memory, with the player prefs as the local side.
 * A load compares the server's version and device with the local ones and ends in a new profile,
 * an immediate resolution or a conflict left to the player; a save sends the next version and may
 * be taken, refused or answered with a forced profile. The server answers inside the call, so some
 * tests check at once, while others step the world to let the manager carry out what it still
 * owes.
 */
#include "Code/Game/Player/CloudProfileManager.h"

#include "Plugins/WexelCore/WexelCore.h"
#include "Tests/Support/LoggedInBackend.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// Numbers as a decoded server answer has them: every one a 64-bit float.
Value AsServerValue(const Value& value) {
    // An int 5 goes out as 5.0, so the manager has to cope with doubles in places where it wrote
    // ints.
    if (value.IsNumber()) {
        return Value(value.AsDouble());
    }
    // Goes down into nested maps, so that numbers inside them are converted too; other kinds pass
    // through as they are.
    if (value.IsMap()) {
        ValueMap map;
        for (const auto& [key, inner] : value.AsMap()) {
            map[key] = AsServerValue(inner);
        }
        return Value(map);
    }
    return value;
}

/// A profile server that keeps one profile and takes a save only when it is the next version.
class ProfileServer : public LoggedInBackend {
public:
    // Empty stands for a player who has never saved to the cloud.
    std::optional<ValueMap> profile;
    bool forceCloud = false;
    /// When set, the next save is answered "force" with this map to take back.
    std::optional<ValueMap> forceBack;
    // Counts the requests to save, including those that are refused.
    int saves = 0;

    // Calls back before it returns. Requests other than the two profile calls get no answer, and
    // failure is never reported.
    void Execute(const std::string& name, const ValueMap& data, WexelBackend::SuccessCallback success,
                 WexelBackend::FailureCallback, float) override {
        if (name == "GetUserProfile") {
            ValueMap answer;
            if (profile) {
                answer["userProfile"] = AsServerValue(Value(*profile));
            }
            if (forceCloud) {
                answer["force"] = Value(true);
            }
            success(answer);
        } else if (name == "SetUserProfile") {
            ++saves;
            const ValueMap& sent = data.Find("userProfile")->AsMap();
            // With nothing held the version counts as 0, so the first save must come as version 1.
            const int held = profile ? static_cast<int>(profile->Find("version")->AsDouble()) : 0;
            ValueMap answer;
            // Takes the sent profile whatever its version, and just once, since the map is cleared
            // afterwards.
            if (forceBack) {
                answer["result"] = Value("force");
                answer["forceBack"] = AsServerValue(Value(*forceBack));
                profile = sent;
                forceBack.reset();
            } else if (sent.Find("version")->AsInt() == held + 1) {
                answer["result"] = Value("success");
                profile = sent;
            } else {
                // A refused save changes nothing here: with version 5 held, a sent 2 gets the held
                // profile back, and only 6 would have been stored.
                answer["result"] = Value("sync");
                answer["currentProfile"] = AsServerValue(Value(*profile));
            }
            success(answer);
        }
    }

    // Needs a profile on the server; a key missing from it reads as -1.
    std::int32_t Int(const std::string& key) const {
        const Value* value = profile->Find(key);
        return value ? static_cast<std::int32_t>(value->AsDouble()) : -1;
    }
};

class CloudProfileManagerTest : public WorldTest {
protected:
    CloudProfileManagerTest() {
        WexelPlayerPrefs::Get();
        auto owned = std::make_unique<ProfileServer>();
        // The backend takes ownership on the next line, so this plain pointer is kept for the
        // tests to set up and inspect the server.
        server = owned.get();
        WexelBackend::Get()->Init(std::move(owned));
        manager = Make<CloudProfileManager>();
        WexelPlayerPrefs::SetCloudPrefsInstance(manager.Get());
        Step();
    }
    // The prefs hold the manager statically, so it is taken out before it goes away with this
    // test.
    ~CloudProfileManagerTest() override { WexelPlayerPrefs::SetCloudPrefsInstance(nullptr); }

    /// A profile saved as version 5 by another device, holding 900 Premium.
    void ServerHoldsAnotherDevicesProfile(const std::string& device = "other-device") {
        // Numbers and flags carry a letter for their kind, but text does not: "sRank~Name" is read
        // locally as "sRank.Name", with its s. The time stamp is text in seconds since 1970.
        server->profile =
            ValueMap{{"version", Value(5)},       {"device", Value(device)}, {"iPremium", Value(900)},
                     {"iNumCarsOwned", Value(3)}, {"timeStamp", Value("0")}, {"sRank~Name", Value("Gold")}};
    }
    // The last argument leaves the cloud out, so this reads the local file alone, with -1 for a
    // missing key.
    static int Local(const std::string& key) { return WexelPlayerPrefs::GetInt(key, -1, false); }

    ProfileServer* server = nullptr;
    Ref<CloudProfileManager> manager;
};

TEST_F(CloudProfileManagerTest, KeysArePrefixedByKindWithTheirDotsReplaced) {
    // The server has no profile yet, so the load makes a fresh one for the writes below to go
    // into.
    manager->LoadProfile();
    Step(2);
    WexelPlayerPrefs::SetInt("Micro.Engine", 3, true);
    WexelPlayerPrefs::SetString("Name.Last", "Ada", true);
    manager->SetInt("version", 7);
    const ValueMap& profile = *manager->Profile();
    EXPECT_EQ(profile.Find("iMicro~Engine")->AsInt(), 3);
    EXPECT_EQ(profile.Find("Name~Last")->AsText(), "Ada");
    EXPECT_EQ(profile.Find("version")->AsInt(), 7);
    EXPECT_EQ(manager->GetInt("version", -1), -1) << "reads look behind the prefix, where version never is";
    EXPECT_FALSE(manager->HasKey("Micro.Engine")) << "so reads with the cloud flag fall through to the file";
    EXPECT_TRUE(manager->HasKey("version"));
    EXPECT_FALSE(manager->IsValidKey(std::string(65, 'k')));
    // A key too long for the cloud is kept out of the profile, but the local write still goes
    // through.
    WexelPlayerPrefs::SetInt(std::string(65, 'k'), 1, true);
    EXPECT_FALSE(profile.Contains("i" + std::string(65, 'k')));
    EXPECT_EQ(Local(std::string(65, 'k')), 1);
}

// Covers a whole number, a fraction and a flag, which get the prefixes i, f and b. The new version
// number must end up on both sides, or the next load would see them differ.
TEST_F(CloudProfileManagerTest, APlayerWithoutACloudProfileGetsTheLocalValuesSavedAsVersionOne) {
    WexelPlayerPrefs::SetInt("Premium", 40);
    WexelPlayerPrefs::SetFloat("MusicVolume", 0.5f);
    WexelPlayerPrefs::SetBool("Seen", true);
    manager->LoadProfile();
    Step(3);
    EXPECT_EQ(server->saves, 1);
    EXPECT_EQ(server->Int("version"), 1);
    EXPECT_EQ(server->Int("iPremium"), 40);
    EXPECT_EQ(server->profile->Find("fMusicVolume")->AsFloat(), 0.5f);
    EXPECT_TRUE(server->profile->Find("bSeen")->AsBool());
    EXPECT_EQ(server->profile->Find("device")->AsText(), WexelCore::DeviceIdentifier());
    EXPECT_EQ(Local("version"), 1);
    EXPECT_FALSE(WexelPlayerPrefs::ConflictInProgress());
}

// Version and device both match, so nobody else has saved in between and there is nothing to ask
// the player. The local values go up as version 6.
TEST_F(CloudProfileManagerTest, TheSameDevicesProfileAtTheLocalVersionResolvesToLocalAtOnce) {
    WexelPlayerPrefs::SetInt("version", 5);
    ServerHoldsAnotherDevicesProfile(WexelCore::DeviceIdentifier());
    manager->LoadProfile();
    Step(3);
    EXPECT_FALSE(manager->IsConflictPopupPending());
    EXPECT_FALSE(WexelPlayerPrefs::ConflictInProgress());
    EXPECT_EQ(server->Int("version"), 6);
}

// For the tests that start from an open conflict, where the version numbers agree but the device
// differs.
class CloudConflictTest : public CloudProfileManagerTest {
protected:
    /// Another device's version 5 against the local version 5 with 40 Premium: a conflict for the player.
    void LoadConflict() {
        WexelPlayerPrefs::SetInt("version", 5);
        WexelPlayerPrefs::SetInt("Premium", 40);
        ServerHoldsAnotherDevicesProfile();
        manager->LoadProfile();
        Step(2);
    }
};

TEST_F(CloudConflictTest, AnotherDevicesProfileIsAConflictWithBothSidesSummed) {
    LoadConflict();
    EXPECT_TRUE(WexelPlayerPrefs::ConflictInProgress());
    EXPECT_TRUE(manager->IsConflictPopupPending()) << "without menus the popup waits";
    const CloudProfileManager::ConflictData conflict = manager->ConflictInfo();
    EXPECT_EQ(conflict.m_cloudPremium, 900);
    EXPECT_EQ(conflict.m_localPremium, 40);
    EXPECT_EQ(conflict.m_cloudCars, 3);
    EXPECT_EQ(conflict.m_cloudTimeStamp, "1970-01-01 00:00:00");
    EXPECT_EQ(server->saves, 0) << "owed saves wait for the player's choice";
    // Further frames must not let the save slip out, as it would overwrite the other device's
    // profile before the player has chosen.
    Step(3);
    EXPECT_EQ(server->saves, 0);
}

// Built without any load, so no cloud data exists and that half must stay at zero and empty text.
TEST_F(CloudProfileManagerTest, WithoutACloudProfileTheSummaryHoldsOnlyThisDevicesSave) {
    WexelPlayerPrefs::SetInt("Premium", 40);
    WexelPlayerPrefs::SetInt("NumCarsOwned", 2);
    manager->BuildConflictSummary();
    const CloudProfileManager::ConflictData conflict = manager->ConflictInfo();
    EXPECT_EQ(conflict.m_localPremium, 40);
    EXPECT_EQ(conflict.m_localCars, 2);
    EXPECT_FALSE(conflict.m_localTimeStamp.empty()) << "this device's save has the file's write time";
    EXPECT_EQ(conflict.m_cloudPremium, 0) << "the local file must not stand in for the cloud";
    EXPECT_EQ(conflict.m_cloudCars, 0);
    EXPECT_EQ(conflict.m_cloudTimeStamp, "");
}

TEST_F(CloudConflictTest, TakingTheCloudReplacesTheLocalFile) {
    LoadConflict();
    // Written after the conflict arose and unknown to the cloud. It has to vanish, which shows
    // that the local file is replaced and not merged.
    WexelPlayerPrefs::SetInt("OnlyHere", 1);
    WexelPlayerPrefs::ResolveConflictTakeCloudPrefs();
    EXPECT_FALSE(WexelPlayerPrefs::ConflictInProgress());
    EXPECT_EQ(Local("Premium"), 900);
    EXPECT_EQ(Local("version"), 5);
    EXPECT_EQ(Local("OnlyHere"), -1);
    EXPECT_EQ(WexelPlayerPrefs::GetString("sRank.Name", "", false), "Gold");
    EXPECT_EQ(WexelPlayerPrefs::GetString("device", "", false), "other-device");
}

// The save must go up as the server's version plus one, 5 + 1 = 6, because the server refuses any
// other number.
TEST_F(CloudConflictTest, TakingLocalSavesTheLocalValuesOverTheCloud) {
    LoadConflict();
    WexelPlayerPrefs::ResolveConflictTakeLocalPrefs();
    Step(2);
    EXPECT_EQ(server->saves, 1);
    EXPECT_EQ(server->Int("iPremium"), 40);
    EXPECT_EQ(server->Int("version"), 6);
    EXPECT_EQ(Local("version"), 6);
}

TEST_F(CloudProfileManagerTest, ASaveThatMeetsANewerServerVersionBecomesAConflict) {
    manager->LoadProfile();
    Step(3);
    // The load left version 1 on both sides. Swapping in version 5 here plays another device that
    // saved meanwhile, so the save below arrives as 2 and is refused.
    ServerHoldsAnotherDevicesProfile();
    manager->SetInt("Premium", 10);
    manager->SaveProfile();
    EXPECT_EQ(manager->Version(), 5);
    EXPECT_TRUE(WexelPlayerPrefs::ConflictInProgress());
    // The held copy came from the server, so the number in it is a double.
    EXPECT_EQ(manager->Profile()->Find("iPremium")->AsDouble(), 900.0) << "the server's copy is held";
}

TEST_F(CloudProfileManagerTest, AForcedSaveReplacesTheLocalFileWithWhatComesBack) {
    manager->LoadProfile();
    Step(3);
    WexelPlayerPrefs::SetInt("Premium", 40);
    // The map has the cloud's prefixed keys, while the checks below read the plain names from the
    // local file.
    server->forceBack = ValueMap{{"iPremium", Value(7)}, {"fSpeed", Value(1.5)}};
    manager->SaveProfile();
    EXPECT_EQ(Local("Premium"), 7);
    EXPECT_EQ(WexelPlayerPrefs::GetFloat("Speed", 0.0f, false), 1.5f);
}

TEST_F(CloudProfileManagerTest, ServerEntriesTheLocalFileCannotHoldAreSkipped) {
    ServerHoldsAnotherDevicesProfile();
    // Three entries fail for different reasons: a prefix with no name after it, a key with an
    // equals sign, and a number far beyond the 2147483647 that a 32-bit int can hold.
    server->profile->Append("i", Value(1));
    server->profile->Append("bad=key", Value("x"));
    server->profile->Append("iHuge", Value(1e12));
    // Makes the load take the cloud's side without a conflict, so that the copying into the local
    // file runs at once.
    server->forceCloud = true;
    manager->LoadProfile();
    Step(2);
    EXPECT_EQ(Local("Premium"), 900) << "the copy goes on past the bad entries";
    EXPECT_EQ(Local("Huge"), -1);
    EXPECT_EQ(Logged("skipping server key"), 3);
}

TEST_F(CloudProfileManagerTest, AMalformedAnswerIsLoggedAndReturnsToIdle) {
    // It has a device but no version, without which the load cannot compare the two sides.
    server->profile = ValueMap{{"device", Value("x")}};
    manager->LoadProfile();
    EXPECT_EQ(manager->CurrentState(), CloudProfileManager::State::Idle);
    EXPECT_FALSE(manager->IsAvailable());
    const std::vector<std::string> logged = TakeExceptions();
    // Asserted, as the next line reads the first entry.
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_NE(logged[0].find("the profile has no version number"), std::string::npos);
}

} // namespace
} // namespace Axle
