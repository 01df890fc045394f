// The sink of a run with sound: the game's requests become the mixer's commands. A sound in the
// world is as loud as it is near the listener (full within kNear cells, falling as 1/distance,
// silent from kFar) and panned by how far it lies to the listener's right or left; a sound of the
// interface plays as it is, on the bus the pause does not hush. Each ambient sound is one looping
// voice whose gain follows its level times the ambient volume. A name the bank lacks is said once
// in the log and plays nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundBank.h"

namespace engine {

class SoundPlayer : public SoundSink {
public:
    static constexpr float kNear = 3.0f;
    static constexpr float kFar = 40.0f;
    static constexpr float kPanWidth = 0.8f;   // a sound fully to one side still reaches the other ear a little

    SoundPlayer(Mixer& mixer, const SoundBank& bank) : mixer_(mixer), bank_(bank) {}

    void Play(std::string_view name, std::optional<Vector3> position) override;
    void SetAmbient(std::string_view name, float level) override;
    void SetVolumes(float master, float ambient) override;
    void SetHushed(Hush reason, bool hushed) override;
    void SetListener(Vector3 position, Vector3 right) override;

    struct Placing {
        float gain = 0.0f;
        float pan = 0.0f;
    };
    static Placing Place(Vector3 listener, Vector3 right, Vector3 at);

private:
    struct Ambient {
        std::string name;
        Mixer::VoiceId voice = 0;
        float level = 0.0f;
    };

    const SoundClip* Clip(std::string_view name);

    Mixer& mixer_;
    const SoundBank& bank_;
    Vector3 listener_{0.0f};
    Vector3 right_{1.0f, 0.0f, 0.0f};
    float ambientVolume_ = 1.0f;
    unsigned hushes_ = 0;   // one bit per Hush
    std::vector<Ambient> ambients_;
    std::vector<std::string> unknown_;   // names already said in the log
};

}  // namespace engine
