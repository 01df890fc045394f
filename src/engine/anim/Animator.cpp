/*
 * Moves the current state's time on each frame and fires transitions between named states. Advance
 * enters the first state if there is none, turns elapsed seconds into normalised time, runs the
 * marks passed, poses, then looks for one transition to hand to Play. Callbacks may call Play
 * during this, so each state change raises entries_, and loops that run callbacks remember the
 * number they began with and stop once it differs.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

template <class Value>
Value* Lookup(std::vector<std::pair<std::string, Value>>& named, std::string_view name) {
    for (auto& [key, value] : named)
        if (key == name) return &value;
    return nullptr;
}

template <class Value>
const Value* Lookup(const std::vector<std::pair<std::string, Value>>& named, std::string_view name) {
    for (const auto& [key, value] : named)
        if (key == name) return &value;
    return nullptr;
}

void Store(std::vector<std::pair<std::string, int>>& named, std::string_view name, int value) {
    if (int* found = Lookup(named, name))
        *found = value;
    else
        named.emplace_back(std::string(name), value);
}

// Called from a copy: the callback may add callbacks to the very list it sits in.
// Frame times add up with float rounding: 17 frames of 0.05 s must reach the end of a 0.85 s state.
constexpr float kSlack = 1e-5f;

void Run(const std::function<void()>& callback) {
    std::function<void()> held = callback;
    if (held) held();
}

}  // namespace

Animator::Condition Animator::WhenBool(std::string name, bool value) {
    return {Condition::Kind::Bool, std::move(name), Compare::Equal, value ? 1 : 0};
}

Animator::Condition Animator::WhenInteger(std::string name, Compare compare, int value) {
    return {Condition::Kind::Integer, std::move(name), compare, value};
}

Animator::Condition Animator::WhenTrigger(std::string name) {
    return {Condition::Kind::Trigger, std::move(name), Compare::Equal, 1};
}

Animator::State* Animator::Find(std::string_view name) const {
    for (const auto& state : states_)
        if (state->name == name) return state.get();
    return nullptr;
}

// An entry made here has added false; Play and the transition search in Advance refuse it until
// AddState fills it in.
Animator::State& Animator::FindOrHold(std::string_view name) {
    if (State* found = Find(name)) return *found;
    states_.push_back(std::make_unique<State>());
    states_.back()->name = std::string(name);
    return *states_.back();
}

void Animator::AddState(std::string name, float lengthSeconds, bool loops) {
    State& state = FindOrHold(name);
    if (state.added) Debug::LogWarning("animator state \"", name, "\" is added twice: the second one counts");
    state.added = true;
    // Advance divides by this length, so 0 or less becomes 1 second.
    state.length = lengthSeconds > 0 ? lengthSeconds : 1;
    state.loops = loops;
    if (!first_) first_ = &state;
}

void Animator::AddTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions,
                             std::optional<float> exitTime) {
    transitions_.push_back({std::string(from), std::string(to), std::move(conditions), exitTime});
}

void Animator::OnStateEntered(std::string_view state, std::function<void()> callback) {
    FindOrHold(state).entered.push_back(std::move(callback));
}

void Animator::OnStateLeft(std::string_view state, std::function<void()> callback) {
    FindOrHold(state).left.push_back(std::move(callback));
}

void Animator::AddEvent(std::string_view state, float normalisedTime, std::function<void()> callback) {
    FindOrHold(state).events.emplace_back(std::clamp(normalisedTime, 0.0f, 1.0f), std::move(callback));
}

void Animator::SetPose(std::string_view state, std::function<void(float)> pose) {
    FindOrHold(state).pose = std::move(pose);
}

void Animator::SetBool(std::string_view name, bool value) { Store(bools_, name, value ? 1 : 0); }

bool Animator::GetBool(std::string_view name) const {
    const int* found = Lookup(bools_, name);
    return found && *found != 0;
}

void Animator::SetInteger(std::string_view name, int value) { Store(integers_, name, value); }

int Animator::GetInteger(std::string_view name) const {
    const int* found = Lookup(integers_, name);
    return found ? *found : 0;
}

// Stays set over frames until a transition that names it fires or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) { Store(triggers_, name, 1); }

void Animator::ResetTrigger(std::string_view name) { Store(triggers_, name, 0); }

bool Animator::IsTriggerSet(std::string_view name) const {
    const int* found = Lookup(triggers_, name);
    return found && *found != 0;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

// All conditions must hold, and an empty list always does. Normalised time is not wrapped here, so
// in a looping state an exit time of 0.5 still counts as reached at 1.2.
bool Animator::Holds(const Transition& transition) const {
    if (transition.exitTime && normalisedTime_ + kSlack < *transition.exitTime) return false;
    for (const Condition& condition : transition.conditions) {
        switch (condition.kind) {
            case Condition::Kind::Bool:
                if (GetBool(condition.parameter) != (condition.value != 0)) return false;
                break;
            case Condition::Kind::Trigger:
                if (!IsTriggerSet(condition.parameter)) return false;
                break;
            case Condition::Kind::Integer: {
                int value = GetInteger(condition.parameter);
                bool holds = false;
                switch (condition.compare) {
                    case Compare::Equal: holds = value == condition.value; break;
                    case Compare::NotEqual: holds = value != condition.value; break;
                    case Compare::Greater: holds = value > condition.value; break;
                    case Compare::Less: holds = value < condition.value; break;
                }
                if (!holds) return false;
                break;
            }
        }
    }
    return true;
}

void Animator::Play(std::string_view name) {
    State* next = Find(name);
    if (!next || !next->added) {
        Debug::LogWarning("animator has no state \"", name, "\"");
        return;
    }
    // Raised before the left callbacks run, so loops further up the call stack stop too. If a
    // callback plays another state, entries_ goes from, say, 5 to 6; this call still holds 5 and
    // leaves the entering to the nested one.
    int entry = ++entries_;
    if (current_) {
        State& leaving = *current_;
        for (std::size_t i = 0; i < leaving.left.size() && entry == entries_; ++i) Run(leaving.left[i]);
        if (entry != entries_) return;   // a callback went elsewhere
    }
    Enter(name);
}

// The caller must already have raised entries_ and made sure the state exists. Times are zeroed
// before the callbacks, so they read the new state at time 0.
void Animator::Enter(std::string_view name) {
    int entry = entries_;
    current_ = Find(name);
    normalisedTime_ = 0;
    secondsInState_ = 0;
    State& state = *current_;
    for (std::size_t i = 0; i < state.entered.size() && entry == entries_; ++i) Run(state.entered[i]);
    // RunEvents takes only marks beyond its start, so it would miss a mark of 0 in the first
    // round; that mark runs here instead.
    for (std::size_t i = 0; i < state.events.size() && entry == entries_; ++i)
        if (state.events[i].first == 0) Run(state.events[i].second);
    if (entry == entries_) Pose(state);
}

// Marks passed in (from, to]: round k of a looping state passes mark m at k + m.
void Animator::RunEvents(State& state, float from, float to) {
    int entry = entries_;
    to += kSlack;
    for (std::size_t i = 0; i < state.events.size() && entry == entries_; ++i) {
        float mark = state.events[i].first;
        if (!state.loops) {
            if (mark > from && mark <= to) Run(state.events[i].second);
            continue;
        }
        // Starts at the first round whose mark lies after from. With mark 0.25, from 0.9 and to
        // 2.3, floor(0.65) + 1 is 1, so the event runs for 1.25 and 2.25 and stops before 3.25: a
        // long frame runs it once for each round passed.
        for (float round = std::floor(from - mark) + 1; round + mark <= to && entry == entries_; ++round)
            if (round + mark > from) Run(state.events[i].second);
    }
}

void Animator::Pose(State& state) {
    if (!state.pose) return;
    // At 2.25 a looping state poses at 0.25, another one at 1.
    float t = state.loops ? normalisedTime_ - std::floor(normalisedTime_) : std::min(normalisedTime_, 1.0f);
    std::function<void(float)> pose = state.pose;
    pose(t);
}

void Animator::Advance(float seconds) {
    // Comes before the check of seconds, so even a frame of 0 seconds enters the first state.
    if (!current_) {
        if (!first_) return;
        ++entries_;
        Enter(first_->name);
    }
    if (seconds <= 0 || !current_) return;
    State& state = *current_;
    int entry = entries_;
    float from = normalisedTime_;
    secondsInState_ += seconds;
    // Worked out from the total, kept as a double, rather than summed frame by frame, which keeps
    // rounding small: 0.425 s in a 0.85 s state gives 0.5.
    normalisedTime_ = static_cast<float>(secondsInState_ / state.length);
    RunEvents(state, from, normalisedTime_);
    // An event changed the state: the new one gets no time and tries no transitions until the next
    // Advance.
    if (entry != entries_) return;
    Pose(state);
    if (entry != entries_) return;

    auto tryFrom = [&](std::string_view from) {
        for (std::size_t i = 0; i < transitions_.size(); ++i) {
            const Transition& transition = transitions_[i];
            // Skipping the current state as a target keeps a kAnyState transition from entering it
            // again each frame while its conditions hold.
            if (transition.from != from || transition.to == current_->name || !Holds(transition)) continue;
            if (!Find(transition.to) || !Find(transition.to)->added) continue;
            Transition firing = transition;   // Play's callbacks may add transitions
            // Cleared before Play, so a callback that sets the trigger again keeps it for a later
            // transition.
            for (const Condition& condition : firing.conditions)
                if (condition.kind == Condition::Kind::Trigger) ResetTrigger(condition.parameter);
            Play(firing.to);
            return true;
        }
        return false;
    };
    if (!tryFrom(current_->name)) tryFrom(kAnyState);
}

void Animator::OnFrame() { Advance(Time::frameTime); }

}  // namespace engine
