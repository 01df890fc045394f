// How large a text is drawn in the game's font: the same font file, size and line wrapping the
// painter uses, without a window, so a headless check of a screen's layout sees what a window
// shows. Without the font file the measure falls back to an average glyph width.
#pragma once

#include "engine/math/Rect.h"

#include <string_view>

namespace engine {

class TextMeasure {
public:
    // Lines break at `wrapWidth` as the painter breaks them; a word longer than that overruns it.
    static Vector2 Size(std::string_view text, float fontPixels, float wrapWidth);
    // Where a label's glyphs land: centred in its rectangle, or from its top-left corner.
    static Rect Ink(Rect rect, std::string_view text, float fontPixels, bool centred);
};

}  // namespace engine
