// The pieces sounds are made of at start-up, instead of files: noise, tones that glide from one
// pitch to another, one-pole and resonant filters, and envelopes. Every piece works on a buffer of
// mono samples at the mixer's rate; the noise comes from its own seeded generator, so a bank is
// the same on every run and never draws from the game's random numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

class SoundSynth {
public:
    using Samples = std::vector<float>;

    static int Frames(float seconds);

    static Samples Noise(float seconds, std::uint32_t seed);
    // A sine from `fromHz` to `toHz` (the pitch glides exponentially), `harmonics` adding its
    // odd overtones at falling levels for a reedier tone.
    static Samples Tone(float seconds, float fromHz, float toHz, int harmonics = 1);
    static Samples Silence(float seconds) { return Samples(static_cast<std::size_t>(Frames(seconds)), 0.0f); }

    static void LowPass(Samples& s, float cutoffHz);
    static void HighPass(Samples& s, float cutoffHz);
    // A resonant band around `centreHz`; `q` above 1 narrows it (a ring, a whistle).
    static void BandPass(Samples& s, float centreHz, float q);
    // Rises linearly over `attack` seconds, then falls exponentially: down to 1/1000 after `decay`.
    static void Envelope(Samples& s, float attack, float decay);
    // Rises over `attack`, holds, and falls linearly over the last `release` seconds.
    static void Fade(Samples& s, float attack, float release);
    static void Gain(Samples& s, float gain);
    // Scales the loudest sample to `peak`.
    static void Normalize(Samples& s, float peak);
    // Adds `b` into `a` starting `at` seconds in; `a` grows as needed.
    static void MixInto(Samples& a, const Samples& b, float at = 0.0f);
    // The last `seconds` fade into the first ones, so the buffer loops without a seam.
    static void LoopSeamless(Samples& s, float seconds);

    static SoundClip Clip(Samples samples, bool loops = false);
};

}  // namespace engine
