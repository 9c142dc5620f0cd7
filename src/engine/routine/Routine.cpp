/*
 * Runs coroutines as timed routines. An awaiter writes into the promise what the routine waits
 * for, and Tick later asks Ready about it and calls Resume. Stopping or finishing a routine only
 * marks its entry, and Compact removes marked entries at the end of Tick, so indices stay right
 * while routines start and stop one another. The awaiters read the clock of World::Current(),
 * which has to be the scheduler's own world for the times to compare.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Ending the program here means that no exception leaves h.resume() and skips the bookkeeping
    // after it in Resume.
    std::fprintf(stderr, "routine: unhandled exception\n");
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is freed first, as this object is its only owner.
        if (_h) _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_h) _h.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    auto& time = World::Current().GetTime();
    p.wait = Routine::Wait::Seconds;
    // A wait of 0.5 s begun at 10.0 s ends in the first frame at or after 10.5 s. If that frame
    // comes at 10.6 s, the next wait counts from there and the extra 0.1 s is not made up.
    p.resumeAt = time.TimeSinceStart() + static_cast<double>(seconds);
    p.suspendedFrame = time.FrameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::Frame;
    p.suspendedFrame = World::Current().GetTime().FrameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::Until;
    // The predicate moves into the promise, so from here on it lives and dies with the coroutine
    // frame.
    p.until = std::move(*_predicate);
    delete _predicate;
    _predicate = nullptr;
    p.suspendedFrame = World::Current().GetTime().FrameCount();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    // A routine on a component that cannot run dies at once, as it would a frame later.
    if (!owner.IsActiveAndEnabled()) return {};
    // Release passes the frame to the entry; on the early returns above, the parameter still owns
    // it and frees it.
    Entry e{++_nextId, &owner, routine.Release()};
    const std::uint64_t id = e.id;
    _entries.push_back(e);
    // The first stretch, up to the first wait, runs inside Start. A routine that ends there still
    // yields a non-zero handle, for which IsRunning returns false.
    Resume(_entries.size() - 1);
    return RoutineHandle{id};
}

bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
    const auto& time = _world.GetTime();
    if (time.FrameCount() == p.suspendedFrame) return false; // never resume in the frame it waited in
    switch (p.wait) {
    case Routine::Wait::None:
        return true;
    case Routine::Wait::Frame:
        return true;
    case Routine::Wait::Seconds:
        return time.TimeSinceStart() >= p.resumeAt;
    case Routine::Wait::Until:
        return !p.until || p.until();
    }
    return true;
}

void RoutineScheduler::Resume(std::size_t index) {
    // Copied out because a routine started from inside this one can reallocate _entries.
    Routine::Handle h = _entries[index].handle;
    const std::uint64_t id = _entries[index].id;
    _entries[index].running = true;
    ++_runningDepth;
    h.promise().wait = Routine::Wait::None;
    h.resume();
    --_runningDepth;
    // The vector may have grown while the routine ran (it never shrinks then); find the entry again by id.
    for (std::size_t i = std::min(index, _entries.size() - 1);; --i) {
        if (_entries[i].id == id) {
            Entry& e = _entries[i];
            e.running = false;
            // Control is back, so the frame is suspended and can be destroyed, either because it
            // ended or because Stop or StopAll marked it while it ran.
            if (e.handle.done() || e.cancelled) {
                e.handle.destroy();
                e.handle = {};
                e.cancelled = true;
                _holes = true;
            }
            break;
        }
        if (i == 0) break;
    }
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
    if (!handle) return;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.id != handle.id || e.cancelled) continue;
        e.cancelled = true;
        _holes = true;
        if (!e.running && e.handle) { // a running routine is destroyed when it next suspends
            e.handle.destroy();
            e.handle = {};
        }
        break;
    }
    handle = {};
}

// A routine may stop its own owner's routines, so a running entry is only marked here and Resume
// or Tick frees its frame afterwards.
void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : _entries) {
        if (e.owner != &owner || e.cancelled) continue;
        e.cancelled = true;
        _holes = true;
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void RoutineScheduler::Tick() {
    // Routines started during this pass lie beyond count; they have already run their first
    // stretch and wait for a later Tick.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (e.cancelled || !e.handle) continue;
        if (!e.owner->IsActiveAndEnabled()) { // owners stop their routines on disable; belt and braces
            e.handle.destroy();
            e.handle = {};
            e.cancelled = true;
            _holes = true;
            continue;
        }
        if (e.handle.promise().wait != Routine::Wait::Until) {
            if (Ready(e.handle.promise())) Resume(i);
            continue;
        }
        // A WaitUntil predicate is game code inside the routine's frame: it may stop this very routine
        // (or start others), so the frame stays alive until it returns.
        e.running = true;
        ++_runningDepth;
        const bool ready = Ready(e.handle.promise());
        --_runningDepth;
        // Looked up again by index, since a routine started by the predicate may have moved the
        // vector's storage and left e dangling.
        Entry& after = _entries[i];
        after.running = false;
        if (after.cancelled) {
            after.handle.destroy();
            after.handle = {};
            _holes = true;
            continue;
        }
        if (ready) Resume(i);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // Erasing shifts indices, so it waits until no routine is on the stack.
    if (!_holes || _runningDepth != 0) return;
    std::erase_if(_entries, [](const Entry& e) { return e.cancelled || !e.handle; });
    _holes = false;
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const auto& e : _entries)
        n += !e.cancelled && e.handle;
    return n;
}

// Ids start at 1, so an empty handle matches no entry.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : _entries)
        if (e.id == handle.id) return !e.cancelled && e.handle;
    return false;
}

} // namespace engine
