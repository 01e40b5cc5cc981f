// The player's saved tables (user.dat, stats.dat): count line, then checked entry lines.
#include "Plugins/WexelCore/Prefs.h"
#include "Tests/Fuzz/FuzzWorld.h"

using namespace Axle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::InputWorld world;
    Fuzz::InputWorld::Place("fuzz.dat", Fuzz::Input(data, size));
    const Prefs table("fuzz", false);
    // A table that loaded writes a file that loads as the same table.
    const std::string written = table.ToString();
    Fuzz::InputWorld::Place("fuzz.dat", AsBytes(written));
    const Prefs again("fuzz", false);
    Fuzz::Expect(again.ToString() == written, "a written table reads back unchanged");
    return 0;
}
