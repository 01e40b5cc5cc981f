#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/WorldLocal.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Axle {

/// A type name that nothing resolves.
class TypeLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Small file and type helpers of the SDK. Files are written through the engine's safe writer.
class WexelSystem {
public:
    /// Looks a full type name up; null when it does not know it.
    using TypeSource = std::function<const std::type_info*(std::string_view fullName)>;

    static constexpr int k_nMainThreadId = 1;

    static bool FileExists(const Path& sFilename);
    /// Answers true, whether or not there was a file.
    static bool FileDelete(const Path& sFilename);
    /// Bytes; -1 when the file does not exist.
    static std::int64_t FileGetSize(const Path& sFilename);
    static std::optional<Bytes> FileReadAllBytes(const Path& sFilename);
    static bool FileWriteAllBytes(const Path& sFilename, ByteView bytes);
    static std::optional<std::string> FileReadAllText(const Path& sFilename);
    static bool FileWriteAllText(const Path& sFilename, std::string_view text);
    /// Null when the file cannot be opened.
    static std::unique_ptr<std::ifstream> FileOpenStreamRead(const Path& sFilename);
    /// A new or emptied file.
    static std::unique_ptr<std::ofstream> FileOpenStreamWrite(const Path& sFilename);

    template <class T>
    static constexpr bool GetIsEnum() {
        return std::is_enum_v<T>;
    }
    template <class T>
    static constexpr bool GetIsClass() {
        return std::is_class_v<T>;
    }
    template <class T>
    static constexpr bool GetIsValueType() {
        return std::is_trivially_copyable_v<T>;
    }
    template <class T>
    static constexpr bool GetIsPrimitive() {
        return std::is_arithmetic_v<T>;
    }
    /// Whether a Second can be stored where a First is expected.
    template <class First, class Second>
    static constexpr bool IsAssignableFrom() {
        return std::is_same_v<First, Second> || std::is_convertible_v<Second*, First*>;
    }

    /// The registered class of a full name, with any ", Version=..." part of an assembly-qualified name taken out.
    /// Null for an empty name. Throws TypeLoadError "Unable to find type {0}." when neither the registry nor a
    /// listed source knows it.
    static const std::type_info* FindType(std::string_view fullName);
    /// Further sources of types; nothing fills the list.
    static const std::optional<std::vector<TypeSource>>& GetLoadedAssemblies() { return *g_loadedAssemblies; }

    static bool IsMainThread();

private:
    inline static WorldLocal<std::optional<std::vector<TypeSource>>> g_loadedAssemblies{};
};

} // namespace Axle
