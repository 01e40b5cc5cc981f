/*
 * Finds shaders and the picture folder for the render tests and reads the screen back; a shader
 * that will not load fails the test, yet the caller still gets the null pointer.
 */
#include "GlFixture.h"

#include "Engine/Base/Files.h"
#include "Engine/Render/ScreenCapture.h"
#include "Tests/Support/BuildTree.h"

namespace Axle {

std::shared_ptr<Shader> GlTest::ContentShaderFor(std::string_view name) {
    const Path content = BuiltShare() / "Content" / "Shaders";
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
