#include "GlFixture.h"

#include "Engine/Base/Files.h"
#include "Engine/Render/ScreenCapture.h"

namespace Axle {

std::shared_ptr<Shader> GlTest::ContentShaderFor(std::string_view name) {
    // The tests run from build/tests; the content sits beside the programs, under build/share.
    const Path content = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "share" /
                         "axlebreak" / "Content" / "Shaders";
    const Path file = content / (std::string(name) + ".glsl");
    auto shader = Shader::FromFile(file, std::string(name));
    if (!shader) {
        ADD_FAILURE() << "No shader " << file;
    }
    return shader;
}

Path GlTest::PictureFolder() {
    return Axle::PictureFolder("axlebreak-render-tests");
}

Image ReadScreen() {
    return ScreenCapture::Read().value_or(Image{});
}

} // namespace Axle
