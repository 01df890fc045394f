// The class-wide flags of the player's catching component that the movement code already reads.
// PlayerAI derives from this struct, so `PlayerAI::map_is_open` is this very field; it lives down
// here because the view turning (MouseLook) must freeze while the map is open, and movement sits
// below catching.
#pragma once

struct PlayerAIShared {
    static inline bool map_is_open = false;   // the map view is shown; false at scene start
};
