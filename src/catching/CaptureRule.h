// What a catching ball does to the creature it was thrown at: capture it, let it escape, or nothing
// (a species already owned stays free while the ball flies on). The first catch ever is easy: a
// base or evolved creature is always caught, one with only the super-evolved flag half the time.
// After that a draw from 0..99 escapes at or below the stage's threshold (20, 40, 60; 0 for the
// super-evolved flag alone).
#pragma once

#include <functional>

namespace CaptureRule {

enum class Outcome { Capture, Escape, Nothing };

// Draws an integer from [min, max); the engine's generator unless a test hands its own.
using Draw = std::function<int(int min, int max)>;

int Threshold(bool evolve, bool superEvolve);
// `owned`: the species is already in the collection (asked only when the draw does not escape).
Outcome Decide(bool firstCatch, bool evolve, bool superEvolve, const std::function<bool()>& owned,
               const Draw& draw = {});

}  // namespace CaptureRule
