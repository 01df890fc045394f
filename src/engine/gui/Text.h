// A line (or lines) of text on a canvas in the game's font, centred in its rectangle unless told
// otherwise, with an optional outline in `outlineColor`.
#pragma once

#include "engine/gui/Widget.h"

#include <string>

namespace engine {

enum class TextAnchor { UpperLeft, MiddleLeft, MiddleCenter };

class Text : public Widget {
public:
    std::string text;
    std::string keyboardText;   // shown instead while a keyboard is in use; empty: text
    float fontSize = 28.0f;   // reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool outline = false;
    Color outlineColor = Color::black();
};

}  // namespace engine
