// The pictures of every species, rendered from their own models: a portrait of the head (the
// prompt, the info panel, the minimap marker, the bag's buttons) and a full-body picture (the bag's
// preview). Rendered once with the engine's picture renderer while an OpenGL context is current
// and kept for the whole run; without one (headless tests) a plain badge in the species' colours
// stands in until a context comes.
#pragma once

#include "engine/gui/Sprite.h"

namespace CreatureAlbum {

constexpr int kPortraitSize = 128;
constexpr int kFullBodySize = 256;

// Renders every portrait that is not rendered yet (all 72 in one go); false without OpenGL.
bool RenderPortraits();
// Nothing (an empty sprite) for an index that is no species, so -1 never reads an array.
engine::Sprite Portrait(int species);
engine::Sprite FullBody(int species);
bool Rendered(int species);   // its portrait came from the renderer

}  // namespace CreatureAlbum
