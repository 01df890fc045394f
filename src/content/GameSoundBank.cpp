/*
 * Builds short sample buffers out of noise and tones and files them in a bank under string names.
 * A recipe takes a raw source, shapes it with filters and an envelope or fade, mixes in further
 * layers, and sets the final level with Normalize after the last mix, so loudness does not depend
 * on what was mixed. Dig, Place and Step all start from Grain and a row of the material table,
 * while the other recipes run on literal numbers. Seeds are fixed and no state outlives a call to
 * Make.
 */
#include "content/GameSoundBank.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/audio/SoundSynth.h"

using engine::SoundSynth;
using Samples = SoundSynth::Samples;

namespace {

// How a material sounds when struck: the colour of its noise, its ring, how soon it is gone.
struct Material {
    // Becomes the end of three clip names: "stone" gives "dig.stone", "place.stone" and
    // "step.stone".
    std::string_view family;
    float lowPass;       // Hz: the noise's brightness
    float bandCentre;    // Hz: its body
    float bandQ;
    // Scaled by Grain's `length`: stone lasts 0.12 * 1.6 = 0.192 s in a dig but 0.12 * 0.7 = 0.084
    // s in a step.
    float decay;         // seconds to silence of one grain
    float knockHz;       // a pitched knock under the noise (wood, stone); 0 for none
    float ringHz;        // a ringing overtone (glass); 0 for none
};

// Row order feeds the running seed in Make, so inserting a row changes the noise of the rows after
// it and of the later groups.
constexpr Material kMaterials[] = {
    {"stone", 6000.0f, 1700.0f, 1.4f, 0.12f, 140.0f, 0.0f},
    {"dirt", 1400.0f, 500.0f, 0.8f, 0.10f, 0.0f, 0.0f},
    {"wood", 3000.0f, 750.0f, 2.5f, 0.10f, 190.0f, 0.0f},
    {"leaves", 9000.0f, 3800.0f, 0.7f, 0.16f, 0.0f, 0.0f},
    {"glass", 12000.0f, 3200.0f, 2.0f, 0.08f, 0.0f, 2700.0f},
};

// One strike of a material: `pitch` scales every frequency, `length` the decay.
Samples Grain(const Material& m, std::uint32_t seed, float pitch, float length) {
    const float decay = m.decay * length;
    // The buffer is 1.3 times the decay, which leaves room for the envelope to die away before the
    // samples end.
    Samples noise = SoundSynth::Noise(decay * 1.3f, seed);
    SoundSynth::BandPass(noise, m.bandCentre * pitch, m.bandQ);
    SoundSynth::LowPass(noise, m.lowPass * pitch);
    SoundSynth::Envelope(noise, 0.002f, decay);
    // Filtering costs each material a different amount of level. Restoring the peak here makes the
    // gains of the knock and ring below mean the same for every material.
    SoundSynth::Normalize(noise, 1.0f);
    if (m.knockHz > 0.0f) {
        // The knock drops to 70% of its starting pitch: 140 to 98 Hz for stone at pitch 1.
        Samples knock = SoundSynth::Tone(decay, m.knockHz * pitch, m.knockHz * pitch * 0.7f, 3);
        SoundSynth::Envelope(knock, 0.001f, decay * 0.7f);
        SoundSynth::Gain(knock, 0.7f);
        SoundSynth::MixInto(noise, knock);
    }
    if (m.ringHz > 0.0f) {
        // The ratios are not whole multiples, so 2700, 3618 and 4833 Hz clang like glass instead
        // of fusing into one note. Higher overtones are mixed in more quietly.
        for (const float overtone : {1.0f, 1.34f, 1.79f}) {
            Samples ring = SoundSynth::Tone(decay * 3.0f, m.ringHz * overtone * pitch, m.ringHz * overtone * pitch);
            SoundSynth::Envelope(ring, 0.001f, decay * 3.0f);
            SoundSynth::Gain(ring, 0.35f / overtone);
            SoundSynth::MixInto(noise, ring);
        }
    }
    // The added layers can lift the peak above 1, so callers normalise again before making a clip.
    return noise;
}

// Two grains of the same material; the offset seed keeps the second from repeating the first one's
// noise.
Samples Dig(const Material& m, std::uint32_t seed) {
    Samples s = Grain(m, seed, 1.0f, 1.6f);
    SoundSynth::MixInto(s, Grain(m, seed + 7, 1.15f, 1.0f), 0.07f);   // the block breaking a moment later
    SoundSynth::Normalize(s, 0.8f);
    return s;
}

Samples Place(const Material& m, std::uint32_t seed) {
    Samples s = Grain(m, seed, 0.7f, 1.0f);
    // This thud has the same pitch for every material; only the grain above it differs.
    Samples thud = SoundSynth::Tone(0.12f, 120.0f, 70.0f, 2);
    SoundSynth::Envelope(thud, 0.002f, 0.12f);
    SoundSynth::MixInto(s, thud);
    SoundSynth::Normalize(s, 0.7f);
    return s;
}

Samples Step(const Material& m, std::uint32_t seed) {
    Samples s = Grain(m, seed, 0.85f, 0.7f);
    // Final peaks set the balance between the material sounds: 0.8 for Dig, 0.7 for Place, 0.35
    // here.
    SoundSynth::Normalize(s, 0.35f);
    return s;
}

Samples Thud(float seconds, float fromHz, float toHz, float noiseCutoff, std::uint32_t seed, float peak) {
    Samples s = SoundSynth::Tone(seconds, fromHz, toHz, 2);
    SoundSynth::Envelope(s, 0.003f, seconds);
    Samples noise = SoundSynth::Noise(seconds, seed);
    SoundSynth::LowPass(noise, noiseCutoff);
    // The noise dies in 60% of the time, so the contact is heard first and the falling tone
    // outlasts it.
    SoundSynth::Envelope(noise, 0.002f, seconds * 0.6f);
    SoundSynth::Normalize(noise, 0.6f);
    SoundSynth::MixInto(s, noise);
    SoundSynth::Normalize(s, peak);
    return s;
}

// A bubble: a short sine whose pitch jumps up, as a bubble's does when it breaks free.
Samples Bubble(float hz) {
    Samples s = SoundSynth::Tone(0.05f, hz, hz * 1.8f);
    SoundSynth::Envelope(s, 0.003f, 0.05f);
    return s;
}

Samples Splash(float seconds, float cutoff, int bubbles, std::uint32_t seed, float peak) {
    Samples s = SoundSynth::Noise(seconds, seed);
    SoundSynth::HighPass(s, 300.0f);
    SoundSynth::LowPass(s, cutoff);
    SoundSynth::Envelope(s, 0.006f, seconds);
    SoundSynth::Normalize(s, 0.8f);
    std::uint32_t state = seed;
    for (int i = 0; i < bubbles; ++i) {
        // A linear congruential step; unsigned wrap-around is intended, and the local state gives
        // the same bubbles for the same seed.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits make a fraction below 1. In a 0.55 s splash bubbles start between 0.03
        // and 0.415 s, so a 0.05 s bubble ends before the noise does.
        const float at = static_cast<float>(state >> 8) / 16777216.0f * seconds * 0.7f + 0.03f;
        Samples b = Bubble(500.0f + static_cast<float>(state % 700u));
        SoundSynth::Gain(b, 0.35f);
        SoundSynth::MixInto(s, b, at);
    }
    SoundSynth::Normalize(s, peak);
    return s;
}

Samples Whoosh(float seconds, float centre, std::uint32_t seed, float peak) {
    Samples s = SoundSynth::Noise(seconds, seed);
    SoundSynth::BandPass(s, centre, 1.2f);
    // Fade-in and fade-out add up to the whole length, so the sound swells and sinks without a
    // steady part.
    SoundSynth::Fade(s, seconds * 0.35f, seconds * 0.65f);
    SoundSynth::Normalize(s, peak);
    return s;
}

// Notes one after the other, each a bell-like tone that rings on under the next.
Samples Notes(std::initializer_list<float> hz, float spacing, float ring, float peak) {
    // Starts empty, so this relies on MixInto lengthening the buffer. The capture jingle's fourth
    // note begins at 0.33 s and rings to 0.68 s.
    Samples s;
    float at = 0.0f;
    for (const float note : hz) {
        Samples tone = SoundSynth::Tone(ring, note, note, 2);
        SoundSynth::Envelope(tone, 0.004f, ring);
        SoundSynth::MixInto(s, tone, at);
        at += spacing;
    }
    SoundSynth::Normalize(s, peak);
    return s;
}

Samples Glide(float seconds, float fromHz, float toHz, int harmonics, float peak) {
    Samples s = SoundSynth::Tone(seconds, fromHz, toHz, harmonics);
    SoundSynth::Fade(s, 0.01f, seconds * 0.5f);
    SoundSynth::Normalize(s, peak);
    return s;
}

// Rustling: noise that comes and goes in short grains (paper, leaves).
Samples Rustle(float seconds, float cutoff, std::uint32_t seed, float peak) {
    Samples s = SoundSynth::Noise(seconds, seed);
    SoundSynth::HighPass(s, cutoff);
    // A second noise, slowed to below 30 Hz, serves as a random volume curve. It needs another
    // seed so that it is unrelated to the noise it shapes.
    Samples grains = SoundSynth::Noise(seconds, seed + 1);
    SoundSynth::LowPass(grains, 30.0f);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= std::abs(grains[i]) * 8.0f;
    SoundSynth::Fade(s, 0.03f, seconds * 0.4f);
    SoundSynth::Normalize(s, peak);
    return s;
}

// The ambient loops: quiet, without a seam where they start again.
Samples Wind() {
    constexpr float kSeconds = 6.0f;
    // The extra half second matches the overlap given to LoopSeamless below.
    Samples s = SoundSynth::Noise(kSeconds + 0.5f, 101);
    SoundSynth::LowPass(s, 350.0f);
    SoundSynth::LowPass(s, 350.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(engine::SoundClip::kSampleRate);
        // One full sine per loop length: the gain moves between 0.4 and 1.0 and is back at its
        // starting value after 6 s, so the gust does not jump at the seam.
        s[i] *= 0.7f + 0.3f * std::sin(2.0f * 3.14159265f * t / kSeconds);   // a slow gust
    }
    SoundSynth::LoopSeamless(s, 0.5f);
    SoundSynth::Normalize(s, 0.3f);
    return s;
}

// Running water: darker noise that burbles, with a bubble now and then.
Samples WaterBed() {
    constexpr float kSeconds = 5.0f;
    Samples s = SoundSynth::Noise(kSeconds + 0.5f, 202);
    SoundSynth::HighPass(s, 200.0f);
    SoundSynth::LowPass(s, 1100.0f);
    Samples burble = SoundSynth::Noise(kSeconds + 0.5f, 203);
    SoundSynth::LowPass(burble, 6.0f);
    // With the peak held to 0.5, the gain 0.6 + burble stays between 0.1 and 1.1 and never turns
    // negative.
    SoundSynth::Normalize(burble, 0.5f);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 0.6f + burble[i];
    for (int i = 0; i < 9; ++i) {
        // Multiplying by 7 modulo 9 visits 0, 7, 5, 3, 1, 8, 6, 4, 2: each pitch from 450 to 930
        // Hz once, in a scattered order.
        Samples b = Bubble(450.0f + 60.0f * static_cast<float>((i * 7) % 9));
        SoundSynth::Gain(b, 0.08f);
        SoundSynth::MixInto(s, b, 0.3f + 0.55f * static_cast<float>(i));
    }
    SoundSynth::LoopSeamless(s, 0.5f);
    SoundSynth::Normalize(s, 0.25f);
    return s;
}

// A few birds far off: calls of two to four chirps scattered over a long quiet loop.
Samples Birds() {
    constexpr float kSeconds = 9.0f;
    Samples s = SoundSynth::Silence(kSeconds);
    struct Call {
        float at, hz;
        int chirps;
    };
    // Needs no LoopSeamless: the first call starts at 0.6 s and the last chirp ends near 7.4 s, so
    // both ends of the loop are silent.
    for (const Call call : {Call{0.6f, 3200.0f, 3}, {2.9f, 2600.0f, 2}, {4.4f, 3600.0f, 4}, {7.1f, 2900.0f, 3}}) {
        for (int c = 0; c < call.chirps; ++c) {
            Samples chirp = SoundSynth::Tone(0.07f, call.hz, call.hz * 1.35f);
            SoundSynth::Fade(chirp, 0.01f, 0.04f);
            SoundSynth::MixInto(s, chirp, call.at + 0.11f * static_cast<float>(c));
        }
    }
    SoundSynth::Normalize(s, 0.2f);
    // Pins the loop to exactly 9 s, whatever length mixing left.
    s.resize(static_cast<std::size_t>(SoundSynth::Frames(kSeconds)));
    return s;
}

}  // namespace

