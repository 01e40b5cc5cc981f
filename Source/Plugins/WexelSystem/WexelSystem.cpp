/*
 * Static helpers for file access and for turning a type name into std::type_info. The file
 * functions hold no state: each passes its path to the engine's Files, to std::filesystem or to a
 * standard stream, and reports failure through its return value. FindType works in stages: it
 * strips the version from the name, asks the class registry, then asks the listed sources, and
 * throws when all of them fail.
 */
#include "Plugins/WexelSystem/WexelSystem.h"

#include "Engine/Base/Format.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {
namespace {

/// "Name, Assembly, Version=1.0.0.0, Culture=neutral]" loses ", Version=...", up to the next "]".
std::string WithoutVersion(std::string_view fullName) {
    std::string name(fullName);
    const std::size_t version = name.find("Version");
    if (version == std::string::npos) {
        return name;
    }
    // The two characters before "Version" are the ", " separator. The test keeps the unsigned
    // subtraction from wrapping when "Version" starts at index 0 or 1.
    const std::size_t from = version >= 2 ? version - 2 : 0;
    const std::size_t close = name.find(']', version);
    // The bracket itself stays. Without one the rest of the string goes: "A, B, Version=1.0,
    // Culture=neutral" becomes "A, B".
    name.erase(from, close == std::string::npos ? std::string::npos : close - from);
    return name;
}

// Components are asked first, so a name registered both as a component and as an asset gives the
// component's type.
const std::type_info* FindRegistered(const std::string& name) {
    if (const auto* component = ClassInfo<Component>::Find(name)) {
        return component->type;
    }
    if (const auto* asset = ClassInfo<Asset>::Find(name)) {
        return asset->type;
    }
    return nullptr;
}

} // namespace

bool WexelSystem::FileExists(const Path& sFilename) {
    return Files::Exists(sFilename);
}

bool WexelSystem::FileDelete(const Path& sFilename) {
    Files::Remove(sFilename);
    return true;
}

std::int64_t WexelSystem::FileGetSize(const Path& sFilename) {
    // The error_code overload reports a failure instead of throwing, so whatever keeps the size
    // from being read ends as -1.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(sFilename, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

std::optional<Bytes> WexelSystem::FileReadAllBytes(const Path& sFilename) {
    return Files::ReadBytes(sFilename);
}

bool WexelSystem::FileWriteAllBytes(const Path& sFilename, ByteView bytes) {
    return !Files::Write(sFilename, bytes);
}

std::optional<std::string> WexelSystem::FileReadAllText(const Path& sFilename) {
    return Files::ReadText(sFilename);
}

bool WexelSystem::FileWriteAllText(const Path& sFilename, std::string_view text) {
    return !Files::Write(sFilename, text);
}

std::unique_ptr<std::ifstream> WexelSystem::FileOpenStreamRead(const Path& sFilename) {
    auto stream = std::make_unique<std::ifstream>(sFilename, std::ios::binary);
    return stream->is_open() ? std::move(stream) : nullptr;
}

std::unique_ptr<std::ofstream> WexelSystem::FileOpenStreamWrite(const Path& sFilename) {
    auto stream = std::make_unique<std::ofstream>(sFilename, std::ios::binary | std::ios::trunc);
    return stream->is_open() ? std::move(stream) : nullptr;
}

const std::type_info* WexelSystem::FindType(std::string_view fullName) {
    if (fullName.empty()) {
        return nullptr;
    }
    const std::string name = WithoutVersion(fullName);
    if (const std::type_info* found = FindRegistered(name)) {
        return found;
    }
    // value_or returns a copy, which lives until the loop ends, and an unset list gives an empty
    // one. The sources receive the name without its version, as the registry does.
    for (const TypeSource& source : g_loadedAssemblies->value_or(std::vector<TypeSource>{})) {
        if (const std::type_info* found = source(name)) {
            return found;
        }
    }
    throw TypeLoadError(Format("Unable to find type {0}.", name));
}

bool WexelSystem::IsMainThread() {
    return WexelCore::IsMainThread();
}

} // namespace Axle
