/*
 * Keeps an index of content files by kind and name, filled from files given in memory and, once a
 * World exists, from its content folders. Find, All and ReadAuthored go through Scanned, which
 * does the folder scan on first need. Find and All hand out copies of File records; ReadAuthored
 * turns such a record into a parsed document and caches it under the record's label. Provide and
 * Withhold alter the index, drop parsed documents that may be outdated and raise the counters that
 * show callers their own results are stale.
 */
#include "Engine/Scene/Private/ContentFiles.h"

#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Private/ContentError.h"
#include "Engine/Scene/World.h"

#include <algorithm>
#include <array>
#include <map>

namespace Axle::ContentFiles {
namespace {

// KindOf tries these before its last-dot rule. None is a suffix of another, so their order does
// not matter; plain ".json" must not come first, or it would claim all of these files.
constexpr std::array k_compoundKinds{k_templateKind, k_sceneKind, k_setKind, k_assetKind};

struct Index {
    bool scanned = false;
    /// Per kind, per name; the first folder that has a name wins.
    std::map<std::string, std::map<std::string, File, std::less<>>, std::less<>> byKind;
    std::map<std::string, std::string, std::less<>> provided;
    // Keyed by label. A map leaves its elements in place when others are added, which the
    // references returned by ReadAuthored rely on.
    std::map<std::string, Value, std::less<>> parsed;
    std::uint64_t generation = 0;
    // Raised by Withhold and by a Provide that replaces text provided earlier; a first Provide
    // raises the generation alone.
    std::uint64_t revision = 0;
};

WorldLocal<Index> g_index;

// Without replace the entry already there stays, which gives provided files and earlier folders
// their precedence over later ones.
void AddFile(Index& index, File file, bool replace) {
    auto& files = index.byKind[file.kind];
    if (replace) {
        files.insert_or_assign(file.name, std::move(file));
    } else {
        files.try_emplace(file.name, std::move(file));
    }
}

// Splits "UI/Door.object.json" into the name "UI/Door" and the kind ".object.json". Empty for a
// name without an extension or one that is nothing but its extension.
std::optional<File> FileFromName(std::string_view relative) {
    const std::string kind = KindOf(relative);
    if (kind.empty() || relative.size() == kind.size()) {
        return std::nullopt;
    }
    File file;
    file.name = relative.substr(0, relative.size() - kind.size());
    file.kind = kind;
    return file;
}

void ScanFolder(Index& index, const Path& folder) {
    std::error_code error;
    using Options = std::filesystem::directory_options;
    const auto options = Options::follow_directory_symlink | Options::skip_permission_denied;
    // With error codes, a folder that is missing or cannot be opened adds no files instead of
    // throwing.
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, options, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->path().filename().string().starts_with('.')) {
            if (entry->is_directory(error)) {
                // Skipping the entry alone would still descend into the hidden folder on the next
                // increment.
                entry.disable_recursion_pending();
            }
            continue;
        }
        if (!entry->is_regular_file(error)) {
            continue;
        }
        const std::string relative = entry->path().lexically_relative(folder).generic_string();
        if (std::optional<File> file = FileFromName(relative)) {
            file->label = (folder.filename() / relative).generic_string();
            file->path = entry->path();
            AddFile(index, std::move(*file), false);
        }
    }
}

Index& Scanned() {
    Index& index = *g_index;
    // Files given before the World begins stay ahead of the folders, which are scanned once it exists.
    if (!index.scanned && World::Exists()) {
        index.scanned = true;
        for (const Path& folder : World::Get().Options().contentFolders) {
            ScanFolder(index, folder);
        }
    }
    return index;
}

bool EndsWithName(std::string_view full, std::string_view name) {
    // The slash keeps matches to whole path parts: "UI/HudScreen" ends with the name "HudScreen"
    // but not with "Screen". The size test must come first, as it keeps the index in range. An
    // equal name does not count here.
    return full.size() > name.size() && full.ends_with(name) && full[full.size() - name.size() - 1] == '/';
}

bool IsInFolder(std::string_view name, std::string_view folder) {
    // Slashes on both sides match whole folder names only: "UI/Screens/Hud" is in "UI", "Screens"
    // and "UI/Screens", but not in "Screen" or "Hud".
    const std::string framed = "/" + std::string(name);
    return framed.find("/" + std::string(folder) + "/") != std::string::npos;
}

} // namespace

