/*
 * Drives the WexelPlayerPrefs facade against a real user.dat and a cloud held in memory, then
 * checks the file's text, the log and the calls the cloud received. Setters change the local table
 * and mark it dirty, and a Step writes it, so most tests step before they read the file or
 * restart. Cloud tests install the provider first and create the facade after it. The provider is
 * a member of the fixture, so the facade must let go of it before the fixture ends.
 */
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

#include "Engine/Base/Settings.h"
#include "Engine/Scene/Application.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

/// A cloud copy held in memory, keeping the keys that start with "Cloud".
class MemoryCloud : public WexelPlayerPrefs::ICloudPrefsProvider {
public:
    // Can be switched in the middle of a test to take the cloud away from a facade that already
    // uses it.
    bool available = true;
    std::map<std::string, Prefs::Entry> values;
    // Holds the sync and conflict calls in the order they arrive, so a test can compare the whole
    // sequence. Reads and writes of values leave no mark here.
    std::vector<std::string> calls;

    bool IsAvailable() const override { return available; }
    bool IsSignedIn() const override { return true; }
    bool IsValidKey(const std::string& key) const override { return key.starts_with("Cloud"); }
    bool HasKey(const std::string& key) const override { return values.contains(key); }
    void SetInt(const std::string& key, std::int32_t value) override { values[key] = value; }
    void SetBool(const std::string& key, bool value) override { values[key] = value; }
    void SetFloat(const std::string& key, float value) override { values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override {
        const auto found = values.find(key);
        // An entry is a variant, so std::get throws if the key was last stored as another type
        // than an integer.
        return found == values.end() ? defaultValue : std::get<std::int32_t>(found->second);
    }
    // These three getters answer the default even after a matching setter, so this cloud can show
    // where a read came from for integers alone.
    bool GetBool(const std::string& /*key*/, bool defaultValue) const override { return defaultValue; }
    float GetFloat(const std::string& /*key*/, float defaultValue) const override { return defaultValue; }
    std::string GetString(const std::string& /*key*/, const std::string& defaultValue) const override {
        return defaultValue;
    }
    void Delete(const std::string& key) override { values.erase(key); }
    void DeleteAll() override { values.clear(); }
    void Sync() override { calls.emplace_back("Sync"); }
    void ResolveConflictTakeCloudPrefs() override { calls.emplace_back("TakeCloud"); }
    void ResolveConflictTakeLocalPrefs() override { calls.emplace_back("TakeLocal"); }
};

class WexelPlayerPrefsTest : public WorldTest {
protected:
    // The constructor runs before the test body, so the salt is in place when the body first
    // touches the prefs.
    WexelPlayerPrefsTest() { Settings::Set("prefs.salt", "TestSalt"); }
    // Members are destroyed after this body has run, so clearing the pointer here keeps the facade
    // from holding a dangling m_cloud.
    ~WexelPlayerPrefsTest() override { WexelPlayerPrefs::SetCloudPrefsInstance(nullptr); }

    Path UserFile() const { return DataFolder() / "user.dat"; }
    /// A cloud that the facade uses from its creation on.
    void UseCloud() {
        // The order matters: the creation in Get looks for a cloud and logs whether it found one.
        WexelPlayerPrefs::SetCloudPrefsInstance(&m_cloud);
        WexelPlayerPrefs::Get();
    }

