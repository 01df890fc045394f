// What the browser build tells its page each frame, as one JSON object (window.blockworld.game):
// whether the world can be played (the on-screen controls are shown), whether the game is paused,
// where the jump button and the labelled buttons are. The page hides its download screen on the
// first one; the browser test waits for the world, presses buttons by it as a player would, and
// sees the view move.
// Rectangles are [x, y, width, height] in screen pixels from the top-left.
#pragma once

#include "engine/math/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PageState {
    int frame = 0;
    bool playing = false;   // the on-screen controls are shown: the world, not a loading screen
    bool paused = false;    // the game's time stands still
    std::optional<double> firstPlayableSeconds;   // since the program started
    double frameMilliseconds = 0;   // the game's own work per frame, a running mean (not the wait)
    int screenWidth = 0, screenHeight = 0;
    std::optional<Vector3> eye;   // where the main camera is: rises when the player jumps
    Rect jump;
    struct Button {
        std::string text;
        Rect rect;
    };
    std::vector<Button> buttons;
    std::string test = "{}";   // the game's numbers for the browser test (PageTest.h), as JSON

    std::string ToJson() const;
};

}  // namespace engine
