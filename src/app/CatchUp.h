#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {
class IAudioBackend;
class World;
} // namespace engine

namespace frontend {
class Frontend;
}

namespace app {

inline constexpr const char* kWelcomeBackTitle = "Your park while you were away";

/// What the park's own life did while the player was away: the welcome-back panel's figures.
struct CatchUpSummary {
    double Seconds = 0.0;     ///< game seconds run
    int MoneyWaiting = 0;     ///< at the desks at the end, for the keeper to fetch
    int MoneyPaid = 0;        ///< of which paid during the catch-up
    int AnimalsSold = 0;      ///< visitors who paid at a desk
    int SettledByWorkers = 0; ///< animals the workers brought into rooms
    /// The panel's lines: money waiting, animals sold, animals settled by the workers.
    std::vector<std::string> Lines() const;
};

/// The catch-up a piece at a time, for a caller that must hand control back between pieces (the browser's
/// frames): the same steps in the same order as CatchUp, so the park ends the same. Mutes the sound while
/// it lives.
class CatchUpRun {
public:
    CatchUpRun(engine::World& world, double seconds, bool headless, engine::IAudioBackend* audio);
    ~CatchUpRun();
    CatchUpRun(const CatchUpRun&) = delete;
    CatchUpRun& operator=(const CatchUpRun&) = delete;

    /// Steps on until `budget` of wall time has passed (at least one step) or the time is caught up; true
    /// once it is.
    bool Advance(std::chrono::steady_clock::duration budget);
    bool Done() const;
    /// From 0 to 1.
    float Progress() const;
    /// What happened so far; ends the run (navigation and sound as they were before).
    CatchUpSummary Finish();

private:
    engine::World& _world;
    double _seconds;
    bool _headless;
    engine::IAudioBackend* _audio;
    bool _wasMuted = false;
    bool _finished = false;
};

/// Runs the park's own life for `seconds` of game time with nobody at the stick, exactly as a headless run
/// of that length with no input does (fixed steps, navigation swapped in at fixed frames; `headless` says
/// how navigation goes on after), counting what happens. An open window shows a progress bar meanwhile
/// (and may be closed, which ends the catch-up early); sound is muted.
CatchUpSummary CatchUp(engine::World& world, double seconds, bool headless, frontend::Frontend* window,
                       engine::IAudioBackend* audio);

} // namespace app
