// The game's synthesized sounds: one for every name the event table gives, each short, under full
// scale and starting and ending quietly; the ambient loops run on without a seam. Each is also
// written as a WAV into the build folder's "sounds" folder, for a person to listen to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "config/GameSounds.h"
#include "content/GameSoundBank.h"
#include "engine/audio/WavFile.h"

namespace {

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (const float x : s) peak = std::max(peak, std::abs(x));
    return peak;
}

bool IsAmbient(const std::string& name) {
    return std::find(GameSounds::kAmbient.begin(), GameSounds::kAmbient.end(), name) != GameSounds::kAmbient.end();
}

}  // namespace

TEST(GameSoundBank, HoldsASoundForEveryNameTheGameAsksFor) {
    const engine::SoundBank bank = GameSoundBank::Make();
    for (const std::string& name : GameSounds::AllNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(bank.Find(name));
        EXPECT_EQ(bank.Find(name)->loops, IsAmbient(name));
    }
    EXPECT_EQ(bank.size(), static_cast<int>(GameSounds::AllNames().size())) << "no sound that nothing plays";
}

TEST(GameSoundBank, EffectsAreShortAudibleUnderFullScaleAndFadeToNothing) {
    const engine::SoundBank bank = GameSoundBank::Make();
    for (const std::string& name : bank.Names()) {
        SCOPED_TRACE(name);
        const engine::SoundClip& clip = *bank.Find(name);
        const float peak = Peak(clip.samples);
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 0.8f) << "room for a few at once under the mixer's knee";
        if (clip.loops) {
            EXPECT_GE(clip.Seconds(), 4.0f);
            // The end runs into the start: no step bigger than the loop's own steps.
            float biggestStep = 0.0f;
            for (std::size_t i = 1; i < clip.samples.size(); ++i)
                biggestStep = std::max(biggestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
            EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), biggestStep);
        } else {
            EXPECT_LE(clip.Seconds(), 1.0f);
            EXPECT_LT(std::abs(clip.samples.back()), 0.02f) << "it ends without a click";
            EXPECT_LT(std::abs(clip.samples.front()), 0.02f);
        }
    }
}

TEST(GameSoundBank, EachSoundIsWrittenAsAWavToListenTo) {
    const engine::SoundBank bank = GameSoundBank::Make();
    const std::filesystem::path folder = std::filesystem::current_path() / "sounds";
    std::filesystem::create_directories(folder);
    for (const std::string& name : bank.Names()) {
        const std::filesystem::path file = folder / (name + ".wav");
        ASSERT_TRUE(engine::WavFile::Write(file.string(), *bank.Find(name))) << file;
        EXPECT_EQ(std::filesystem::file_size(file), 44 + 2 * bank.Find(name)->samples.size());
    }
}
