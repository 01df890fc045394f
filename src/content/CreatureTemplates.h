// The game's wild creature templates, one per species (`SpawnController.ZINDLES`), and the ball
// pack that the spawner lays on the ground. Every template's `nameQuibbet`, `evolve` and
// `superEvolve` follow its species' name.
#pragma once

#include <array>

#include "creatures/Species.h"
#include "engine/core/Scene.h"

namespace CreatureTemplates {

engine::Template Wild(int species);   // an empty template for an index that is no species
std::array<engine::Template, Species::kCount> AllWild();
// A ball pack: a crate with balls in it, tagged "BallsPack", that lasts 50 seconds.
engine::Template BallsPack();

}  // namespace CreatureTemplates
