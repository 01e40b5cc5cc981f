#pragma once

#include "Engine/Base/Value.h"

// The parameters of templates: "$name" stands for a whole value, "${name}" is spliced into a text or a key, "$$" is a
// dollar sign, and "$file.key" reads the key of "Constants/file.json".
namespace Axle::Parameters {

/// The value with every parameter filled in. Throws ContentError, with the path to the text, for an unknown name.
Value Substitute(const Value& value, const ValueMap& parameters);
/// A text or a key with its "${name}" and "$$" filled in.
std::string Splice(std::string_view text, const ValueMap& parameters);

/// The defaults, which may use each other and the constants, under the values given from outside.
ValueMap Combine(const ValueMap& defaults, const ValueMap& given);
/// The values laid over the base, key by key.
ValueMap Overlay(ValueMap base, const ValueMap& over);

} // namespace Axle::Parameters
