// Where a test of the game's scenes starts from: no scene loaded, the clock at zero, the game's
// input bindings installed with no events waiting, and, when a seed is given, the shared random
// numbers seeded so the test plays the same way each run.
#pragma once

#include <cstdint>
#include <optional>

#include "config/GameInput.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"

inline void StartGameTest(std::optional<std::uint64_t> seed = std::nullopt) {
    engine::SceneLoader::Reset();
    engine::Time::Reset();
    GameInput::Install();
    engine::InputFeed::Reset();
    if (seed) engine::Random::Seed(*seed);
}
