// A saved replay: its description, then the ghost bytes it carries.
#include "Code/Game/RaceRecorder.h"
#include "Code/Game/ReplayDescription.h"
#include "Tests/Fuzz/FuzzWorld.h"

using namespace Axle;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const ReplayDescription replay(1200, 61.5f, "Ada", ReplayType::Best, 3, RaceRecorder::CreateBlankRace("Micro", 2));
    Fuzz::AddSeed(*argc, *argv, "best", replay.ToBytes());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::InputWorld world;
    Fuzz::InputWorld::Place("replay.bytes", Fuzz::Input(data, size));
    ReplayDescription replay;
    // With false, Serialise reads the file into the replay; when it answers false there is no
    // replay to check, and the input ends there.
    if (!replay.Serialise(false, Fuzz::InputWorld::DataFolder() / "replay.bytes")) {
        return 0;
    }
    ReplayDescription again;
    // The read has to come first, as it fills the second replay before its bytes are compared; a
    // refused read fails the check just as a difference does.
    Fuzz::Expect(again.Deserialise(replay.ToBytes()) && again.ToBytes() == replay.ToBytes(),
                 "a written replay reads back unchanged");
    return 0;
}
