#pragma once

#include "Engine/Base/Ref.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace Axle {

class RoutineRun;

/// What a routine waits for. Make one with the functions below.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Routine };

    Kind kind;
    float seconds = 0.0f;
    Handle routine{};

    bool await_ready() const { return kind == Kind::Routine && !Object::Resolve(routine); }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const {}
};

inline Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}
/// After this frame is drawn; from there, after the next one.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
/// After the next physics step.
inline Wait NextFixedStep() {
    return {Wait::Kind::FixedStep};
}
/// Game time, which stands still at time scale 0. At least one frame.
inline Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}
inline Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}

/// A flow of steps spread over frames. It does nothing until a component starts it or another routine awaits it;
/// an awaited routine runs as a part of its caller, which also gets its exceptions.
///
///     Routine Door::Open() {
///         co_await Seconds(0.5f);
///         while (!IsWide()) { co_await NextFrame(); }
///     }
///
/// Take parameters by value: a reference dangles after the first wait. g++ 12 destroys a lambda or aggregate
/// temporary twice when it stands inside a co_await expression, so give such arguments a name first.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        struct ReturnToCaller {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> ended) const noexcept {
                return ended.promise().caller;
            }
            void await_resume() const noexcept {}
        };

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        ReturnToCaller final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr exception;
    };

    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(m_frame, other.m_frame);
        return *this;
    }
    ~Routine() {
        if (m_frame) {
            m_frame.destroy();
        }
    }

    bool await_ready() const { return !m_frame || m_frame.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) const {
        m_frame.promise().caller = caller;
        return m_frame;
    }
    void await_resume() const {
        if (m_frame && m_frame.promise().exception) {
            std::rethrow_exception(m_frame.promise().exception);
        }
    }

private:
    friend class RoutineRun;
    explicit Routine(std::coroutine_handle<promise_type> frame) : m_frame(frame) {}

    std::coroutine_handle<promise_type> m_frame;
};

/// A started routine. Dropping the handle leaves it running; awaiting the handle waits for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Handle run) : m_run(run) {}

    bool IsRunning() const { return Object::Resolve(m_run) != nullptr; }
    /// A routine that stops itself goes on to its next wait.
    void Stop() const;

    Wait operator co_await() const { return {Wait::Kind::Routine, 0.0f, m_run}; }

private:
    Handle m_run;
};

} // namespace Axle