    MemoryCloud m_cloud;
};

TEST_F(WexelPlayerPrefsTest, AFirstStartWritesAnEmptyFileAndThenOnlyTheSaveVersion) {
    WexelPlayerPrefs::Get();
    EXPECT_EQ(Logged("WexelPlayerPrefs: SaveVersion missing - wiping local prefs (fresh save/pre-SaveVersion upgrade) "
                     "and setting SaveVersion=1"),
              1);
    // The creation writes the wiped table at once, without a Step. The first line follows the
    // number of entries, 0 here and 1 after the Step below, when SaveVersion has reached the file.
    EXPECT_EQ(Files::ReadText(UserFile()), "0\n");
    EXPECT_EQ(Logged("WexelPlayerPrefs: Cloud storage is UNAVAILABLE"), 1);
    Step();
    const std::string text = Files::ReadText(UserFile()).value_or("");
    // An integer entry ends in a comma, the letter i and the value, so SaveVersion 1 ends in
    // ",i1". What stands between the equals sign and the comma is left open.
    EXPECT_TRUE(text.starts_with("1\nSaveVersion=")) << text;
    EXPECT_TRUE(text.ends_with(",i1\n")) << text;
}

TEST_F(WexelPlayerPrefsTest, ValuesSurviveARestartAndChangesOfAFrameAreOneWrite) {
    WexelPlayerPrefs::SetInt("Coins", 250);
    WexelPlayerPrefs::SetString("LastStage", "Desert");
    WexelPlayerPrefs::SetBool("Sound", true);
    WexelPlayerPrefs::SetFloat("Volume", 0.75f);
    // The dirty flag stands in for counting writes: it is set after four setters and clear after a
    // single Step.
    EXPECT_TRUE(WexelPlayerPrefs::LocalPrefs()->Dirty());
    Step();
    EXPECT_FALSE(WexelPlayerPrefs::LocalPrefs()->Dirty());
    RestartAfterKill();
    EXPECT_EQ(WexelPlayerPrefs::GetInt("Coins"), 250);
    EXPECT_EQ(WexelPlayerPrefs::GetString("LastStage"), "Desert");
    EXPECT_TRUE(WexelPlayerPrefs::GetBool("Sound"));
    // 0.75 has an exact binary form, so plain equality holds after the trip through the text file.
    EXPECT_EQ(WexelPlayerPrefs::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(Logged("SaveVersion missing"), 1) << "only the first start wipes";
}

TEST_F(WexelPlayerPrefsTest, PausingWritesAtOnceEvenWhileSavesAreHeldBack) {
    WexelPlayerPrefs::Get();
    // Gets the write of the first start out of the way, so the dirty flag below can come from
    // Coins alone.
    Step();
    *Prefs::m_blockAutoSave = true;
    WexelPlayerPrefs::SetInt("Coins", 9);
    // A normal Step would write Coins and clear the flag. With saves blocked the table stays
    // dirty, and pausing then has to write past the block.
    Step();
    EXPECT_TRUE(WexelPlayerPrefs::LocalPrefs()->Dirty());
    Application::SetPaused(true);
    EXPECT_FALSE(WexelPlayerPrefs::LocalPrefs()->Dirty());
    RestartAfterKill();
    EXPECT_EQ(WexelPlayerPrefs::GetInt("Coins"), 9);
}

TEST_F(WexelPlayerPrefsTest, AnEditedFileIsDiscardedAndTheTableStartsAfresh) {
    WexelPlayerPrefs::SetInt("Coins", 250);
    Step();
    std::string text = Files::ReadText(UserFile()).value_or("");
    // Three digits replace three, so 250 becomes 999 while the rest of the entry stays as it was
    // and no longer fits the value. If the text were missing, replace would throw for the npos
    // position instead of letting the test go on with an unedited file.
    text.replace(text.find(",i250"), 5, ",i999");
    // A false answer from Write stands for success.
    ASSERT_FALSE(Files::Write(UserFile(), text));
    RestartAfterKill();
    // The default of -1 differs from both the written 250 and the edited 999, so it shows that
    // neither was kept.
    EXPECT_EQ(WexelPlayerPrefs::GetInt("Coins", -1), -1);
    EXPECT_EQ(Logged("Prefs: 'user.dat' parse error! Check value error"), 1);
    // The log is counted over both runs: one wipe at the first start and one after the file was
    // discarded.
    EXPECT_EQ(Logged("SaveVersion missing"), 2);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("SaveVersion"), 1);
}

TEST_F(WexelPlayerPrefsTest, WithoutAFacadeSettersDoNothingAndGettersAnswerTheirDefault) {
    // After Destroy no facade is made on demand, so the static calls below find none. The Step
    // lets the destruction finish.
    WexelSingleton<WexelPlayerPrefs>::Destroy();
    Step();
    WexelPlayerPrefs::SetInt("Coins", 3);
    // The answer is the default 7 and not the 3 passed just before, so the setter stored nothing.
    EXPECT_EQ(WexelPlayerPrefs::GetInt("Coins", 7), 7);
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("Coins"));
    EXPECT_EQ(WexelPlayerPrefs::LocalPrefs(), nullptr);
}

TEST_F(WexelPlayerPrefsTest, CloudCallsReachTheProviderOnlyForItsKeysAndWhenAsked) {
    UseCloud();
    EXPECT_EQ(Logged("WexelPlayerPrefs: Cloud storage is AVAILABLE"), 1);
    // The last argument asks for the cloud. CloudCoins has the right prefix and asks, LocalCoins
    // fails the prefix and CloudGems does not ask, which leaves one value in the cloud.
    WexelPlayerPrefs::SetInt("CloudCoins", 5, true);
    WexelPlayerPrefs::SetInt("LocalCoins", 6, true); // the cloud does not keep it
    WexelPlayerPrefs::SetInt("CloudGems", 7, false); // not asked for
    EXPECT_EQ(m_cloud.values.size(), 1U);
    EXPECT_EQ(WexelPlayerPrefs::LocalPrefs()->GetInt("CloudCoins", 0), 5) << "the local table always gets it";

    // The two copies are made to differ, 50 in the cloud and 5 in the local table, so each read
    // shows where it came from.
    m_cloud.values["CloudCoins"] = 50;
    EXPECT_EQ(WexelPlayerPrefs::GetInt("CloudCoins", 0, true), 50);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("CloudCoins", 0, false), 5);
    EXPECT_EQ(WexelPlayerPrefs::GetInt("LocalCoins", 0, true), 6) << "falls through to the local table";
    WexelPlayerPrefs::SetUseLocalFallThru(false);
    // The local table still holds 6, but without the fall-through a read that asks for the cloud
    // stops there and answers the default.
    EXPECT_EQ(WexelPlayerPrefs::GetInt("LocalCoins", -1, true), -1);
    WexelPlayerPrefs::SetUseLocalFallThru(true);

    // The fall-through is on again at this point, yet HasKey does not use it, unlike the getters.
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("LocalCoins", true)) << "the cloud alone answers";
    EXPECT_TRUE(WexelPlayerPrefs::HasKey("LocalCoins", false));

    WexelPlayerPrefs::DeleteKey("CloudCoins", true);
    EXPECT_FALSE(m_cloud.HasKey("CloudCoins"));
    EXPECT_FALSE(WexelPlayerPrefs::HasKey("CloudCoins"));

    m_cloud.available = false;
    WexelPlayerPrefs::SetInt("CloudCoins", 8, true);
    EXPECT_FALSE(m_cloud.HasKey("CloudCoins")) << "an unavailable cloud counts as none";
}

