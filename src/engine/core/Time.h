#pragma once

#include <cstdint>

namespace engine {

/// Game and real time of the World. Game time is real time times the time scale; a scale of 0 stops
/// game time (deltaTime reads 0, timed waits and tweens stand still).
class Time {
public:
    /// Time of the current world (tests and the app each own a World).
    static Time& Get();

    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Game seconds since the world started.
    double TimeSinceStart() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    /// Game seconds between physics steps.
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }
    /// Longest game-time step one frame may take, so a stall does not make a jump.
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float v) { _maximumDeltaTime = v; }
    std::uint64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

private:
    friend class World;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    float _timeScale = 1;
    float _fixedDeltaTime = 0.02f;
    float _maximumDeltaTime = 1.0f / 3.0f;
    double _fixedAccumulator = 0;
    std::uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace engine
