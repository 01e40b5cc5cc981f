#pragma once

#include "Engine/Scene/Codec.h"

namespace Axle::AssetFiles {

/// An asset written in place of its name: its fields, with "type" naming a class other than the field's own.
std::shared_ptr<Asset> ReadInPlace(const ValueMap& fields, const std::type_info& type, const ReadContext& context);
/// Loads "Name.asset.json" whatever class it holds, as the content check does. Null when there is no such file.
std::shared_ptr<Asset> LoadRecord(std::string_view name);

} // namespace Axle::AssetFiles
