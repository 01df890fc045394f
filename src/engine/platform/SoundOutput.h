// The sound of a run: SDL's audio device (the desktop's, or in a browser the page's Web Audio),
// the mixer it calls for every buffer, and the player that turns the game's requests into the
// mixer's commands. While it runs it is the current sound sink; each frame it puts the listener
// at the main camera and hushes the world while the game's time stands still.
//
// Without a device (a machine without sound, CI) it says so in one log line and the game stays
// silent, the sink untouched. On the desktop the buffer is 256 frames at 48 kHz: about 5 ms per
// callback, so a sound asked for in a frame is in the device's buffer within 5 ms. A browser calls
// the mixer on the page's one thread, between the game's frames: there a longer buffer keeps the
// sound whole through a slow frame.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Loop.h"

namespace engine {

class SoundOutput : public FrameHooks {
public:
#ifdef __EMSCRIPTEN__
    static constexpr int kBufferFrames = 2048;
#else
    static constexpr int kBufferFrames = 256;
#endif

    explicit SoundOutput(std::shared_ptr<const SoundBank> bank);
    ~SoundOutput() override;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool Open();   // false (after its one log line) when there is no device
    bool open() const { return device_ != 0; }
    Mixer& mixer() { return mixer_; }

    void Draw(Scene&) override;   // after the frame's moves: the listener, the pause

private:
    std::shared_ptr<const SoundBank> bank_;
    Mixer mixer_;
    SoundPlayer player_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    SoundSink* previous_ = nullptr;
};

}  // namespace engine
