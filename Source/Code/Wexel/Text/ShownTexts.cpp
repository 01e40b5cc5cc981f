#include "Code/Wexel/Text/ShownTexts.h"

namespace Axle {
namespace {

// Filled while the program starts and never changed after: a registry rather than state of a world.
std::vector<ShownTexts::Entry>& Entries() {
    static std::vector<ShownTexts::Entry> entries;
    return entries;
}

std::string FromSource(std::string_view file) {
    const auto at = file.rfind("Source/");
    return std::string(at == std::string_view::npos ? file : file.substr(at));
}

} // namespace

ShownTexts::ShownTexts(std::initializer_list<std::string_view> names, Kind kind, std::source_location where) {
    for (const std::string_view name : names) {
        Entries().push_back({std::string(name), kind, FromSource(where.file_name())});
    }
}

const std::vector<ShownTexts::Entry>& ShownTexts::All() {
    return Entries();
}

} // namespace Axle
