// The game's requests as the mixer hears them: where a sound in the world lies sets its gain and
// pan, interface sounds pass the pause, ambient loops follow their level and the ambient volume.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/audio/SoundRecorder.h"
#include "engine/core/Debug.h"

using engine::Hush;
using engine::Mixer;
using engine::SoundPlayer;
using engine::Vector3;

namespace {

constexpr float kLevel = 0.5f;
// Twice the ramp, so the last frame of a mix shows the settled gain after a change.
constexpr int kSettled = 2 * Mixer::kRampFrames;

// "tick" does not loop, so the mixes of a test that goes on hearing it must fit into these 1000
// frames together.
engine::SoundClip Steady(bool loops) {
    engine::SoundClip clip;
    clip.samples.assign(1000, kLevel);
    clip.loops = loops;
    return clip;
}

struct Heard {
    float left = 0, right = 0;
};

// Drives a real SoundPlayer over a real Mixer and reads the result from the samples, so a request
// shows only once Mix has run.
class Player : public ::testing::Test {
protected:
    Player() {
        bank.Add("tick", Steady(false));
        bank.Add("wind", Steady(true));
        // The listener stands at the origin with +x as its right, so a positive x is heard on the
        // right.
        player.SetListener({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    }
    Heard Mix(int frames = kSettled) {
        std::vector<float> out(static_cast<std::size_t>(2 * frames));
        mixer.Mix(out.data(), frames);
        return {out[out.size() - 2], out[out.size() - 1]};
    }

    // Members are built in the order they are declared, and `player` is built from the two before
    // it, so it has to stay last.
    engine::SoundBank bank;
    Mixer mixer;
    SoundPlayer player{mixer, bank};
};

}  // namespace

TEST(SoundPlacing, NearSoundsAreFullFarOnesFaintAndSideOnesPanned) {
    const Vector3 ears{10.0f, 5.0f, 10.0f}, right{0.0f, 0.0f, -1.0f};   // facing +x: the right is -z
    struct Case {
        Vector3 at;
        float gain, pan;
    };
    // The gains fit 3 / distance: 6 gives 0.5, 12 gives 0.25, and 36 gives 3 / 36, halved once
    // more by the fade. A sound straight to one side is panned 0.8 rather than 1, so the far ear
    // still gets a little.
    for (const auto [at, gain, pan] : {Case{{10, 5, 10}, 1.0f, 0.0f},
                                       {{12, 5, 10}, 1.0f, 0.0f},      // ahead, within kNear
                                       {{10, 5, 4}, 0.5f, 0.8f},       // 6 to the right
                                       {{10, 5, 22}, 0.25f, -0.8f},    // 12 to the left
                                       {{10, 5, 46}, 3.0f / 36.0f * 0.5f, -0.8f},   // fading out near kFar
                                       {{10, 5, 50.5f}, 0.0f, 0.0f}}) {              // beyond kFar
        SCOPED_TRACE(at.z);
        const SoundPlayer::Placing p = SoundPlayer::Place(ears, right, at);
        EXPECT_NEAR(p.gain, gain, 1e-4f);
        EXPECT_NEAR(p.pan, pan, 1e-4f);
    }
}

TEST_F(Player, AWorldSoundToTheRightIsHeardOnTheRight) {
    // Six to the right means gain 0.5 and pan 0.8, as in the placing cases, so the right side
    // leads clearly while the left stays above zero.
    player.Play("tick", Vector3{6.0f, 0.0f, 0.0f});
    const Heard h = Mix(10);
    EXPECT_GT(h.right, 4.0f * h.left);
    EXPECT_GT(h.left, 0.0f);
    player.Play("tick", Vector3{100.0f, 0.0f, 0.0f});   // too far: no voice at all
    Mix(10);
    // The one voice is the first tick, with only 20 of its 1000 frames played.
    EXPECT_EQ(mixer.VoicesPlaying(), 1);
}

TEST_F(Player, ThePauseHushesTheWorldButNotTheButtonsAndHidingHushesBoth) {
    player.SetHushed(Hush::Paused, true);
    player.Play("tick", Vector3{0.0f, 0.0f, 0.0f});
    // A request without a position is an interface sound, which the pause lets through.
    player.Play("tick", std::nullopt);
    Heard h = Mix();
    EXPECT_NEAR(h.left, kLevel * 0.70710678f, 1e-4f) << "only the interface sound";
    player.SetHushed(Hush::Hidden, true);
    h = Mix();
    EXPECT_EQ(h.left, 0.0f);
    player.SetHushed(Hush::Hidden, false);
    // Both reasons must be cleared before the next mix, since Paused alone silences the world
    // sound.
    player.SetHushed(Hush::Paused, false);
    h = Mix();
    // Both ticks are back without a new Play: a hushed sound keeps its voice. The sum, 2 * 0.5 *
    // 0.7071, is about 0.707.
    EXPECT_NEAR(h.left, 2.0f * kLevel * 0.70710678f, 1e-4f);
}

TEST_F(Player, AnAmbientLoopFollowsItsLevelAndTheAmbientVolume) {
    player.SetAmbient("wind", 0.8f);
    Heard h = Mix();
    EXPECT_NEAR(h.left, kLevel * 0.8f * 0.70710678f, 1e-4f);
    // The master volume comes first, then the ambient one. The loop already playing must follow:
    // 0.8 * 0.5 = 0.4.
    player.SetVolumes(1.0f, 0.5f);
    h = Mix();
    EXPECT_NEAR(h.left, kLevel * 0.4f * 0.70710678f, 1e-4f);
    player.SetAmbient("wind", 0.0f);
    h = Mix();
    EXPECT_EQ(h.left, 0.0f);
    player.SetVolumes(0.5f, 1.0f);
    player.SetAmbient("wind", 1.0f);
    h = Mix();
    EXPECT_NEAR(h.left, kLevel * 0.5f * 0.70710678f, 1e-4f) << "the master volume is over the ambient one";
}

TEST_F(Player, ANameTheBankLacksIsSaidOnceAndPlaysNothing) {
    // Must exist before the first Play, or the line it logs would be missed.
    engine::Debug::Capture log;
    player.Play("no such", Vector3{0.0f});
    // The same name asked for as a world sound and then as an interface one still gives a single
    // line.
    player.Play("no such", std::nullopt);
    Mix(10);
    EXPECT_EQ(mixer.VoicesPlaying(), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("no such"), std::string::npos);
}

TEST(SoundRecorderSink, TheGameSpeaksToTheCurrentSinkAndToSilenceWithoutOne) {
    engine::SoundRecorder sounds;
    {
        // The sink is current only within this block; after it the recorder still holds what it
        // heard, but no longer listens.
        engine::ScopedSoundSink using_(sounds);
        engine::Sound::Play("dig.stone", Vector3{1.0f, 2.0f, 3.0f});
        engine::Sound::PlayInterface("button");
    }
    engine::Sound::Play("dig.dirt", Vector3{0.0f});   // nobody listens: nothing happens
    // An ASSERT, because the lines below index into `played`.
    ASSERT_EQ(sounds.Names(), (std::vector<std::string>{"dig.stone", "button"}));
    EXPECT_EQ(sounds.played[0].position, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_FALSE(sounds.played[1].position);
}
