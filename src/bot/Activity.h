#pragma once

#include "engine/core/Math.h"

#include <cmath>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace game {
class GameLoop;
}

namespace bot {

/// The distance between two points over the ground, heights left out.
inline float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// What an activity would like the keeper to do this frame. The autoplayer follows the intent with the
/// highest score (earlier activities win ties), through the stick and taps only.
struct Intent {
    float Score = 0.0f; ///< above zero to be considered; see Autoplayer.h for the scale
    std::string Label;  ///< what the keeper is doing or waiting for, e.g. "catch Fox" (reports, time-outs)
    std::optional<engine::Vector3> Destination; ///< walk there (along the navigation path)
    bool Hold = false;                          ///< stand still where he is (e.g. on a buy zone)
    std::optional<engine::Vector3> Push;        ///< hold the stick this way (x, z), for fine moves
    std::string Tap;                            ///< tap the interface button of that name

    static Intent WalkTo(float score, std::string label, const engine::Vector3& destination) {
        Intent i;
        i.Score = score;
        i.Label = std::move(label);
        i.Destination = destination;
        return i;
    }
    static Intent HoldStill(float score, std::string label) {
        Intent i;
        i.Score = score;
        i.Label = std::move(label);
        i.Hold = true;
        return i;
    }
    static Intent TapButton(float score, std::string label, std::string button) {
        Intent i = HoldStill(score, std::move(label));
        i.Tap = std::move(button);
        return i;
    }
};

/// What every activity gets to look at: the world as the player sees it.
struct View {
    engine::World& World;
    engine::Vector3 Hero{0};        ///< the keeper's position
    double Time = 0;                ///< game time
    game::GameLoop* Loop = nullptr; ///< the running park's target queue
    /// The queue is done: from now on the keeper runs the finished park.
    bool Finished = false;
};

/// One thing the autoplayer knows how to do (catch, settle, collect money, buy...). It reads the world and
/// proposes; it never changes game state itself.
class Activity {
public:
    virtual ~Activity() = default;
    virtual const char* Name() const = 0;
    virtual std::optional<Intent> Propose(const View& view) = 0;
    /// Told each frame which activity won (its own name or another's), to keep or drop a chosen target.
    virtual void Chosen(bool /*mine*/) {}
};

} // namespace bot
