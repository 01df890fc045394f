// The two volumes of the pause screen, kept in the store as whole percents: "SoundVolume" (every
// sound) and "AmbientVolume" (the ambient bed, under the first). Like the other settings they
// outlive a new world. A missing key, or one that holds something other than a whole number,
// reads as the default; a number outside 0..100 is brought inside, with a warning.
#pragma once

#include <string_view>

class SoundSettings {
public:
    static constexpr std::string_view kSoundVolume = "SoundVolume";
    static constexpr std::string_view kAmbientVolume = "AmbientVolume";
    static constexpr int kDefaultSoundVolume = 80;
    static constexpr int kDefaultAmbientVolume = 60;

    static int SoundVolume();     // 0..100
    static int AmbientVolume();   // 0..100
    static void SetSoundVolume(int percent);     // clamped, kept, and heard at once
    static void SetAmbientVolume(int percent);
    static void Apply();   // the stored volumes to the sound
};