TEST_F(WexelPlayerPrefsTest, AConflictKeepsEveryCallLocalUntilItIsResolved) {
    UseCloud();
    WexelPlayerPrefs::MarkUnresolved();
    EXPECT_TRUE(WexelPlayerPrefs::ConflictInProgress());
    WexelPlayerPrefs::SetInt("CloudCoins", 5, true);
    // The key is valid, the cloud is available and the call asks for it, so the conflict alone
    // holds the write back.
    EXPECT_TRUE(m_cloud.values.empty());
    WexelPlayerPrefs::CloudSync();
    // The held back sync is dropped, not queued: the full list checked below has a single Sync,
    // from the later call.
    EXPECT_TRUE(m_cloud.calls.empty());

    WexelPlayerPrefs::ResolveConflictTakeCloudPrefs();
    EXPECT_FALSE(WexelPlayerPrefs::ConflictInProgress());
    EXPECT_TRUE(WexelPlayerPrefs::UseCloud());
    // No conflict is open any more, but the call still reaches the provider and logs the
    // re-enabling line again, hence the count of 2 at the end.
    WexelPlayerPrefs::ResolveConflictTakeLocalPrefs();
    WexelPlayerPrefs::CloudSync();
    EXPECT_EQ(m_cloud.calls, (std::vector<std::string>{"TakeCloud", "TakeLocal", "Sync"}));
    for (const char* line :
         {"WexelPlayerPrefs: cloud-local prefs conflict - disabling cloud until resolved.",
          "WexelPlayerPrefs: resolving conflict by taking CLOUD prefs.",
          "WexelPlayerPrefs: resolving conflict by taking LOCAL prefs.", "WexelPlayerPrefs: CloudSync called"}) {
        EXPECT_GE(Logged(line), 1) << line;
    }
    EXPECT_EQ(Logged("WexelPlayerPrefs: conflict resolved - re-enabling cloud."), 2);
}

TEST_F(WexelPlayerPrefsTest, TheCreationAsksTheGameForItsCloudOnce) {
    int asked = 0;
    // The callback installs the provider while the facade is being created, early enough for the
    // creation to log the cloud as available. The second Get finds the facade in place and does
    // not ask again.
    WexelPlayerPrefs::AddRequestCloudPrefsInstance([&] {
        ++asked;
        WexelPlayerPrefs::SetCloudPrefsInstance(&m_cloud);
    });
    WexelPlayerPrefs::Get();
    WexelPlayerPrefs::Get();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Logged("WexelPlayerPrefs: Cloud storage is AVAILABLE"), 1);
}

TEST_F(WexelPlayerPrefsTest, DeleteAllEmptiesBothCopiesAndBackupsRestore) {
    UseCloud();
    WexelPlayerPrefs::SetInt("CloudCoins", 5, true);
    WexelPlayerPrefs::BackupTo("backup");
    WexelPlayerPrefs::DeleteAll(true);
    EXPECT_TRUE(m_cloud.values.empty());
    // DeleteAll writes the file itself, with no Step in between, and SaveVersion is gone along
    // with the other keys.
    EXPECT_EQ(Files::ReadText(UserFile()), "0\n");
    WexelPlayerPrefs::RestoreFrom("backup");
    // The cloud is still empty, so the 5 comes from the restored local table.
    EXPECT_EQ(WexelPlayerPrefs::GetInt("CloudCoins"), 5);
    // No Step runs between the restore and the restart, so the value comes back without the save
    // of a frame.
    RestartAfterKill();
    EXPECT_EQ(WexelPlayerPrefs::GetInt("CloudCoins"), 5);
}

} // namespace
} // namespace Axle
