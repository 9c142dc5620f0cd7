#pragma once

#include <array>
#include <atomic>

namespace engine::test {

/// An SQLite file-system layer over the default one that fails chosen calls, the way SQLite tests itself:
/// from the Nth write, sync or lock on, every call of that kind returns the given error until `Clear`.
/// Files are opened through it with the VFS name `Name`.
class FaultyVfs {
public:
    enum Op { Write, Sync, Lock, OpCount };
    static constexpr const char* Name = "zoo-faulty";

    static FaultyVfs& Get(); ///< registers the layer on first use

    /// Counts the calls of every kind from zero and fails none.
    void Clear();
    /// Fails the `nth` call of `op` (counted from 1 since the last Clear) and every later one with `code`.
    void FailFrom(Op op, int nth, int code);
    int Calls(Op op) const { return _calls[op].load(); }
    bool Fired() const { return _fired.load(); }

    /// Called by the file shims: the error to return for this call, or 0 to go through.
    int Next(Op op);

private:
    FaultyVfs() = default;
    std::array<std::atomic<int>, OpCount> _calls{};
    std::atomic<int> _failOp{-1}, _failFrom{0}, _code{0};
    std::atomic<bool> _fired{false};
};

} // namespace engine::test
