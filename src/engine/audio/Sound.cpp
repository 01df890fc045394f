/*
 * Keeps one raw pointer to the current sink; while it is null, requests land in a sink that does
 * nothing.
 */
#include "engine/audio/Sound.h"

namespace engine {

namespace {

class Silence : public SoundSink {
public:
    void Play(std::string_view, std::optional<Vector3>) override {}
    void SetAmbient(std::string_view, float) override {}
    void SetVolumes(float, float) override {}
    void SetHushed(Hush, bool) override {}
    void SetListener(Vector3, Vector3) override {}
};

Silence silence;
SoundSink* current = nullptr;

}  // namespace

SoundSink& Sound::Current() { return current ? *current : silence; }

// Takes no ownership: the sink must stay alive for as long as it is current.
SoundSink* Sound::SetCurrent(SoundSink* sink) {
    SoundSink* previous = current;
    current = sink;
    return previous;
}

}  // namespace engine
