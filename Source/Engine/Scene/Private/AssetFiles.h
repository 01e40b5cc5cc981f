#pragma once

#include "Engine/Scene/Codec.h"

namespace Axle::AssetFiles {

/// An asset written in place of its name: its fields, with "type" naming a class other than the field's own.
std::shared_ptr<Asset> ReadInPlace(const ValueMap& fields, const std::type_info& type, const ReadContext& context);
/// Loads "Name.asset.json" when it holds a `wanted` (any class for Asset, as the content check asks). Null when there
/// is no such file or it holds another class, so that a file of another kind may have the same name. Throws
/// ContentError for a record that needs itself to be read.
std::shared_ptr<Asset> LoadRecord(std::string_view name, const std::type_info& wanted = typeid(Asset));

} // namespace Axle::AssetFiles
