// A character's animation states and the parameters that move it between them. The game sets
// bool and integer parameters (and one-shot triggers) by name; transitions between named states
// fire when their conditions on those parameters hold, optionally not before the state has run
// to a given share of its length ("the throw lasts 0.85 s"). The current state's normalised time
// (0 at entry, 1 after its length in seconds) advances each frame by the scaled frame time, so it
// stands still while the game is paused. The engine draws nothing: a state may carry a pose
// function the game supplies to place a model's parts from the normalised time, and callbacks run
// when a state is entered or left and when its time passes an event's mark.
//
//     animator.AddState("NON");
//     animator.AddState("MapOpen", 0.85f);
//     animator.AddTransition("NON", "MapOpen", {Animator::WhenBool("Map", true)});
//     animator.AddTransition("MapOpen", "NON", {Animator::WhenBool("Map", false)}, 1.0f);
//     animator.OnStateEntered("MapOpen", [] { ... });
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    enum class Compare { Equal, NotEqual, Greater, Less };

    struct Condition {
        enum class Kind { Bool, Integer, Trigger };
        Kind kind = Kind::Bool;
        std::string parameter;
        Compare compare = Compare::Equal;
        int value = 0;
    };
    static Condition WhenBool(std::string name, bool value);
    static Condition WhenInteger(std::string name, Compare compare, int value);
    static Condition WhenTrigger(std::string name);   // used up by the transition it fires

    // A transition from here leaves whatever the current state is. No transition goes from a state
    // to itself.
    static constexpr std::string_view kAnyState = "*";

    // The first state added is where the animator starts. A looping state's normalised time runs
    // on past 1 (1.5 is halfway through its second round); another one's too, but its pose is
    // held at 1.
    void AddState(std::string name, float lengthSeconds = 1, bool loops = false);

    // Checked in the order added, those from kAnyState after the current state's own; the first
    // whose conditions all hold (and whose exit time, as normalised time, has been reached) fires.
    void AddTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions,
                       std::optional<float> exitTime = std::nullopt);

    void OnStateEntered(std::string_view state, std::function<void()> callback);
    void OnStateLeft(std::string_view state, std::function<void()> callback);
    // Runs when the state's time passes `normalisedTime` (0..1): once per round of a looping
    // state, once per entry of another. A mark of 0 runs on entry.
    void AddEvent(std::string_view state, float normalisedTime, std::function<void()> callback);
    void SetPose(std::string_view state, std::function<void(float normalisedTime)> pose);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;         // false for a name never set
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;       // 0 for a name never set
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Leaves the current state and enters this one now, at normalised time 0.
    void Play(std::string_view state);

    const std::string& currentState() const;   // empty until the first frame (or Play)
    float normalisedTime() const { return normalisedTime_; }
    float secondsInState() const { return static_cast<float>(secondsInState_); }

    // What each frame does with the scaled frame time: enters the first state the first time,
    // then moves time on, runs the events passed, poses, and fires at most one transition. A frame
    // of no time (paused) changes nothing.
    void Advance(float seconds);
    void OnFrame() override;

private:
    struct State {
        std::string name;
        bool added = false;   // false while only callbacks name it
        float length = 1;
        bool loops = false;
        std::vector<std::function<void()>> entered, left;
        std::vector<std::pair<float, std::function<void()>>> events;
        std::function<void(float)> pose;
    };
    struct Transition {
        std::string from, to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
    };

    State* Find(std::string_view name) const;
    State& FindOrHold(std::string_view name);   // callbacks may be given before their state
    bool Holds(const Transition& transition) const;
    void Enter(std::string_view name);
    void RunEvents(State& state, float from, float to);
    void Pose(State& state);

    std::vector<std::unique_ptr<State>> states_;   // stable while callbacks add more
    std::vector<Transition> transitions_;
    std::vector<std::pair<std::string, int>> integers_, bools_, triggers_;
    State* first_ = nullptr;
    State* current_ = nullptr;
    float normalisedTime_ = 0;
    double secondsInState_ = 0;
    int entries_ = 0;   // counts state changes, so a callback's Play stops the old state's work
};

}  // namespace engine
