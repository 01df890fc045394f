#include "engine/platform/SoundOutput.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

void MixInto(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

SoundOutput::SoundOutput(std::shared_ptr<const SoundBank> bank)
    : bank_(std::move(bank)), player_(mixer_, *bank_) {}

SoundOutput::~SoundOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);   // waits for a callback under way: the mixer outlives it
        Sound::SetCurrent(previous_);
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log("no sound: ", SDL_GetError(), "; the game plays silent");
        return false;
    }
    subsystem_ = true;
    // Opening the default device of a machine without any spells out the sound library's whole
    // search in the log; a machine that lists no output device has nothing to open.
    if (SDL_GetNumAudioDevices(0) == 0) {
        Debug::Log("no sound: no audio output device; the game plays silent");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SoundClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = MixInto;
    wanted.userdata = &mixer_;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the device takes, so the mixer's format holds.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        Debug::Log("no sound: ", SDL_GetError(), "; the game plays silent");
        return false;
    }
    previous_ = Sound::SetCurrent(&player_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundOutput::Draw(Scene&) {
    if (device_ == 0) return;
    if (const Camera* camera = Camera::main()) {
        const Transform& ears = camera->transform();
        player_.SetListener(ears.Position(), ears.right());
    }
    player_.SetHushed(Hush::Paused, Time::timeScale <= 0.0f);
}

}  // namespace engine
