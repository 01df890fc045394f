/*
 * Builds sounds in plain float buffers: Noise and Tone make one, the filters and envelopes rework
 * it in place, MixInto layers a second one over it, and Clip wraps the result. The filters start
 * from zero state on each call, so a buffer has to be filtered whole, not in pieces. Order
 * matters: a filter or mix after Normalize can move the peak again.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRate = static_cast<float>(SoundClip::kSampleRate);

// The share of the gap to the input that the filter closes per sample: about 0.12 for 1000 Hz.
float OnePoleCoefficient(float cutoffHz) { return 1.0f - std::exp(-2.0f * kPi * cutoffHz / kRate); }

}  // namespace

// Negative times give 0, so the casts to size_t elsewhere cannot wrap.
int SoundSynth::Frames(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }

SoundSynth::Samples SoundSynth::Noise(float seconds, std::uint32_t seed) {
    Samples s(static_cast<std::size_t>(Frames(seconds)));
    // Xorshift never leaves zero; the + 1 lets seed 0 start from 1.
    std::uint32_t state = seed * 2654435761u + 1u;
    for (float& x : s) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        x = static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    return s;
}

SoundSynth::Samples SoundSynth::Tone(float seconds, float fromHz, float toHz, int harmonics) {
    Samples s(static_cast<std::size_t>(Frames(seconds)));
    // At least 1, so an empty buffer does not divide by zero below.
    const double n = static_cast<double>(std::max<std::size_t>(s.size(), 1));
    // The pitch glides by the same factor every sample; the phase is kept in turns, in [0, 1).
    const double glide = std::pow(static_cast<double>(toHz / fromHz), 1.0 / n);
    double step = static_cast<double>(fromHz / kRate);
    double phase = 0.0;
    for (float& x : s) {
        phase += step;
        // Dropping whole turns keeps the phase small, so it loses no precision as a float in long
        // tones.
        phase -= std::floor(phase);
        step *= glide;
        float value = 0.0f;
        for (int h = 0; h < harmonics; ++h) {
            const float overtone = static_cast<float>(2 * h + 1);
            const float turns = static_cast<float>(phase) * overtone;
            value += std::sin(2.0f * kPi * (turns - std::floor(turns))) / (overtone * overtone);
        }
        x = value;
    }
    return s;
}

void SoundSynth::LowPass(Samples& s, float cutoffHz) {
    const float a = OnePoleCoefficient(cutoffHz);
    float y = 0.0f;
    for (float& x : s) x = y += a * (x - y);
}

void SoundSynth::HighPass(Samples& s, float cutoffHz) {
    const float a = OnePoleCoefficient(cutoffHz);
    float low = 0.0f;
    for (float& x : s) {
        low += a * (x - low);
        x -= low;
    }
}

// The two-pole state-variable filter's band output.
void SoundSynth::BandPass(Samples& s, float centreHz, float q) {
    // Centres above 8000 Hz count as 8000 Hz, where f is 2 * sin(pi / 6) = 1.
    const float f = 2.0f * std::sin(kPi * std::min(centreHz, kRate / 6.0f) / kRate);
    const float damping = 1.0f / std::max(q, 0.5f);
    float low = 0.0f, band = 0.0f;
    for (float& x : s) {
        low += f * band;
        // Uses the low just updated but the band of the previous sample, so these steps cannot be
        // reordered.
        const float high = x - low - damping * band;
        band += f * high;
        x = band;
    }
}

void SoundSynth::Envelope(Samples& s, float attack, float decay) {
    // At least one frame, so the first sample is always scaled to 0.
    const std::size_t rise = static_cast<std::size_t>(std::max(1, Frames(attack)));
    // Down by the same factor every sample after the rise: 1/1000 after `decay`.
    const float fall = std::exp(-std::log(1000.0f) / std::max(1.0f, static_cast<float>(Frames(decay))));
    float level = 1.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i < rise) {
            s[i] *= static_cast<float>(i) / static_cast<float>(rise);
        } else {
            s[i] *= level;
            level *= fall;
        }
    }
}

void SoundSynth::Fade(Samples& s, float attack, float release) {
    const float n = static_cast<float>(s.size());
    const float rise = std::max(1.0f, static_cast<float>(Frames(attack)));
    const float fall = std::max(1.0f, static_cast<float>(Frames(release)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float at = static_cast<float>(i);
        // The smallest factor wins, so ramps that overlap never reach full level: with 100 samples
        // and both ramps 80 long, sample 50 gets 50/80 = 0.625.
        s[i] *= std::min({1.0f, at / rise, (n - at) / fall});
    }
}

void SoundSynth::Gain(Samples& s, float gain) {
    for (float& x : s) x *= gain;
}

void SoundSynth::Normalize(Samples& s, float peak) {
    float loudest = 0.0f;
    for (const float x : s) loudest = std::max(loudest, std::abs(x));
    // A silent or empty buffer is left as it is, since there is no peak to divide by.
    if (loudest > 0.0f) Gain(s, peak / loudest);
}

void SoundSynth::MixInto(Samples& a, const Samples& b, float at) {
    const std::size_t offset = static_cast<std::size_t>(Frames(at));
    if (a.size() < offset + b.size()) a.resize(offset + b.size(), 0.0f);
    // Sums are not clamped and may leave -1..1.
    for (std::size_t i = 0; i < b.size(); ++i) a[offset + i] += b[i];
}

void SoundSynth::LoopSeamless(Samples& s, float seconds) {
    // At most half the buffer, so the tail being mixed in never overlaps the head being written.
    const std::size_t overlap = std::min(static_cast<std::size_t>(Frames(seconds)), s.size() / 2);
    if (overlap == 0) return;
    const std::size_t keep = s.size() - overlap;
    for (std::size_t i = 0; i < overlap; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(overlap);
        // With 10 samples and an overlap of 4, keep is 6: the new s[0] is the old s[6], which
        // followed s[5], now the last sample. The wrap therefore continues the original signal,
        // and the weight then shifts back to the head.
        s[i] = s[i] * t + s[keep + i] * (1.0f - t);
    }
    s.resize(keep);
}

SoundClip SoundSynth::Clip(Samples samples, bool loops) {
    SoundClip clip;
    clip.samples = std::move(samples);
    clip.loops = loops;
    return clip;
}

}  // namespace engine
