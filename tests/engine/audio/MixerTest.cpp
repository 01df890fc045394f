// The mixer's output for scripted commands: a steady clip makes every gain readable in the samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

using engine::Mixer;
using engine::SoundBus;
using engine::SoundClip;

namespace {

// Squared, this is 0.5, so the two sides together carry the power of one side at full gain.
constexpr float kHalf = 0.70710678f;   // each side of a centred sound: constant power

// One sample per frame, all equal, so an output sample divided by `value` is the gain of that
// side, wherever in the clip the voice happens to be.
SoundClip Steady(float value, int frames, bool loops) {
    SoundClip clip;
    clip.samples.assign(static_cast<std::size_t>(frames), value);
    clip.loops = loops;
    return clip;
}

struct Frame {
    float left, right;
};

// Mixes `frames` frames and answers the last one (after any ramp inside them has settled).
Frame MixAndTakeLast(Mixer& mixer, int frames) {
    // Left and right alternate, two floats to a frame. `frames` must be at least 1, or the indexes
    // from the end would wrap around.
    std::vector<float> out(static_cast<std::size_t>(2 * frames));
    mixer.Mix(out.data(), frames);
    return {out[out.size() - 2], out[out.size() - 1]};
}

}  // namespace

TEST(Mixer, AVoiceStartsPansAndStops) {
    const SoundClip clip = Steady(0.5f, 100, true);
    Mixer mixer;
    const Mixer::VoiceId voice = mixer.Start(clip, 1.0f, 0.0f, SoundBus::World);
    Frame f = MixAndTakeLast(mixer, 10);
    EXPECT_NEAR(f.left, 0.5f * kHalf, 1e-5f);
    EXPECT_NEAR(f.right, 0.5f * kHalf, 1e-5f);

    mixer.Change(voice, 0.8f, -1.0f);   // all the way left
    // One frame longer than the ramp, so the last frame lies past it: 0.5 * 0.8 = 0.4 on the left
    // and nothing on the right.
    f = MixAndTakeLast(mixer, Mixer::kRampFrames + 1);
    EXPECT_NEAR(f.left, 0.4f, 1e-5f);
    EXPECT_NEAR(f.right, 0.0f, 1e-5f);

    mixer.Stop(voice);
    // The whole buffer is kept here because the first sample matters: it must still be close to
    // the 0.4 heard before the stop. After exactly kRampFrames frames the voice must be free
    // again.
    std::vector<float> out(2 * Mixer::kRampFrames);
    mixer.Mix(out.data(), Mixer::kRampFrames);
    EXPECT_GT(out[0], 0.3f) << "a stop fades out rather than cuts";
    EXPECT_EQ(mixer.VoicesPlaying(), 0);
    f = MixAndTakeLast(mixer, 10);
    EXPECT_EQ(f.left, 0.0f);
    EXPECT_EQ(f.right, 0.0f);
}

TEST(Mixer, AClipThatEndsFreesItsVoice) {
    const SoundClip clip = Steady(0.25f, 30, false);
    Mixer mixer;
    mixer.Start(clip, 1.0f, 1.0f, SoundBus::World);
    // Ten frames longer than the clip, so frame 29 is the last with sound and frame 30 the first
    // without; the right side of frame n is at 2 * n + 1.
    std::vector<float> out(2 * 40);
    mixer.Mix(out.data(), 40);
    EXPECT_NEAR(out[2 * 29 + 1], 0.25f, 1e-5f);   // all on the right
    EXPECT_NEAR(out[2 * 29], 0.0f, 1e-5f);
    EXPECT_EQ(out[2 * 30 + 1], 0.0f);
    EXPECT_EQ(mixer.VoicesPlaying(), 0);
}

TEST(Mixer, MasterVolumeScalesEverythingAndAMutedBusFallsSilent) {
    const SoundClip clip = Steady(0.4f, 10, true);
    Mixer mixer;
    // Hard panning gives each bus a side of its own, so the left reads World alone and the right
    // Interface alone.
    mixer.Start(clip, 1.0f, -1.0f, SoundBus::World);      // on the left
    mixer.Start(clip, 1.0f, 1.0f, SoundBus::Interface);   // on the right
    mixer.SetMaster(0.5f);
    Frame f = MixAndTakeLast(mixer, 2 * Mixer::kRampFrames);
    EXPECT_NEAR(f.left, 0.2f, 1e-5f);
    EXPECT_NEAR(f.right, 0.2f, 1e-5f);

    mixer.SetMuted(SoundBus::World, true);   // the pause: the world is hushed, the buttons are not
    f = MixAndTakeLast(mixer, 2 * Mixer::kRampFrames);
    EXPECT_EQ(f.left, 0.0f);
    EXPECT_NEAR(f.right, 0.2f, 1e-5f);

    mixer.SetMuted(SoundBus::Interface, true);
    mixer.SetMuted(SoundBus::World, false);
    // No sound is started again: the world loop kept its voice while muted and returns at 0.4, now
    // without the halving by the master volume.
    mixer.SetMaster(1.0f);
    f = MixAndTakeLast(mixer, 2 * Mixer::kRampFrames);
    EXPECT_NEAR(f.left, 0.4f, 1e-5f);
    EXPECT_EQ(f.right, 0.0f);
}

