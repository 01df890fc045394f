// A run on a machine without sound: the audio device cannot be opened, the log says so once, and
// the game's requests go on into silence.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundRecorder.h"
#include "engine/core/Debug.h"
#include "engine/platform/SoundOutput.h"

TEST(SoundOutput, WithoutADeviceTheGamePlaysSilentAfterOneLogLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    engine::SoundRecorder earlier;   // whatever sink there was stays the current one
    engine::ScopedSoundSink using_(earlier);
    {
        engine::SoundBank bank;
        bank.Add("tick", engine::SoundClip{std::vector<float>(100, 0.5f), false});
        engine::Debug::Capture log;
        engine::SoundOutput output(std::make_shared<const engine::SoundBank>(std::move(bank)));
        EXPECT_FALSE(output.Open());
        EXPECT_FALSE(output.open());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("no sound"), std::string::npos);
        EXPECT_EQ(&engine::Sound::Current(), &earlier);
    }
    engine::Sound::Play("tick", engine::Vector3{0.0f});
    EXPECT_EQ(earlier.Names(), std::vector<std::string>{"tick"});
    if (before) setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}
