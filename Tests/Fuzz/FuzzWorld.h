#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Files.h"
#include "Engine/Scene/World.h"

#include <cstdint>
#include <optional>

namespace Axle::Fuzz {

/// A fresh World for one input, on a fixed clock and a silent console, so that nothing one input leaves behind
/// steers the next. Its data folder lives in memory for the whole run and is emptied for each input.
class InputWorld {
public:
    InputWorld();
    ~InputWorld();
    InputWorld(const InputWorld&) = delete;
    InputWorld& operator=(const InputWorld&) = delete;

    static const Path& DataFolder();
    /// Writes the bytes as the file, relative to the data folder unless the path is absolute.
    static void Place(const Path& file, ByteView content);

private:
    std::optional<World> m_world;
};

inline ByteView Input(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

inline std::string_view InputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Adds a seed, made by the game's own writer, to the corpus folder given on the command line (the first argument
/// that is no option), so that binary seeds need not live in the repository and always follow the format.
void AddSeed(int argc, char** argv, const std::string& name, ByteView content);

/// Stops the run with a finding when a reader breaks a promise that no input may break.
void Expect(bool holds, const char* promise);

} // namespace Axle::Fuzz
