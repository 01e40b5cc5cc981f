// The engine's own key-value file, preferences.json, as the player's disk may hold it.
#include "Engine/Scene/Preferences.h"
#include "Tests/Fuzz/FuzzWorld.h"

using namespace Axle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<std::string> written;
    {
        Fuzz::InputWorld world;
        Fuzz::InputWorld::Place("preferences.json", Fuzz::Input(data, size));
        // The first read loads the file; a damaged one is replaced on the next save.
        (void)Preferences::GetInt("MusicVolume");
        (void)Preferences::GetFloat("MusicVolume");
        (void)Preferences::GetString("MusicVolume");
        Preferences::SetInt("Written", 1);
        Preferences::Save();
        written = Files::ReadText(Fuzz::InputWorld::DataFolder() / "preferences.json");
    }
    // Whatever was read, what was written reads back.
    Fuzz::Expect(written.has_value(), "the preferences are written");
    Fuzz::InputWorld world;
    Fuzz::InputWorld::Place("preferences.json", AsBytes(*written));
    Fuzz::Expect(Preferences::GetInt("Written") == 1, "written preferences read back");
    return 0;
}
