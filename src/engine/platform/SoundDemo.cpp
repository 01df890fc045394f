/*
 * Plays the bank's clips one after another, sleeping on the calling thread while the audio device
 * pulls the sound.
 */
#include "engine/platform/SoundDemo.h"

#include <cstdio>

#include "engine/audio/Sound.h"
#include "engine/platform/SoundOutput.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

constexpr float kAmbientSeconds = 4.0f;
constexpr float kGapSeconds = 0.35f;

void Wait(float seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0f)); }

}  // namespace

int PlaySoundDemo(std::shared_ptr<const SoundBank> bank) {
    // Must be open before the Sound calls below: Open makes its player the current sink, and the
    // destructor puts the previous one back.
    SoundOutput output(bank);
    if (!output.Open()) return 2;
    for (const std::string& name : bank->Names()) {
        const SoundClip* clip = bank->Find(name);
        std::printf("%-14s %.2f s%s\n", name.c_str(), static_cast<double>(clip->Seconds()), clip->loops ? " (loops)" : "");
        std::fflush(stdout);
        // A loop has no end to wait for, so it gets a fixed time and is then set to 0.
        if (clip->loops) {
            Sound::SetAmbient(name, 1.0f);
            Wait(kAmbientSeconds);
            Sound::SetAmbient(name, 0.0f);
        } else {
            Sound::PlayInterface(name);
            Wait(clip->Seconds());
        }
        Wait(kGapSeconds);
    }
    return 0;
}

}  // namespace engine
