/*
 * Bakes each recipe named on the command line into a WAV. The arguments are read to the end before
 * any baking starts, so one that is refused ends the run with nothing written. After that a recipe
 * that fails is reported and counted, and the rest still go ahead. The exit code is 2 for a
 * refused command line, 1 when a recipe failed and 0 otherwise.
 */
#include "Engine/Base/Console.h"
#include "Tools/SoundBaker/SoundBaker.h"

#include <iostream>

namespace Axle::SoundBaker {
namespace {

constexpr std::string_view k_usage = "usage: axlebreak-soundbake [--out FOLDER] RECIPE.sound.json...\n"
                                     "Writes NAME.wav for each NAME.sound.json, beside it or into FOLDER.\n";
constexpr std::string_view k_extension = ".sound.json";

} // namespace

int Main(int argc, char** argv) {
    std::vector<Path> recipes;
    std::optional<Path> folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            std::cout << k_usage;
            return 0;
        }
        // With no folder after it, --out falls through to the refusal below; given twice, the last
        // folder wins.
        if (argument == "--out" && i + 1 < argc) {
            folder = argv[++i];
        } else if (argument.ends_with(k_extension)) {
            recipes.emplace_back(argument);
        } else {
            std::cerr << "axlebreak-soundbake: " << argument << " is not a recipe (" << k_extension << ")\n" << k_usage;
            return 2;
        }
    }
    if (recipes.empty()) {
        std::cerr << k_usage;
        return 2;
    }
    int failures = 0;
    for (const Path& recipe : recipes) {
        const std::string name = recipe.filename().string();
        // Only arguments ending in the extension got this far, so the subtraction cannot wrap:
        // Door.sound.json has 15 characters, less 11 leaves Door.
        const Path wav =
            folder.value_or(recipe.parent_path()) / (name.substr(0, name.size() - k_extension.size()) + ".wav");
        const std::optional<std::string> text = Files::ReadText(recipe);
        if (!text) {
            std::cerr << recipe.string() << ": cannot be read\n";
            ++failures;
            continue;
        }
        try {
            if (!WriteWav(wav, BakeText(*text))) {
                std::cerr << wav.string() << ": cannot be written\n";
                ++failures;
            }
        } catch (const std::exception& error) {
            std::cerr << recipe.string() << ": " << error.what() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace Axle::SoundBaker
