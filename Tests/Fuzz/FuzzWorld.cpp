/*
 * Gives each fuzz input a fresh world over a data folder that belongs to this process, and reports
 * failures by aborting. Constructing an InputWorld empties the folder before the world opens on
 * it, so files are placed after that; any placed earlier would be removed.
 */
#include "Tests/Fuzz/FuzzWorld.h"

#include "Engine/Base/Console.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace Axle::Fuzz {
namespace {

Path MakeDataFolder() {
    // Memory rather than disk: every input writes its file, thousands of times a second.
    const Path base = Files::Exists("/dev/shm") ? Path("/dev/shm") : std::filesystem::temp_directory_path();
    // The process id keeps fuzzers that run side by side out of each other's files.
    Path folder = base / ("axlebreak-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(InputWorld::DataFolder(), ignored);
    });
    return folder;
}

} // namespace

InputWorld::InputWorld() {
    Console::SetSilent(true);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    WorldOptions options;
    options.dataFolder = DataFolder();
    options.fixedClock = true;
    m_world.emplace(std::move(options));
}

InputWorld::~InputWorld() = default;

const Path& InputWorld::DataFolder() {
    static const Path k_folder = MakeDataFolder();
    return k_folder;
}

// Aborts on failure, since a run without its input would test nothing.
void InputWorld::Place(const Path& file, ByteView content) {
    if (const std::error_code error = Files::Write(DataFolder() / file, content)) {
        std::fprintf(stderr, "cannot write the input to %s: %s\n", file.c_str(), error.message().c_str());
        std::abort();
    }
}

// The first argument without a leading dash is taken as the seed folder. A seed already there is
// kept, and a failed write is only reported.
void AddSeed(int argc, char** argv, const std::string& name, ByteView content) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-') {
            const Path file = Path(argv[i]) / ("seed-" + name);
            if (!Files::Exists(file) && Files::Write(file, content)) {
                std::fprintf(stderr, "cannot write the seed %s\n", file.c_str());
            }
            return;
        }
    }
}

// Unlike assert, this also checks in builds with NDEBUG.
void Expect(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

} // namespace Axle::Fuzz
