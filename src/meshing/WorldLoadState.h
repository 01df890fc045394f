// The world builder's two class-wide loading flags. They live here, below the world builder,
// because every chunk renderer waits on `load_end` before it replays its saved edits; the world
// builder reads and writes the same two values as WorldGenerator::load_end and load_blocks.
#pragma once

struct WorldLoadState {
    static inline bool load_end = false;      // the loading phase has finished
    static inline bool load_blocks = false;   // the saved player position may be applied
};
