// The player's choice of how sharply the world is drawn, kept in the preferences as "RenderScale"
// (a fraction of the screen's pixels; 0 or missing: automatic, at most two pixels of the world per
// point of the screen). A stored value that no picture can use is reported and automatic used.
#pragma once

#include <array>
#include <string>

class RenderScaleChoice {
public:
    static constexpr const char* kKey = "RenderScale";
    static constexpr std::array<float, 4> kScales{0.0f, 1.0f, 0.75f, 0.5f};   // the pause screen's options

    static float FromPrefs();
    static void Apply(float scale);   // to the renderer and the preferences
    static int OptionOf(float scale);   // the option nearest a scale
    static std::string Label(int option);
};
