// The game's sounds, made by code at start-up under the names GameSounds gives: for each block
// family a dig, a place and a step; the body's jump, land and splashes; the throw, the ball's hit,
// the capture's rising jingle and the escape; the ball pack, the summon, the map and the buttons;
// and the three loops of the ambient bed (wind, water, birds).
#pragma once

#include "engine/audio/SoundBank.h"

class GameSoundBank {
public:
    static engine::SoundBank Make();
};
