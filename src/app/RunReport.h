#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// What happened in one run, sampled as it plays, for --report: the wallet over game time, the targets
/// passed and what the keeper was doing.
class RunReport {
public:
    /// What the keeper was busy with; the strip of the picture shows one colour each.
    enum class Doing { Catching, Settling, Serving, Buying, Collecting, Menu, Riding, Other, Waiting, Count };
    static const char* DoingName(Doing d);
    /// The strip's category of an autoplayer activity ("catch", "money", ...) and its label.
    static Doing FromActivity(const std::string& activity, const std::string& label);

    struct Sample {
        double Time = 0;
        long long Dollars = 0;
        Doing What = Doing::Waiting;
    };
    struct Mark {
        double Time = 0;
        std::string Target;
    };

    std::string Title; ///< e.g. "Game, seed 3"

    /// A stretch of the run: where it started, how long it lasted and the target it led to.
    struct Stretch {
        double Start = 0;
        double Length = 0;
        std::string Target; ///< the target passed at its end ("" for an idle stretch)
    };
    /// The longest time between two passed targets (from the start to the first one too).
    Stretch SlowestStep() const;
    /// The longest run of samples in which the keeper had nothing useful to do: waiting, or only side
    /// activities (butterflies, cleaning) while the money came in.
    Stretch LongestIdle() const;
    /// One line with the finish time, the slowest step and the longest idle stretch, for the terminal.
    std::string SummaryLine() const;

    /// Call every frame; keeps one sample a second of game time, and the money earned in every minute.
    void Record(double time, long long dollars, Doing what);
    void TargetPassed(double time, const std::string& target) { _marks.push_back({time, target}); }
    void Finished(double time) { _finishedAt = time; }

    const std::vector<Sample>& Samples() const { return _samples; }
    const std::vector<Mark>& Marks() const { return _marks; }
    /// Dollars earned (wallet increases, spending not subtracted) in each minute of game time.
    const std::vector<long long>& IncomePerMinute() const { return _income; }

    /// Draws the run as a PNG (1600 x 1000). False with one line in `error`.
    bool Write(const std::filesystem::path& path, std::string* error) const;

private:
    std::vector<Sample> _samples;
    std::vector<Mark> _marks;
    std::vector<long long> _income;
    double _nextSample = 0;
    long long _lastDollars = 0;
    bool _started = false;
    double _finishedAt = -1;
};

} // namespace app
