#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

/// Handle of a running routine; 0 is "none". Stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// A timed routine written as a C++20 coroutine:
///     Routine Blink() { co_await WaitForSeconds{0.5f}; ...; co_await NextFrame{}; }
/// Start it on its owner with Component::StartRoutine; it dies with the owner's disable or destruction.
class Routine {
public:
    enum class Wait : std::uint8_t { None, Seconds, Frame, Until };
    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0; // game time, for Seconds
        std::uint64_t suspendedFrame = 0;
        std::function<bool()> until;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_h); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }

private:
    Handle _h{};
};

/// Waits this many seconds of game time (scaled; a time scale of 0 never ends the wait).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the first later frame in which the predicate holds.
///
/// Warning: GCC 12 destroys the temporaries of a co_await expression a second time when a routine is
/// freed while it waits. So this awaiter keeps the predicate on the heap behind a plain pointer (it hands
/// it to the routine as soon as the routine waits), and a predicate written in place must be trivially
/// destructible: capture references, pointers and plain values. State that owns memory (a Ref, a string)
/// goes in a named local of the routine, which the predicate then captures by reference.
class WaitUntil {
public:
    template <class F>
    WaitUntil(F&& predicate) : _predicate(new std::function<bool()>(std::forward<F>(predicate))) {
        static_assert(std::is_lvalue_reference_v<F> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "a WaitUntil predicate written in place must capture only references, pointers and "
                      "plain values (see the warning on WaitUntil)");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}

private:
    std::function<bool()>* _predicate; // owned until the routine waits on it
};

/// Resumes routines between frames (after Update). Owned by the World.
class RoutineScheduler {
public:
    explicit RoutineScheduler(class World& world) : _world(world) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle& handle);
    void StopAll(const Component& owner);
    /// Resumes every routine whose wait is over.
    void Tick();
    std::size_t Count() const;
    bool IsRunning(RoutineHandle handle) const;

private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool cancelled = false;
        bool running = false; // on the stack now: a routine may start another that stops it
    };
    bool Ready(const Routine::promise_type& p) const;
    void Resume(std::size_t index);
    void Compact();

    World& _world;
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 0;
    int _runningDepth = 0; // routines executing now (nested when one starts another)
    bool _holes = false;
};

} // namespace engine
