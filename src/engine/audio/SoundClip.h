// One synthesized sound: mono samples in -1..1 at the mixer's rate. Looping clips (the ambient
// bed) are made so that their end runs into their start without a click.
#pragma once

#include <vector>

namespace engine {

struct SoundClip {
    static constexpr int kSampleRate = 48000;

    std::vector<float> samples;
    bool loops = false;

    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(kSampleRate); }
};

}  // namespace engine
