/*
 * Times work against a per-frame share of seconds.
 */
#include "engine/core/StepBudget.h"

#include <chrono>

#include "engine/core/Time.h"

namespace engine {

double StepBudget::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool StepBudget::Spent() {
    const double now = clock_();
    if (frame_ != Time::frameCount) {
        frame_ = Time::frameCount;
        started_ = now;
    }
    // A frame's first call compares 0, so only a share above zero lets it pass.
    return now - started_ >= secondsPerFrame;
}

}  // namespace engine