std::string_view File::ShortName() const {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
}

std::string KindOf(std::string_view fileName) {
    for (std::string_view kind : k_compoundKinds) {
        if (fileName.ends_with(kind)) {
            return std::string(kind);
        }
    }
    const std::size_t slash = fileName.rfind('/');
    const std::size_t dot = fileName.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no kind.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return std::string(fileName.substr(dot));
}

std::optional<File> Find(std::string_view name, std::string_view kind) {
    Index& index = Scanned();
    const auto files = index.byKind.find(kind);
    if (name.empty() || files == index.byKind.end()) {
        return std::nullopt;
    }
    // A full name wins outright, so "Door" finds the top-level Door even when "UI/Door" exists and
    // would make a search by ending ambiguous.
    if (const auto exact = files->second.find(name); exact != files->second.end()) {
        return exact->second;
    }
    const File* found = nullptr;
    for (const auto& [full, file] : files->second) {
        if (EndsWithName(full, name)) {
            if (found) {
                throw SetupError(fmt::format("\"{}\" names both {} and {}", name, found->label, file.label));
            }
            found = &file;
        }
    }
    return found ? std::optional(*found) : std::nullopt;
}

std::vector<File> All(std::string_view kind, std::string_view folder) {
    Index& index = Scanned();
    std::vector<File> all;
    if (const auto files = index.byKind.find(kind); files != index.byKind.end()) {
        for (const auto& [name, file] : files->second) {
            if (folder.empty() || IsInFolder(name, folder)) {
                all.push_back(file);
            }
        }
    }
    return all;
}

std::optional<std::string> ReadText(const File& file) {
    if (file.path.empty()) {
        const Index& index = *g_index;
        const auto provided = index.provided.find(file.label);
        return provided == index.provided.end() ? std::nullopt : std::optional(provided->second);
    }
    return Files::ReadText(file.path);
}

const Value& ReadAuthored(const File& file) {
    Index& index = Scanned();
    if (const auto parsed = index.parsed.find(file.label); parsed != index.parsed.end()) {
        return parsed->second;
    }
    const std::optional<std::string> text = ReadText(file);
    // The explicit return type matters: without it the lambda would return a copy, and the caller
    // would get a reference to a dead temporary. A failed read or parse throws before anything is
    // cached, so the next call tries again.
    return Detail::InFile(file.label, [&]() -> const Value& {
        if (!text) {
            throw ContentError("the file cannot be read");
        }
        return index.parsed.emplace(file.label, Json::ParseAuthored(*text)).first->second;
    });
}

void Provide(std::string_view fileName, std::string content) {
    Index& index = Scanned();
    std::optional<File> file = FileFromName(fileName);
    if (!file) {
        throw std::invalid_argument("A provided file needs an extension: " + std::string(fileName));
    }
    file->label = fileName;
    // False in second means that earlier text was overwritten.
    if (!index.provided.insert_or_assign(std::string(fileName), std::move(content)).second) {
        ++index.revision;
    }
    index.parsed.erase(file->label);
    AddFile(index, std::move(*file), true);
    ++index.generation;
}

void Withhold(std::string_view fileName) {
    Index& index = Scanned();
    const std::optional<File> file = FileFromName(fileName);
    if (!file) {
        throw std::invalid_argument("A withheld file needs an extension: " + std::string(fileName));
    }
    if (const auto files = index.byKind.find(file->kind); files != index.byKind.end()) {
        // Hides by ending as Find matches by ending: withholding "Door.object.json" also removes
        // "UI/Door".
        std::erase_if(files->second, [&file](const auto& entry) {
            return entry.first == file->name || EndsWithName(entry.first, file->name);
        });
    }
    index.provided.erase(std::string(fileName));
    // The removed files may have had other labels than the given name, so the whole cache goes,
    // and with it every reference that ReadAuthored has returned.
    index.parsed.clear();
    ++index.revision;
    ++index.generation;
}

std::uint64_t Generation() {
    return g_index->generation;
}

std::uint64_t Revision() {
    return g_index->revision;
}

} // namespace Axle::ContentFiles
