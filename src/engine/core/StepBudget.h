// A share of each frame's time for long work done in steps (building the world's columns). A routine
// awaits NextStep{&budget} between two steps: while this frame's share lasts it goes straight on,
// and once it is spent the routine goes on in the next frame. The steps keep their order; only how
// many of them fit in one frame depends on the machine.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class StepBudget {
public:
    using Clock = std::function<double()>;   // seconds, never going back

    explicit StepBudget(double secondsPerFrame, Clock clock = SteadySeconds)
        : secondsPerFrame(secondsPerFrame), clock_(std::move(clock)) {}

    // The first question of a frame starts that frame's share, so the share is measured from the
    // first step the routine takes in it.
    bool Spent();

    double secondsPerFrame;

    static double SteadySeconds();

private:
    Clock clock_;
    int frame_ = -1;
    double started_ = 0;
};

// Awaited by a routine between two steps of its work; without a budget it is one frame.
struct NextStep {
    StepBudget* budget = nullptr;
};

}  // namespace engine
