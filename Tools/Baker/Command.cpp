/*
 * Turns one source file into one GLB or PNG file, as the command line asks. Main picks the kind
 * from the end of the file name, Bake reads the source and whatever belongs to it and encodes the
 * result in memory, and WriteOutput then puts it on disk. Faults in a source travel up as
 * exceptions to Main, which prints them behind the source's path. Nothing is written until the
 * whole bake has succeeded.
 */
#include "Engine/Base/Json.h"
#include "Tools/Baker/Baker.h"

#include <chrono>
#include <fstream>
#include <iostream>

namespace Axle::Baker {
namespace {

constexpr std::string_view k_usage = "usage: axlebreak-bake SOURCE OUTPUT\n"
                                     "Bakes NAME.model.json into GLB, NAME.texture.json, NAME.svg or NAME.icon.json "
                                     "into PNG.\n"
                                     "An SVG may have a side file NAME.svg.json: {\"size\": [width, height]}.\n";

enum class Kind { Model, Texture, Svg, Icon };

struct Source {
    Kind kind;
    std::string_view extension;
};
// No extension here is the ending of another, so the order doesn't matter. A side file such as
// Logo.svg.json matches none of them and is refused as a source.
constexpr std::array<Source, 4> k_sources{{
    {Kind::Model, ".model.json"},
    {Kind::Texture, ".texture.json"},
    {Kind::Svg, ".svg"},
    {Kind::Icon, ".icon.json"},
}};
/// How many icon recipes deep "extends" may go, which stops a loop.
constexpr int k_deepestExtends = 4;

Value ReadRecipe(const Path& file) {
    const std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        // The message leaves out the path, because Main puts the source's path in front and
        // BakeIcon adds that of the model.
        throw ValueError("cannot be read");
    }
    return Json::ParseAuthored(*text);
}

std::optional<std::pair<int, int>> SvgSize(const Path& svg) {
    // The ending is added, not replaced: Logo.svg looks for Logo.svg.json. Without that file the
    // SVG's own size applies.
    const Path side = Path(svg.string() + ".json");
    if (!Files::Exists(side)) {
        return std::nullopt;
    }
    const Value recipe = ReadRecipe(side);
    const Value* size = recipe.IsMap() ? recipe.AsMap().Find("size") : nullptr;
    // Each test guards the next one, so the elements are read only from a list of two. The range
    // isn't checked here; RenderSvg throws for a side of 0.
    if (!size || !size->IsList() || size->AsList().size() != 2 || !size->AsList()[0].IsInteger() ||
        !size->AsList()[1].IsInteger()) {
        throw ValueError(fmt::format("{}: size: needs [width, height] in whole pixels", side.string()));
    }
    return std::pair(size->AsList()[0].AsInt(), size->AsList()[1].AsInt());
}

/// An icon recipe with the recipe that it extends (a path beside it) laid under it, key by key.
Value ReadIconRecipe(const Path& file, int depth = 0) {
    Value recipe = ReadRecipe(file);
    const Value* extends = recipe.IsMap() ? recipe.AsMap().Find("extends") : nullptr;
    if (!extends) {
        return recipe;
    }
    // The source itself has depth 0, so a chain may hold five files, and an "extends" in the fifth
    // throws. Two recipes that extend each other end here too.
    if (!extends->IsText() || depth >= k_deepestExtends) {
        throw ValueError(
            fmt::format("extends: names the icon recipe beside this one, at most {} deep", k_deepestExtends));
    }
    // The path starts from the folder of the recipe that names it, so recipes in a chain may lie
    // in different folders.
    Value merged = ReadIconRecipe(file.parent_path() / extends->AsText(), depth + 1);
    // A key replaces the whole value under it, nested maps included: {"a": {"x": 1, "y": 2}} under
    // {"a": {"x": 3}} gives {"a": {"x": 3}}.
    for (const auto& [key, value] : recipe.AsMap()) {
        if (key != "extends") {
            merged.AsMap()[key] = value;
        }
    }
    return merged;
}

/// The folder that a recipe's "model" path starts from: the nearest one above it named Content, else its own.
Path ContentRoot(const Path& source) {
    // A relative path runs out as an empty folder, while the root of an absolute one is its own
    // parent; without the second test the loop would not end there.
    for (Path folder = source.parent_path(); !folder.empty() && folder != folder.parent_path();
         folder = folder.parent_path()) {
        if (folder.filename() == "Content") {
            return folder;
        }
    }
    return source.parent_path();
}

Image BakeIcon(const Path& source) {
    // The recipes are merged first, so "model" may come from an extended recipe. Its path still
    // starts from the content root of the source.
    const Value recipe = ReadIconRecipe(source);
    const Value* model = recipe.IsMap() ? recipe.AsMap().Find("model") : nullptr;
    if (!model || !model->IsText()) {
        throw ValueError("model: names the model recipe to draw, from the content folder");
    }
    const Path modelFile = ContentRoot(source) / model->AsText();
    Value modelRecipe;
    try {
        modelRecipe = ReadRecipe(modelFile);
    } catch (const ValueError& error) {
        // Main names just the icon, so the model's path is added here to show which of the two
        // files failed.
        throw ValueError(fmt::format("model: {}: {}", modelFile.string(), error.what()));
    }
    const std::string file = modelFile.filename().string();
    // The name ends at the first dot, so Truck.model.json gives Truck, where stem() would leave
    // Truck.model.
    return RenderIcon(BakeModel(modelRecipe, file.substr(0, file.find('.'))), recipe);
}

Bytes Bake(const Path& source, Kind kind) {
    switch (kind) {
    case Kind::Model: {
        const std::string file = source.filename().string();
        return EncodeGlb(BakeModel(ReadRecipe(source), file.substr(0, file.find('.'))));
    }
    case Kind::Texture: return EncodePng(BakeTexture(ReadRecipe(source)));
    case Kind::Icon: return EncodePng(BakeIcon(source));
    case Kind::Svg: {
        const std::optional<Bytes> svg = Files::ReadBytes(source);
        if (!svg) {
            throw ValueError("cannot be read");
        }
        return EncodePng(RenderSvg(*svg, SvgSize(source)));
    }
    }
    // Reached only with a value outside the enumeration. Main treats empty bytes as a failure.
    return {};
}

/// Written beside the output and renamed over it, so that a failed bake never leaves half a file that the build
/// would take as up to date.
bool WriteOutput(const Path& output, const Bytes& bytes) {
    std::error_code error;
    if (output.has_parent_path()) {
        // The result isn't checked here: if the folder is missing, opening the file fails and the
        // flush below reports it.
        std::filesystem::create_directories(output.parent_path(), error);
    }
    const Path part = Path(output.string() + ".part");
    {
        // The inner block closes the file before it is renamed.
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out write errors, such as a full disk, while the old output is still in
        // place. A file that failed to open ends here as well.
        if (!file.flush()) {
            return false;
        }
    }
    // On success this clears any error left from creating the folders, so the answer depends on
    // the rename alone.
    std::filesystem::rename(part, output, error);
    return !error;
}

} // namespace

// The exit code is 0 for a finished bake or --help, 2 for arguments that can't be used and 1 for a
// bake or write that failed.
int Main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << k_usage;
        return 0;
    }
    if (argc != 3) {
        std::cerr << k_usage;
        return 2;
    }
    const Path source = argv[1];
    const Path output = argv[2];
    const auto found =
        std::ranges::find_if(k_sources, [&](const Source& s) { return source.string().ends_with(s.extension); });
    if (found == k_sources.end()) {
        std::cerr << source.string() << ": not a source that the baker knows\n" << k_usage;
        return 2;
    }
    try {
        const Bytes bytes = Bake(source, found->kind);
        // Empty bytes are caught before WriteOutput, so they can't replace an existing output.
        if (bytes.empty() || !WriteOutput(output, bytes)) {
            std::cerr << output.string() << ": cannot be written\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << source.string() << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace Axle::Baker