TEST(Mixer, NothingLeavesBeyondFullScaleAndQuietSumsPassUntouched) {
    const SoundClip loud = Steady(1.0f, 10, true);
    const SoundClip quietClip = Steady(-0.3f, 10, true);
    Mixer mixer;
    // Each voice adds about 0.707 to both sides, so the plain sum is far over 1. The checks begin
    // at the first frame, where the sum must already be above the knee.
    for (int i = 0; i < Mixer::kVoices; ++i) mixer.Start(loud, 1.0f, 0.0f, SoundBus::World);
    std::vector<float> out(2 * 200);
    mixer.Mix(out.data(), 200);
    for (const float s : out) {
        ASSERT_LE(std::abs(s), 1.0f);
        ASSERT_GT(s, Mixer::kKnee);   // loud, but bent under full scale
    }

    Mixer quiet;
    // About -0.212 a side. The narrow tolerance shows that a sum this small passes unbent, with
    // its sign kept.
    quiet.Start(quietClip, 1.0f, 0.0f, SoundBus::World);
    const Frame f = MixAndTakeLast(quiet, 10);
    EXPECT_NEAR(f.left, -0.3f * kHalf, 1e-6f);
}

TEST(Mixer, WithEveryVoiceBusyANewSoundTakesTheQuietestOne) {
    const SoundClip clip = Steady(0.01f, 10, true);
    Mixer mixer;
    // Voice 5 is the only quiet one. The clip's low value keeps the sum small, for the difference
    // below holds only if the sum is not bent.
    for (int i = 0; i < Mixer::kVoices; ++i) mixer.Start(clip, i == 5 ? 0.1f : 1.0f, 0.0f, SoundBus::World);
    std::vector<float> out(2 * 4);
    mixer.Mix(out.data(), 4);
    // Index 6 is the left side of the fourth and last frame.
    const float before = out[6];
    mixer.Start(clip, 1.0f, 0.0f, SoundBus::World);
    mixer.Mix(out.data(), 4);
    EXPECT_EQ(mixer.VoicesPlaying(), Mixer::kVoices);
    EXPECT_NEAR(out[6] - before, 0.01f * 0.9f * kHalf, 1e-6f);   // the quiet one (0.1) became a full one
}

TEST(Mixer, AQuietLoopKeepsItsVoiceWhenEveryVoiceIsBusy) {
    const SoundClip loop = Steady(0.5f, 10, true);
    const SoundClip effect = Steady(0.01f, 1000, false);
    Mixer mixer;
    // At gain 0 this is the quietest voice, so a choice by gain alone would give it away to the
    // effects below.
    const Mixer::VoiceId bed = mixer.Start(loop, 0.0f, 0.0f, SoundBus::World);   // turned down for now
    // The loop leaves kVoices - 1 voices free, so the last five of these starts find none.
    for (int i = 0; i < Mixer::kVoices + 4; ++i) mixer.Start(effect, 1.0f, 0.0f, SoundBus::World);
    std::vector<float> out(2 * 4);
    mixer.Mix(out.data(), 4);
    mixer.Change(bed, 1.0f, 0.0f);
    // The effects do not loop: their 1000 frames must outlast both mixes, or their share of the
    // expected sum would be missing.
    const Frame before = MixAndTakeLast(mixer, 2 * Mixer::kRampFrames);
    EXPECT_NEAR(before.left, 0.5f * kHalf + (Mixer::kVoices - 1) * 0.01f * kHalf, 1e-4f) << "the loop is heard again";
}

TEST(Mixer, TheGameNeverWaitsWhenTheAudioStopsTakingCommands) {
    const SoundClip clip = Steady(0.1f, 10, false);
    Mixer mixer;   // nothing mixes: the ring fills and further commands are refused, not waited on
    for (int i = 0; i < 600; ++i) mixer.Start(clip, 1.0f, 0.0f, SoundBus::World);
    EXPECT_EQ(mixer.CommandsRefused(), 600 - 512);
    std::vector<float> out(2 * 8);
    // Eight frames are fewer than the clip's ten, so no voice has ended by the time they are
    // counted.
    mixer.Mix(out.data(), 8);
    EXPECT_EQ(mixer.VoicesPlaying(), Mixer::kVoices);
}
