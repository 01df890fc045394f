/*
 * Picks a throw's outcome from the creature's stage and a draw; a first catch is settled before
 * Threshold or `owned` is asked.
 */
#include "catching/CaptureRule.h"

#include "engine/core/Random.h"

namespace CaptureRule {

int Threshold(bool evolve, bool superEvolve) {
    if (evolve && superEvolve) return 60;
    if (evolve) return 40;
    if (superEvolve) return 0;
    return 20;
}

Outcome Decide(bool firstCatch, bool evolve, bool superEvolve, const std::function<bool()>& owned,
               const Draw& draw) {
    const Draw from = draw ? draw : Draw([](int min, int max) { return engine::Random::Range(min, max); });
    if (firstCatch) {
        if (!evolve && !superEvolve) return Outcome::Capture;
        if (evolve) return from(0, 1) == 0 ? Outcome::Capture : Outcome::Escape;   // always 0
        return from(0, 2) == 0 ? Outcome::Capture : Outcome::Escape;
    }
    // The bound counts as an escape: threshold 20 loses the draws 0 to 20, 21 of 100, and
    // threshold 0 still loses the draw 0.
    if (from(0, 100) <= Threshold(evolve, superEvolve)) return Outcome::Escape;
    if (owned && owned()) return Outcome::Nothing;
    return Outcome::Capture;
}

}  // namespace CaptureRule
