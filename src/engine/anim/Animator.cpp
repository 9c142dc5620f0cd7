/*
 * Steps a state machine for one object. SetController turns the controller's names into index
 * tables that run parallel to its parameter, state and transition lists, so stepping compares no
 * strings. The setters only store values; Advance then moves the state's time, tests transitions
 * and passes the first that holds to Take, which calls SwitchTo for the exit and enter notices.
 * Listeners to those notices may ask for another state, swap the controller or destroy the
 * animator, and SwitchTo is built around that. A quiet flag, cleared by parameter changes and
 * taken transitions, lets idle steps skip the tests.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Assert.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <atomic>
#include <cstdint>

namespace engine {

// Drops all state of the old controller, without exit notices, and rebuilds the tables. Null is
// allowed and leaves an animator without parameters or states, on which Advance and Play do
// nothing. The playback speed set by SetSpeed is kept.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) {
        const std::string problem = controller->Validate();
        ZOO_ASSERT(problem.empty(), problem.c_str());
    }
    _controller = std::move(controller);
    // Slots handed out earlier index the old parameter list; the new stamp is how their holders
    // can tell.
    _slotStamp = NextSlotStamp();
    _params.clear();
    _behaviours.clear();
    _transitionTargets.clear();
    _transitionSources.clear();
    _anyStateTransitions.clear();
    _transitionsFrom.clear();
    _conditions.clear();
    _states.clear();
    _current = -1;
    _pending = -1;
    _stateTime = 0;
    _quiet = false;
    if (!_controller) return;
    for (const auto& p : _controller->Parameters())
        _params.push_back({StringToHash(p.Name), p.Type, p.DefaultFloat, p.DefaultBool});
    for (const auto& s : _controller->States()) {
        // The list is added even when the state has no behaviours, so that _behaviours can be
        // indexed by state.
        auto& list = _behaviours.emplace_back();
        for (const auto& make : s.Behaviours)
            if (make) list.push_back(make());
    }
    auto paramIndex = [this](std::string_view name) {
        const int hash = StringToHash(name);
        for (std::size_t i = 0; i < _params.size(); ++i)
            if (_params[i].Hash == hash) return static_cast<int>(i);
        return -1;
    };
    for (const auto& s : _controller->States()) {
        // The full path joins both names: a state "idle" in a controller named "Base Layer" hashes
        // "Base Layer.idle".
        StateRef ref{StringToHash(s.Name), StringToHash(_controller->Name() + "." + s.Name), -1};
        if (!s.SpeedParameter.empty()) {
            ref.SpeedParam = paramIndex(s.SpeedParameter);
            // A bad speed parameter is kept apart from none at all: -1 leaves the speed alone,
            // while -2 makes Advance multiply it by 0, so the state's time stands still.
            if (ref.SpeedParam < 0 ||
                _params[static_cast<std::size_t>(ref.SpeedParam)].Type != AnimatorParameterType::Float)
                ref.SpeedParam = -2;
        }
        _states.push_back(ref);
    }
    _transitionsFrom.resize(_controller->States().size());
    for (const auto& t : _controller->Transitions()) {
        const std::size_t index = _transitionTargets.size();
        _transitionTargets.push_back(_controller->FindState(t.To));
        // Both an empty and an unknown source give -1, which is why the branch below tests t.From
        // itself to tell them apart.
        _transitionSources.push_back(t.From.empty() ? -1 : _controller->FindState(t.From));
        if (t.From.empty())
            _anyStateTransitions.push_back(index);
        else if (const int from = _transitionSources.back(); from >= 0)
            _transitionsFrom[static_cast<std::size_t>(from)].push_back(
                index); // an unknown source never holds
        // Kept in the order of t.Conditions, because Holds pairs the two lists by index.
        auto& conditions = _conditions.emplace_back();
        for (const auto& c : t.Conditions) {
            const AnimatorParameter* declared = _controller->FindParameter(c.Parameter);
            conditions.push_back(
                {paramIndex(c.Parameter), declared && declared->Type == AnimatorParameterType::Trigger});
        }
    }
}

// The pointer goes into _params and is good only until the next SetController; null means the
// parameter is not declared.
Animator::Param* Animator::FindParam(int hash) {
    for (auto& p : _params)
        if (p.Hash == hash) return &p;
    return nullptr;
}

const Animator::Param* Animator::FindParam(int hash) const {
    for (const auto& p : _params)
        if (p.Hash == hash) return &p;
    return nullptr;
}

// Only a real change ends the quiet spell, so callers may write the same value every frame at no
// cost to Advance. A trigger or float of that name is left untouched.
void Animator::SetBool(int id, bool value) {
    if (auto* p = FindParam(id); p && p->Type == AnimatorParameterType::Bool && p->BoolValue != value) {
        p->BoolValue = value;
        _quiet = false;
    }
}

// Triggers answer here too, true while set; floats give false.
bool Animator::GetBool(int id) const {
    const auto* p = FindParam(id);
    return p && p->Type != AnimatorParameterType::Float && p->BoolValue;
}

void Animator::SetFloat(int id, float value) {
    if (auto* p = FindParam(id); p && p->Type == AnimatorParameterType::Float) {
        // A NaN equals nothing, itself included, so writing one counts as a change each time.
        if (!(p->FloatValue == value)) _quiet = false;
        p->FloatValue = value;
    }
}

float Animator::GetFloat(int id) const {
    const auto* p = FindParam(id);
    return p && p->Type == AnimatorParameterType::Float ? p->FloatValue : 0.0f;
}

// Sets are not counted: two before the next step still allow just one transition that consumes the
// trigger.
void Animator::SetTrigger(int id) {
    if (auto* p = FindParam(id); p && p->Type == AnimatorParameterType::Trigger && !p->BoolValue) {
        p->BoolValue = true;
        _quiet = false;
    }
}

void Animator::ResetTrigger(int id) {
    if (auto* p = FindParam(id); p && p->Type == AnimatorParameterType::Trigger && p->BoolValue) {
        p->BoolValue = false;
        // Clearing a trigger can make an IfNot condition hold, so the transitions need another
        // look.
        _quiet = false;
    }
}

// One counter serves all animators, and being atomic it gives distinct stamps across threads too.
// It increments first, so stamps start at 1 and leave 0 free for "no stamp yet".
std::uint64_t Animator::NextSlotStamp() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

int Animator::ParameterSlot(int id) const {
    const Param* p = FindParam(id);
    return p ? static_cast<int>(p - _params.data()) : -1;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto* p = FindParam(name);
    return p && p->Type == AnimatorParameterType::Trigger && p->BoolValue;
}

const std::string& Animator::CurrentStateName() const {
    // Gives the returned reference something lasting to point at while no state is entered.
    static const std::string none;
    return _current >= 0 ? _controller->States()[static_cast<std::size_t>(_current)].Name : none;
}

const std::string& Animator::CurrentMotion() const {
    static const std::string none;
    return _current >= 0 ? _controller->States()[static_cast<std::size_t>(_current)].Motion : none;
}

bool Animator::IsInState(std::string_view name) const {
    return _current >= 0 && CurrentStateName() == name;
}

AnimatorStateInfo Animator::InfoOf(int state, float time) const {
    const auto& s = _controller->States()[static_cast<std::size_t>(state)];
    const StateRef& ref = _states[static_cast<std::size_t>(state)];
    AnimatorStateInfo info;
    info.ShortNameHash = ref.ShortNameHash;
    info.FullPathHash = ref.FullPathHash;
    info.Length = s.Length;
    info.Loop = s.Loop;
    // Not wrapped for looping states: 3 seconds into a 2 second cycle gives 1.5. A state without
    // length counts as one full cycle, the same rule Holds uses for exit times.
    info.NormalizedTime = s.Length > 0 ? time / s.Length : 1.0f;
    return info;
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    if (_current < 0) return {};
    return InfoOf(_current, _stateTime);
}

// Exit notices run while the old state is still current, then the state changes, then the enter
// notices run. A request made meanwhile only lands in _pending, so listeners see whole switches in
// order: if B's enter notice plays C, the rest of B's notices come first. Of several requests the
// last one wins.
void Animator::SwitchTo(int state) {
    if (_inNotice) {
        // A listener asked for another state while hearing about this switch: take it right after.
        _pending = state;
        return;
    }
    // Notices may destroy this component or change its controller: re-check between the steps.
    Ref<Animator> self(this);
    // This copy keeps the old controller alive during the notices and is what alive() compares
    // against.
    const auto controller = _controller;
    auto alive = [&] { return self && _controller == controller; };
    _inNotice = true;
    if (_current >= 0) {
        const AnimatorStateInfo info = InfoOf(_current, _stateTime);
        auto& exits = _behaviours[static_cast<std::size_t>(_current)];
        // alive() has to be tested before the size: once a notice has destroyed the animator or
        // set another controller, `exits` no longer refers to a valid list.
        for (std::size_t i = 0; alive() && i < exits.size(); ++i)
            exits[i]->OnStateExit(*this, info);
        if (alive()) StateExited.Raise(info);
    }
    if (alive()) {
        _current = state;
        _stateTime = 0;
        const AnimatorStateInfo info = InfoOf(state, 0);
        auto& enters = _behaviours[static_cast<std::size_t>(state)];
        for (std::size_t i = 0; alive() && i < enters.size(); ++i)
            enters[i]->OnStateEnter(*this, info);
        if (alive()) StateEntered.Raise(info);
    }
    // No member may be touched once the animator is gone. If it lives, the flag is cleared even
    // when the controller was swapped; otherwise every later switch would only be stored in
    // _pending.
    if (!self) return;
    _inNotice = false;
    if (_controller != controller) return;
    if (_pending >= 0) {
        const int next = _pending;
        _pending = -1;
        if (next != _current) SwitchTo(next);
    }
}

void Animator::Play(std::string_view stateName) {
    if (!_controller) return;
    const int i = _controller->FindState(stateName);
    if (i < 0) return;
    // Replaying the current state bypasses SwitchTo, so no behaviour or listener hears of it.
    if (i == _current) {
        _stateTime = 0;
        return;
    }
    SwitchTo(i);
}

// Needs a current state, whose length it uses for the exit time. An empty condition list passes,
// and an undeclared parameter fails every test, IfNot included. `waitsForTime` is only ever set,
// never cleared, so one flag gathers the answer over all the transitions Advance tries.
bool Animator::Holds(std::size_t transition, bool& waitsForTime) const {
    const AnimatorTransition& t = _controller->Transitions()[transition];
    const auto& refs = _conditions[transition];
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const AnimatorCondition& c = t.Conditions[i];
        if (refs[i].Param < 0) return false;
        const Param* p = &_params[static_cast<std::size_t>(refs[i].Param)];
        switch (c.Test) {
        case AnimatorCondition::Mode::If:
            if (!p->BoolValue) return false;
            break;
        case AnimatorCondition::Mode::IfNot:
            if (p->BoolValue) return false;
            break;
        case AnimatorCondition::Mode::Greater:
            // Both float tests are strict, so a value equal to the threshold passes neither.
            // Written as negations they also fail for NaN.
            if (!(p->FloatValue > c.Threshold)) return false;
            break;
        case AnimatorCondition::Mode::Less:
            if (!(p->FloatValue < c.Threshold)) return false;
            break;
        }
    }
    if (t.HasExitTime) {
        const float length = _controller->States()[static_cast<std::size_t>(_current)].Length;
        // With a length of 2 and 1.5 seconds played, 0.75 cycles are done and an ExitTime of 1
        // still waits. This comes after the conditions, so only a transition held back by time
        // alone reports it.
        if ((length > 0 ? _stateTime / length : 1.0f) < t.ExitTime) {
            waitsForTime = true;
            return false;
        }
    }
    return true;
}

void Animator::Take(std::size_t transition, int to) {
    _quiet = false;
    // Triggers are cleared before the switch, so one set again by a listener during the notices
    // survives for the next step.
    for (const ConditionRef& c : _conditions[transition])
        if (c.ConsumesTrigger && c.Param >= 0) _params[static_cast<std::size_t>(c.Param)].BoolValue = false;
    if (to == _current) {
        _stateTime = 0;
        return;
    }
    SwitchTo(to);
}

void Animator::Advance(float deltaTime) {
    if (!_controller) return;
    if (_current < 0) {
        // The first step only enters the default state; its deltaTime is not added to the state's
        // time.
        SwitchTo(_controller->DefaultStateIndex());
        return;
    }
    const auto& state = _controller->States()[static_cast<std::size_t>(_current)];
    // The factors multiply: state speed 1.5, animator speed 2 and a parameter of 0.5 give 1.5, so
    // a step of 0.1 adds 0.15 seconds. Time moves before the transitions are tested, so exit times
    // see this step.
    float speed = state.Speed * _speed;
    if (const int param = _states[static_cast<std::size_t>(_current)].SpeedParam; param != -1)
        speed *= param >= 0 ? _params[static_cast<std::size_t>(param)].FloatValue : 0.0f;
    _stateTime += deltaTime * speed;

    // None held last time in this state and only a parameter change could make one hold now.
    if (_quiet && _quietState == _current) return;
    const auto& transitions = _controller->Transitions();
    bool waitsForTime = false;
    // Any-state transitions win over the current state's own, in authoring order.
    for (const std::size_t i : _anyStateTransitions) {
        const int to = _transitionTargets[i];
        // Without this, an any-state transition whose condition stays true would restart its own
        // target every step.
        if (to == _current && !transitions[i].CanTransitionToSelf) continue;
        if (!Holds(i, waitsForTime)) continue;
        Take(i, to);
        // Stops at once: that keeps it to one transition a step, and the notices may have
        // destroyed this animator or rebuilt the lists being walked.
        return;
    }
    for (const std::size_t i : _transitionsFrom[static_cast<std::size_t>(_current)]) {
        if (!Holds(i, waitsForTime)) continue;
        Take(i, _transitionTargets[i]);
        return;
    }
    // A transition that failed on a condition needs a parameter change, which clears the flag; one
    // held back by exit time could pass through time alone, so the tests must go on.
    _quiet = !waitsForTime;
    _quietState = _current;
}

void Animator::Update() {
    Advance(GetWorld().GetTime().DeltaTime());
}

} // namespace engine
