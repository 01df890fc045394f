// How far the player sees: the far clipping distance of the player's camera, kept in the
// preferences as "PlayerFar" (whole world units). Missing or 0 means the default; a negative
// value, which no camera can use, is reported and the default used, and one beyond the pause
// screen's slider is reported and brought within it (GUIManager::ViewDistanceFrom).
#pragma once

class ViewDistance {
public:
    static constexpr int kDefault = 80;
    static float FromPrefs();
};
