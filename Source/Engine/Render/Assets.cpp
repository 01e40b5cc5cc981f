/*
 * Registers the renderer's asset types and ties file extensions to the functions that build them.
 * Each AssetFormat object pairs a list of extensions with a loader that turns the bytes of an
 * AssetSource into the finished asset. Shader::Find then reaches shaders by name through
 * Resources.
 */
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Private/Gltf.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Scene/Register.h"

// How the renderer's assets load from content: pictures, shaders and models in their standard formats, and
// materials and sprites as ".asset.json" records.
namespace Axle {

AXLE_REGISTER(Texture, Asset);
AXLE_REGISTER(Cubemap, Texture);
AXLE_REGISTER(RenderTexture, Texture);
AXLE_REGISTER(Shader, Asset);
AXLE_REGISTER(Mesh, Asset);
AXLE_REGISTER(Material, Asset);

namespace {

const AssetFormat<Texture> k_pictures{{".png", ".jpg", ".jpeg"}, [](AssetSource& source) -> std::shared_ptr<Asset> {
                                          std::string problem;
                                          const std::optional<Image> image = DecodeImage(source.bytes, {}, &problem);
                                          if (!image) {
                                              // The decoder reports failure through an empty
                                              // result and a message, so the file name is added
                                              // here, where it is known.
                                              throw SetupError(fmt::format("{}: {}", source.file.string(), problem));
                                          }
                                          return Texture::FromImage(*image, true);
                                      }};

const AssetFormat<Shader> k_shaders{{".glsl"}, [](AssetSource& source) -> std::shared_ptr<Asset> {
                                        // The shader is named after the file without its
                                        // extension: "Water.glsl" gives "Water". Includes are
                                        // looked up relative to the shader's own file.
                                        return Shader::FromSource(source.file.stem().string(), AsText(source.bytes),
                                                                  source.file.filename().string(),
                                                                  Shader::IncludesBeside(source.file));
                                    }};

const AssetFormat<Mesh> k_models{{".gltf", ".glb"}, [](AssetSource& source) -> std::shared_ptr<Asset> {
                                     // source.item goes along with the bytes, since one glTF file
                                     // can hold several meshes.
                                     return Detail::ReadGltfMesh(source.file, source.bytes, source.item);
                                 }};

} // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    return Resources::Load<Shader>(name);
}

} // namespace Axle
