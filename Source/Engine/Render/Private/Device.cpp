/*
 * Wraps the OpenGL context with a record of what is bound, so that calls which would change
 * nothing are skipped. Targets, pass state, programs and textures are each compared with the
 * record and sent to GL only when they differ. The record holds only while changes go through
 * these functions; after others, Invalidate must be called. Draws go through here as well, to be
 * counted, and FinishFrame turns the running counts into the last frame's figures.
 */
#include "Engine/Render/Private/Device.h"

#include <array>

namespace Axle::Device {
namespace {

// The device is the process's one OpenGL context; its state is that of the context, not of a World.
struct State {
    GLuint screen = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    // No name in use is expected to be ~0u, so the first bind does reach GL. The program below
    // uses the same mark, and the viewport uses a size of -1.
    GLuint framebuffer = ~0u;
    std::array<GLint, 4> viewport{-1, -1, -1, -1};
    // Empty means the context's state is unknown, and the next ApplyState sets every part of it.
    std::optional<PassState> pass;
    GLuint program = ~0u;
    // One target and name per texture unit. A target of 0 matches no real one, so the first bind
    // on a unit is sent.
    std::array<std::pair<GLenum, GLuint>, 16> textures{};
    FrameStats counting;
    FrameStats last;
    Gl::VertexArrayId quadArray;
    Gl::BufferId quadBuffer;
    std::uint32_t quadGeneration = 0;
};

State& Get() {
    static State state;
    return state;
}

void ApplyBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (blend) {
    case BlendMode::Alpha:
        // Alpha has its own source factor of 1 so that the target gathers coverage: 0.5 drawn over
        // 0 leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
    case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
    case BlendMode::Opaque: break;
    }
}

GLenum DepthFunction(DepthTest test) {
    switch (test) {
    case DepthTest::Less: return GL_LESS;
    case DepthTest::Equal: return GL_EQUAL;
    case DepthTest::Always: return GL_ALWAYS;
    case DepthTest::LessEqual: break;
    }
    // LessEqual leaves the switch to end here, as would a value outside the enum.
    return GL_LEQUAL;
}

} // namespace

GLuint ScreenFramebuffer() {
    return Get().screen;
}
int ScreenWidth() {
    return Get().screenWidth;
}
int ScreenHeight() {
    return Get().screenHeight;
}

// Only records the screen; nothing is bound until BindTarget is called with it.
void SetScreen(GLuint framebuffer, int width, int height) {
    State& state = Get();
    state.screen = framebuffer;
    state.screenWidth = width;
    state.screenHeight = height;
}

void BindTarget(GLuint framebuffer, int x, int y, int width, int height) {
    State& state = Get();
    if (state.framebuffer != framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        state.framebuffer = framebuffer;
    }
    const std::array<GLint, 4> viewport{x, y, width, height};
    if (state.viewport != viewport) {
        glViewport(x, y, width, height);
        state.viewport = viewport;
    }
}

GLuint BoundFramebuffer() {
    // Answers from the record without asking GL, so it is ~0u before the first BindTarget and
    // after Invalidate.
    return Get().framebuffer;
}

void ApplyState(const PassState& wanted) {
    State& state = Get();
    // A reference to the record, not a copy, so the record may be overwritten only after all the
    // comparisons below.
    const std::optional<PassState>& now = state.pass;
    if (!now || now->blend != wanted.blend) {
        ApplyBlend(wanted.blend);
    }
    if (!now || now->cull != wanted.cull) {
        if (wanted.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(wanted.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (!now || now->depthTest != wanted.depthTest) {
        // Stays enabled even for Always, because GL writes no depth while the test is disabled.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(DepthFunction(wanted.depthTest));
    }
    if (!now || now->depthWrite != wanted.depthWrite) {
        glDepthMask(wanted.depthWrite ? GL_TRUE : GL_FALSE);
    }
    state.pass = wanted;
}

void UseProgram(GLuint program) {
    State& state = Get();
    if (state.program != program) {
        glUseProgram(program);
        state.program = program;
        ++state.counting.programChanges;
    }
}

void BindTexture(int unit, GLenum target, GLuint texture) {
    State& state = Get();
    // A unit of 16 or more, or a negative one, throws here.
    auto& bound = state.textures.at(static_cast<std::size_t>(unit));
    if (bound != std::pair(target, texture)) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        // GL keeps one binding per target on each unit. The old target is cleared so that the unit
        // holds just the one texture recorded.
        if (bound.first != 0 && bound.first != target) {
            glBindTexture(bound.first, 0);
        }
        glBindTexture(target, texture);
        bound = {target, texture};
    }
}

// Forgets the bindings and the pass state, but changes nothing in GL and keeps the screen, the
// counts and the quad.
void Invalidate() {
    State& state = Get();
    state.framebuffer = ~0u;
    state.viewport = {-1, -1, -1, -1};
    state.pass.reset();
    state.program = ~0u;
    state.textures.fill({0, ~0u});
}

// `offset` is in bytes into the index buffer of the bound vertex array.
void DrawElements(GLenum mode, GLsizei count, GLenum type, std::uintptr_t offset, bool canvas) {
    glDrawElements(mode, count, type, reinterpret_cast<const void*>(offset));
    FrameStats& stats = Get().counting;
    ++stats.drawCalls;
    stats.triangles += mode == GL_TRIANGLES ? count / 3 : 0;
    stats.canvasDrawCalls += canvas ? 1 : 0;
}

void DrawArrays(GLenum mode, GLint first, GLsizei count) {
    glDrawArrays(mode, first, count);
    FrameStats& stats = Get().counting;
    ++stats.drawCalls;
    // Only separate triangles are counted: 6 vertices add 2, while the full-screen quad, a strip,
    // adds a draw call but no triangles.
    stats.triangles += mode == GL_TRIANGLES ? count / 3 : 0;
}

FrameStats& Stats() {
    return Get().counting;
}

void FinishFrame() {
    State& state = Get();
    // Call once at the end of a frame: a second call would replace the figures with zeros.
    state.last = state.counting;
    state.counting = {};
}

std::string DeviceName() {
    if (!Gl::IsReady()) {
        return {};
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which must not reach the string's constructor.
    return name ? name : "OpenGL ES";
}

// The caller binds the target, program and state first; the shader gets corners in clip space at
// location 0.
void DrawFullScreenQuad() {
    State& state = Get();
    if (!state.quadArray || state.quadGeneration != Gl::Generation()) {
        // The old names died with their context: forget them without deleting.
        state.quadArray.Release();
        state.quadBuffer.Release();
        // In strip order, bottom left, bottom right, top left, top right, so four vertices make
        // the two triangles.
        constexpr std::array<float, 8> k_corners{-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
        GLuint ids[2];
        glGenVertexArrays(1, &ids[0]);
        glGenBuffers(1, &ids[1]);
        state.quadArray.Reset(ids[0]);
        state.quadBuffer.Reset(ids[1]);
        glBindVertexArray(ids[0]);
        glBindBuffer(GL_ARRAY_BUFFER, ids[1]);
        glBufferData(GL_ARRAY_BUFFER, sizeof k_corners, k_corners.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        state.quadGeneration = Gl::Generation();
    }
    glBindVertexArray(state.quadArray.Id());
    DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

} // namespace Axle::Device

namespace Axle {

const FrameStats& Graphics::LastFrame() {
    // The figures stay still while a frame is being drawn and change at the next FinishFrame.
    return Device::Get().last;
}

} // namespace Axle
