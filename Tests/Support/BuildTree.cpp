/*
 * Finds the build tree from the running program's own path, two levels up, whatever the working
 * directory.
 */
#include "Tests/Support/BuildTree.h"

namespace Axle {

Path BuildTree() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
}

Path BuiltShare() {
    return BuildTree() / "share" / "axlebreak";
}

Path BuiltProgram(std::string_view name) {
    return BuildTree() / "bin" / name;
}

} // namespace Axle