engine::SoundBank GameSoundBank::Make() {
    engine::SoundBank bank;
    // Runs on through all three loops: with five materials, digs take seeds 1 to 5, places 6 to 10
    // and steps 11 to 15.
    std::uint32_t seed = 1;
    for (const Material& m : kMaterials) bank.Add("dig." + std::string(m.family), SoundSynth::Clip(Dig(m, seed++)));
    for (const Material& m : kMaterials) bank.Add("place." + std::string(m.family), SoundSynth::Clip(Place(m, seed++)));
    for (const Material& m : kMaterials) bank.Add("step." + std::string(m.family), SoundSynth::Clip(Step(m, seed++)));
    bank.Add("jump", SoundSynth::Clip(Whoosh(0.16f, 900.0f, 31, 0.35f)));
    bank.Add("land", SoundSynth::Clip(Thud(0.16f, 95.0f, 50.0f, 500.0f, 32, 0.6f)));
    bank.Add("water.enter", SoundSynth::Clip(Splash(0.55f, 3500.0f, 6, 33, 0.75f)));
    bank.Add("water.leave", SoundSynth::Clip(Splash(0.3f, 5000.0f, 3, 34, 0.5f)));
    bank.Add("throw", SoundSynth::Clip(Whoosh(0.35f, 1100.0f, 35, 0.55f)));
    bank.Add("ball.hit", SoundSynth::Clip(Thud(0.1f, 320.0f, 210.0f, 2500.0f, 36, 0.75f)));
    bank.Add("capture", SoundSynth::Clip(Notes({523.3f, 659.3f, 784.0f, 1046.5f}, 0.11f, 0.35f, 0.6f)));
    bank.Add("escape", SoundSynth::Clip(Glide(0.4f, 620.0f, 260.0f, 3, 0.55f)));
    bank.Add("pack", SoundSynth::Clip(Notes({880.0f, 1318.5f}, 0.07f, 0.2f, 0.5f)));
    bank.Add("summon", SoundSynth::Clip(Glide(0.6f, 300.0f, 1200.0f, 2, 0.5f)));
    bank.Add("map", SoundSynth::Clip(Rustle(0.4f, 1500.0f, 37, 0.45f)));
    bank.Add("button", SoundSynth::Clip(Thud(0.035f, 1400.0f, 900.0f, 6000.0f, 38, 0.35f)));
    bank.Add("wind", SoundSynth::Clip(Wind(), true));
    bank.Add("water", SoundSynth::Clip(WaterBed(), true));
    bank.Add("birds", SoundSynth::Clip(Birds(), true));
    return bank;
}
