#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Runs an AnimatorController on a scene object: named bool / float / trigger parameters, the current
/// state, transitions taken once per frame in Update, and state enter / exit notices to the state's
/// behaviours and to the StateEntered / StateExited events.
///
/// Parameters are addressed by name or by StringToHash(name). Setting a parameter the controller does
/// not declare does nothing (a model without that move simply ignores it). Transitions are instant;
/// what the state looks like is up to whoever reads CurrentMotion() and the parameters.
class Animator : public Component {
public:
    /// Stable 32-bit hash of a name (FNV-1a), the same in every run; constexpr so callers can hash their
    /// names once, at compile time.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    /// Resets every parameter to the controller's defaults; the default state is entered in the next step.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }
    bool HasController() const { return _controller != nullptr; }

    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    bool HasParameter(int id) const { return FindParam(id) != nullptr; }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    /// A trigger stays set until a transition consumes it or ResetTrigger clears it.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(std::string_view name) const;

    /// Where a parameter lives while the controller stays (-1: not declared): for readers that look up
    /// the same parameters every frame. Slots change when SetController runs (see SlotStamp).
    int ParameterSlot(int id) const;
    bool BoolAt(int slot) const;   ///< as GetBool; false for -1
    float FloatAt(int slot) const; ///< as GetFloat; 0 for -1
    /// Never the same for two animators, new with every SetController: slots taken under another stamp
    /// are stale. Never 0.
    std::uint64_t SlotStamp() const { return _slotStamp; }

    /// Switches to the named state at once (exit and enter notices included); unknown names are ignored.
    /// Playing the current state restarts it without notices.
    void Play(std::string_view stateName);

    /// False until the default state has been entered (the first step after SetController).
    bool HasState() const { return _current >= 0; }
    const std::string& CurrentStateName() const;
    /// The current state's motion, after the controller's overrides.
    const std::string& CurrentMotion() const;
    AnimatorStateInfo CurrentStateInfo() const;
    bool IsInState(std::string_view name) const;

    /// Playback speed of every state (1 = authored).
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    /// One step of `deltaTime` seconds: enter the default state if needed, advance the state's time, take
    /// at most one transition. Update calls it with the frame's game time; tests may call it directly.
    void Advance(float deltaTime);
    void Update() override;

    Event<const AnimatorStateInfo&> StateEntered;
    Event<const AnimatorStateInfo&> StateExited;

private:
    struct Param {
        int Hash;
        AnimatorParameterType Type;
        float FloatValue;
        bool BoolValue;
    };
    Param* FindParam(int hash);
    const Param* FindParam(int hash) const;
    const Param* FindParam(std::string_view name) const { return FindParam(StringToHash(name)); }
    /// Whether the transition's conditions and exit time hold; `waitsForTime` is set when only its exit
    /// time is not reached yet.
    bool Holds(std::size_t transition, bool& waitsForTime) const;
    void Take(std::size_t transition, int to);
    void SwitchTo(int state);
    AnimatorStateInfo InfoOf(int state, float time) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Param> _params;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> _behaviours; // per state
    // The controller's names resolved once when it is set: Advance runs every frame for every animal.
    struct ConditionRef {
        int Param;            // index in _params, -1 when the controller does not declare it
        bool ConsumesTrigger; // a declared trigger, cleared when its transition is taken
    };
    struct StateRef {
        int ShortNameHash;
        int FullPathHash;
        int SpeedParam; // index in _params; -1 none; -2 named but not a declared float (speed 0)
    };
    std::vector<int> _transitionTargets; // per transition
    std::vector<int> _transitionSources; // per transition, -1 any state or unknown
    // The transitions Advance looks at, in authoring order: from any state, and from each state.
    std::vector<std::size_t> _anyStateTransitions;
    std::vector<std::vector<std::size_t>> _transitionsFrom; // per state
    std::vector<std::vector<ConditionRef>> _conditions;     // per transition
    std::vector<StateRef> _states;                          // per state
    int _current = -1;
    int _pending = -1;      // state asked for from inside a notice
    bool _inNotice = false; // notices of a switch are running
    float _stateTime = 0;
    float _speed = 1;
    // No transition held in _quietState and none waits for its exit time: until a parameter changes
    // (or the state does) none will, and Advance only moves the state's time on.
    bool _quiet = false;
    int _quietState = -1;
    static std::uint64_t NextSlotStamp();
    std::uint64_t _slotStamp = NextSlotStamp();
};

// Inline: every unit's pose reads seven of them a frame.
inline bool Animator::BoolAt(int slot) const {
    if (slot < 0) return false;
    const Param& p = _params[static_cast<std::size_t>(slot)];
    return p.Type != AnimatorParameterType::Float && p.BoolValue;
}

inline float Animator::FloatAt(int slot) const {
    if (slot < 0) return 0.0f;
    const Param& p = _params[static_cast<std::size_t>(slot)];
    return p.Type == AnimatorParameterType::Float ? p.FloatValue : 0.0f;
}

} // namespace engine
