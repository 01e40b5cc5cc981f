// A ghost's recorded race, as a replay or a built-in ghost carries it.
#include "Code/Game/RaceRecorder.h"
#include "Code/Game/ReplayDescription.h"
#include "Engine/Scene/SceneObject.h"
#include "Tests/Fuzz/FuzzWorld.h"

using namespace Axle;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::AddSeed(*argc, *argv, "blank", RaceRecorder::CreateBlankRace("Micro", 1));
    // The ghosts inside the replays of the seed folders, such as the built-in ones.
    int seeds = 0;
    for (int i = 1; i < *argc; ++i) {
        // An argument that is no readable folder, such as an option, leaves an error here and
        // gives an empty iteration instead of an exception, so every argument can be tried.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator((*argv)[i], ignored)) {
            ReplayDescription replay;
            const std::optional<Bytes> bytes = Files::ReadBytes(entry.path());
            // A file that does not read as a replay, or one without a ghost, is skipped and uses
            // up no number.
            if (bytes && replay.Deserialise(*bytes) && !replay.ghostData().empty()) {
                Fuzz::AddSeed(*argc, *argv, "ghost" + std::to_string(++seeds), replay.ghostData());
            }
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::InputWorld world;
    const Ref<RaceRecorder> recorder = SceneObject::Create("Ghost")->Add<RaceRecorder>();
    recorder->Deserialize(Fuzz::Input(data, size));
    // Input that yields no race ends here, since there is nothing to write back.
    if (!recorder->HasData()) {
        return 0;
    }
    // The comparison below is between two written forms, not with the input, because the reader
    // may accept bytes that the writer would lay out differently.
    const Bytes written = recorder->Serialize();
    const Ref<RaceRecorder> again = SceneObject::Create("Again")->Add<RaceRecorder>();
    again->Deserialize(written);
    Fuzz::Expect(again->Serialize() == written, "a written ghost reads back unchanged");
    return 0;
}
