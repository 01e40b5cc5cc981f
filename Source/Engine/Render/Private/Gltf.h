#pragma once

#include "Engine/Base/Files.h"
#include "Engine/Render/Mesh.h"

namespace Axle::Detail {

/// The mesh of a glTF or GLB file: the first, or that of the node named `item`, with every triangle primitive as
/// a sub-mesh. Throws SetupError, naming the file, for a damaged model or a missing node.
std::shared_ptr<Mesh> ReadGltfMesh(const Path& file, ByteView bytes, std::string_view item);

} // namespace Axle::Detail
