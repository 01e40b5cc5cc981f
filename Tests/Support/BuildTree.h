#pragma once

#include "Engine/Base/Files.h"

#include <string_view>

namespace Axle {

/// The build tree the running test program belongs to: tests/, bin/ and share/ are beside one another in it.
Path BuildTree();

/// The programs' share folder in the build tree, with the content and what the build baked from it.
Path BuiltShare();

/// A program built beside the tests.
Path BuiltProgram(std::string_view name);

} // namespace Axle
