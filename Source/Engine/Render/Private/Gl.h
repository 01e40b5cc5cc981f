#pragma once

// The one place that spells the OpenGL ES headers; only the renderer's own sources include this.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>

namespace Axle::Gl {

/// Names an OpenGL object that this value owns and deletes.
template <void (*Delete)(GLuint)>
class Owned {
public:
    Owned() = default;
    explicit Owned(GLuint id) : m_id(id) {}
    ~Owned() { Reset(); }
    Owned(Owned&& other) noexcept : m_id(other.Release()) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }

    GLuint Id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    GLuint Release() {
        const GLuint id = m_id;
        m_id = 0;
        return id;
    }
    void Reset(GLuint id = 0);

private:
    GLuint m_id = 0;
};

void DeleteTexture(GLuint id);
void DeleteBuffer(GLuint id);
void DeleteFramebuffer(GLuint id);
void DeleteRenderbuffer(GLuint id);
void DeleteProgram(GLuint id);
void DeleteVertexArray(GLuint id);

using TextureId = Owned<DeleteTexture>;
using BufferId = Owned<DeleteBuffer>;
using FramebufferId = Owned<DeleteFramebuffer>;
using RenderbufferId = Owned<DeleteRenderbuffer>;
using ProgramId = Owned<DeleteProgram>;
using VertexArrayId = Owned<DeleteVertexArray>;

/// Whether a context is current and the objects made in it are still good. Each new context has a new generation,
/// so that GPU copies made in an old one are made again rather than used.
bool IsReady();
std::uint32_t Generation();
/// For the context code.
void SetReady(bool ready);

/// Drains the error queue, answering the first error's name, or empty.
std::string TakeError();

} // namespace Axle::Gl
