// The mixer: a few voices, each a clip played from its start with its own gain and pan, summed
// into a stereo buffer under a master volume. Voices belong to a bus: the world's (hushed while
// the game is paused) or the interface's (still heard over the pause screen); a muted bus and the
// master volume fade over a few samples rather than click.
//
// The game's frame talks to it only through Start, Change, Stop, SetMaster and SetMuted, which put
// a command into a lock-free ring and return at once; Mix, called by the audio device's callback
// (another thread on the desktop, the page's one thread in a browser), takes the commands and
// fills the buffer. Nothing leaves Mix above full scale: a sum that would is bent under it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/CommandQueue.h"
#include "engine/audio/SoundClip.h"

namespace engine {

enum class SoundBus : std::uint8_t { World, Interface };

class Mixer {
public:
    static constexpr int kVoices = 16;
    static constexpr int kRampFrames = 64;   // a gain change or a stop takes this long, never a click
    static constexpr float kKnee = 0.9f;     // louder sums are bent smoothly under 1

    using VoiceId = std::uint32_t;

    // The game's side. Start answers the voice's id, for Change and Stop; a clip must outlive
    // the mixer. Pan runs from -1 (left) to 1 (right), gain from 0 to 1.
    VoiceId Start(const SoundClip& clip, float gain, float pan, SoundBus bus);
    void Change(VoiceId voice, float gain, float pan);
    void Stop(VoiceId voice);
    void SetMaster(float volume);
    void SetMuted(SoundBus bus, bool muted);
    int CommandsRefused() const { return refused_; }   // a full ring: the audio has stopped taking them

    // The audio's side: `frames` stereo frames, left and right interleaved.
    void Mix(float* stereo, int frames);
    int VoicesPlaying() const;

private:
    struct Command {
        enum class Kind : std::uint8_t { Start, Change, Stop, Master, Mute };
        Kind kind = Kind::Start;
        VoiceId voice = 0;
        const SoundClip* clip = nullptr;
        float gain = 0.0f, pan = 0.0f;
        SoundBus bus = SoundBus::World;
        bool muted = false;
    };
    struct Voice {
        VoiceId id = 0;   // 0: free
        const SoundClip* clip = nullptr;
        std::size_t position = 0;
        SoundBus bus = SoundBus::World;
        float left = 0.0f, right = 0.0f;               // the gains now
        float targetLeft = 0.0f, targetRight = 0.0f;   // where they are going
        bool stopping = false;
    };

    void Send(const Command& command);
    void Apply(const Command& command);
    Voice* Find(VoiceId voice);
    Voice& FreeOrQuietest();
    void MixVoice(Voice& voice, float* stereo, int frames, const float* busGain);

    CommandQueue<Command, 512> commands_;
    VoiceId nextId_ = 1;   // the game's side only
    int refused_ = 0;

    // The audio's side only.
    std::array<Voice, kVoices> voices_{};
    float master_ = 1.0f, masterTarget_ = 1.0f;
    std::array<float, 2> bus_{1.0f, 1.0f}, busTarget_{1.0f, 1.0f};
};

// Constant-power pan: the left and right gains of a sound at `pan`, together as loud anywhere.
void PanGains(float gain, float pan, float& left, float& right);

}  // namespace engine
