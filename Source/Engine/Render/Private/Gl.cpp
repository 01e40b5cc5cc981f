/*
 * Records whether a GL context is usable and which one in sequence it is, and defines the deleters
 * behind the owning handles. Each deleter reads the flag at the moment of deletion, so a handle
 * that outlives its context just drops its number.
 */
#include "Engine/Render/Private/Gl.h"

#include <fmt/format.h>

namespace Axle::Gl {
namespace {

bool g_ready = false;
std::uint32_t g_generation = 0;

} // namespace

template <void (*Delete)(GLuint)>
void Owned<Delete>::Reset(GLuint id) {
    if (m_id != 0) {
        Delete(m_id);
    }
    m_id = id;
}

// Objects of an older context are gone with it; deleting them in the new one would name someone else's.
void DeleteTexture(GLuint id) {
    if (g_ready) {
        glDeleteTextures(1, &id);
    }
}
void DeleteBuffer(GLuint id) {
    if (g_ready) {
        glDeleteBuffers(1, &id);
    }
}
void DeleteFramebuffer(GLuint id) {
    if (g_ready) {
        glDeleteFramebuffers(1, &id);
    }
}
void DeleteRenderbuffer(GLuint id) {
    if (g_ready) {
        glDeleteRenderbuffers(1, &id);
    }
}
void DeleteProgram(GLuint id) {
    if (g_ready) {
        glDeleteProgram(id);
    }
}
void DeleteVertexArray(GLuint id) {
    if (g_ready) {
        glDeleteVertexArrays(1, &id);
    }
}

// Reset is defined in this source alone, so each handle type has to be instantiated here or its
// users would not link.
template class Owned<DeleteTexture>;
template class Owned<DeleteBuffer>;
template class Owned<DeleteFramebuffer>;
template class Owned<DeleteRenderbuffer>;
template class Owned<DeleteProgram>;
template class Owned<DeleteVertexArray>;

bool IsReady() {
    return g_ready;
}

std::uint32_t Generation() {
    return g_generation;
}

void SetReady(bool ready) {
    // Only a change from off to on starts a generation: the calls on, on, off, on leave the
    // counter at 1, 1, 1, 2.
    if (ready && !g_ready) {
        ++g_generation;
    }
    g_ready = ready;
}

std::string TakeError() {
    std::string first;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (first.empty()) {
            first = fmt::format("GL error 0x{:04x}", error);
        }
    }
    return first;
}

} // namespace Axle::Gl
