#pragma once

#include "Engine/Base/Files.h"
#include "Engine/Base/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The files of the content folders and those given in memory, found by kind and name.
namespace Axle::ContentFiles {

inline constexpr std::string_view k_templateKind = ".object.json";
inline constexpr std::string_view k_sceneKind = ".scene.json";
inline constexpr std::string_view k_setKind = ".set.json";
inline constexpr std::string_view k_assetKind = ".asset.json";
inline constexpr std::string_view k_documentKind = ".json";

struct File {
    /// The path below its content folder without the kind's extension: "UI/Screens/HudScreen".
    std::string name;
    std::string kind;
    /// How messages name it: "Content/UI/Screens/HudScreen.object.json", or the name it was given under.
    std::string label;
    /// Empty for a file given in memory.
    Path path;

    /// The name's last part.
    std::string_view ShortName() const;
    /// True for a file that exists only to be extended or included.
    bool IsPartial() const { return ShortName().starts_with('_'); }
};

/// The file of this kind with this name, or the only one whose name ends in it. Throws SetupError when several do.
std::optional<File> Find(std::string_view name, std::string_view kind);
/// The files of this kind, in a folder of this name or anywhere, sorted by name.
std::vector<File> All(std::string_view kind, std::string_view folder = {});

std::optional<std::string> ReadText(const File& file);
/// The file's document, parsed once for the World. Throws SetupError naming the file for bad syntax.
const Value& ReadAuthored(const File& file);

/// Adds a file ahead of the content folders, replacing one given before under the same name.
void Provide(std::string_view fileName, std::string content);
/// Hides every file of that name and kind, provided or on disk, as if it were missing.
void Withhold(std::string_view fileName);

/// Changes whenever a file is given, so that what is built from the list of files knows to build again.
std::uint64_t Generation();
/// Changes whenever a file given before is given again, so that what was built from it is built again.
std::uint64_t Revision();

/// The kind of a file name: its compound extension such as ".object.json", else its last one.
std::string KindOf(std::string_view fileName);

} // namespace Axle::ContentFiles
