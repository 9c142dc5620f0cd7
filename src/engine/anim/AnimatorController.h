#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

/// What a state notice tells its listeners about the state that was entered or left.
struct AnimatorStateInfo {
    int ShortNameHash = 0;    ///< hash of the state's own name ("standing-up")
    int FullPathHash = 0;     ///< hash of "<controller name>.<state name>"
    float NormalizedTime = 0; ///< cycles played (0 at entry, 1 after one Length)
    float Length = 1;         ///< seconds of one cycle at speed 1
    bool Loop = true;
    bool IsName(std::string_view stateName) const;
};

/// Behaviour attached to a state of a controller. Every Animator gets its own instances (made by the
/// state's factories when the controller is set), so a behaviour may keep per-animator state.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};
using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    float DefaultFloat = 0;
    bool DefaultBool = false;
};

/// One test of a transition. `If` / `IfNot` read a bool (or a set trigger); `Greater` / `Less` a float.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less };
    Mode Test = Mode::If;
    std::string Parameter;
    float Threshold = 0;
};

/// A move from one state (or from any state when `From` is empty) to `To`, taken in the first step in
/// which every condition holds and, with `HasExitTime`, the state has played `ExitTime` cycles.
/// Triggers named in the conditions are consumed when it is taken.
struct AnimatorTransition {
    std::string From;
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    /// Only for any-state transitions: whether one may restart the state it leads to.
    bool CanTransitionToSelf = false;
};

struct AnimatorState {
    std::string Name;
    /// The motion the state shows (a pose name read by whatever draws the model); override controllers
    /// swap motions, never states.
    std::string Motion;
    float Length = 1.0f;
    float Speed = 1.0f;
    /// Float parameter that multiplies `Speed` (empty: none).
    std::string SpeedParameter;
    bool Loop = true;
    std::vector<StateMachineBehaviourFactory> Behaviours;
};

/// A state machine asset: parameters with defaults, states, transitions. Shared by every Animator that
/// uses it (hold it in a shared_ptr); each Animator keeps its own parameter values and current state.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Base Layer") : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddTrigger(std::string name);
    /// The first state added is the default state unless SetDefaultState names another.
    AnimatorState& AddState(std::string name, std::string motion = {}, float length = 1.0f, bool loop = true);
    AnimatorController& AddTransition(AnimatorTransition transition);
    /// Attaches a behaviour to a state added before.
    AnimatorController& AddBehaviour(std::string_view state, StateMachineBehaviourFactory factory);
    void SetDefaultState(std::string_view name);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    int DefaultStateIndex() const { return _defaultState; }
    /// Index of the state, or -1.
    int FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;

    /// A copy of this controller whose states show other motions (motion name -> replacement), the way
    /// a unit kind reuses one state machine with its own moves. Motions not in the map stay.
    std::shared_ptr<AnimatorController> WithMotionOverrides(const std::map<std::string, std::string>& motions,
                                                            std::string name) const;

    /// Checks that every transition and speed parameter names a known state or parameter of the right
    /// kind; returns the first problem as one line, or an empty string.
    std::string Validate() const;

private:
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = 0;
};

} // namespace engine
