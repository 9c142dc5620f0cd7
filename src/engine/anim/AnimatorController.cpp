/*
 * Builds and checks the state machine asset that Animator runs. Parameters, states and transitions
 * are kept in the order they were added, and Animator addresses them by that position.
 * AddBehaviour and SetDefaultState look their state up at once, so it must be added first.
 * Transitions are stored as given and may name states added later; Validate checks those names,
 * and Animator::SetController calls it before use.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"

namespace engine {

// Compares with the hash of the state's own name, so a name with the controller's prefix does not
// match.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    return ShortNameHash == Animator::StringToHash(stateName);
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    ZOO_ASSERT(!FindParameter(name), "animator parameter added twice");
    _parameters.push_back({std::move(name), AnimatorParameterType::Bool, 0, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    ZOO_ASSERT(!FindParameter(name), "animator parameter added twice");
    _parameters.push_back({std::move(name), AnimatorParameterType::Float, defaultValue, false});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    ZOO_ASSERT(!FindParameter(name), "animator parameter added twice");
    _parameters.push_back({std::move(name), AnimatorParameterType::Trigger, 0, false});
    return *this;
}

// The reference points into _states and may dangle after the next AddState, so set further fields
// such as Speed before adding another state.
AnimatorState& AnimatorController::AddState(std::string name, std::string motion, float length, bool loop) {
    ZOO_ASSERT(FindState(name) < 0, "animator state added twice");
    AnimatorState s;
    // Must run before name is moved from below, because an empty motion falls back to the state's
    // name.
    s.Motion = motion.empty() ? name : std::move(motion);
    s.Name = std::move(name);
    s.Length = length;
    s.Loop = loop;
    _states.push_back(std::move(s));
    return _states.back();
}

// Order of adding is priority: among transitions from the same source, the first that holds is
// taken.
AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    _transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::AddBehaviour(std::string_view state,
                                                     StateMachineBehaviourFactory factory) {
    const int i = FindState(state);
    ZOO_ASSERT(i >= 0, "behaviour for an unknown animator state");
    _states[static_cast<std::size_t>(i)].Behaviours.push_back(std::move(factory));
    return *this;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    const int i = FindState(name);
    ZOO_ASSERT(i >= 0, "unknown default animator state");
    _defaultState = i;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].Name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : _parameters)
        if (p.Name == name) return &p;
    return nullptr;
}

// The map is searched by motion, not by state name, so "walk" -> "hop" changes every state that
// shows "walk". Each state is looked up once, so replacements don't chain and two motions can
// trade places.
std::shared_ptr<AnimatorController>
AnimatorController::WithMotionOverrides(const std::map<std::string, std::string>& motions,
                                        std::string name) const {
    auto copy = std::make_shared<AnimatorController>(*this);
    copy->_name = std::move(name);
    for (auto& s : copy->_states) {
        auto it = motions.find(s.Motion);
        if (it != motions.end()) s.Motion = it->second;
    }
    return copy;
}

std::string AnimatorController::Validate() const {
    // Checked first because the default index 0 needs a state to point at.
    if (_states.empty()) return "animator controller '" + _name + "' has no states";
    for (const auto& s : _states) {
        if (s.SpeedParameter.empty()) continue;
        const auto* p = FindParameter(s.SpeedParameter);
        if (!p || p->Type != AnimatorParameterType::Float)
            return "state '" + s.Name + "' of '" + _name + "': speed parameter '" + s.SpeedParameter +
                   "' is not a float parameter";
    }
    for (const auto& t : _transitions) {
        const std::string where = "transition '" + (t.From.empty() ? std::string("any") : t.From) + "' -> '" +
                                  t.To + "' of '" + _name + "'";
        if (!t.From.empty() && FindState(t.From) < 0) return where + ": unknown source state";
        if (FindState(t.To) < 0) return where + ": unknown target state";
        for (const auto& c : t.Conditions) {
            const auto* p = FindParameter(c.Parameter);
            if (!p) return where + ": unknown parameter '" + c.Parameter + "'";
            const bool numeric =
                c.Test == AnimatorCondition::Mode::Greater || c.Test == AnimatorCondition::Mode::Less;
            // Both sides must agree: Greater on a bool and If on a float are rejected, while If on
            // a trigger passes.
            if (numeric != (p->Type == AnimatorParameterType::Float))
                return where + ": condition does not fit the kind of '" + c.Parameter + "'";
        }
    }
    return {};
}

} // namespace engine
