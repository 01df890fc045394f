// What the game asks of sound: a sound by name at a place in the world, a sound of the interface
// (a button, heard even over the pause screen), the level of a looping ambient sound, the two
// volumes, and the reasons to be silent for a while. The requests go to the current sink: the
// real one of a run with an audio device (SoundPlayer), a recording one in tests (SoundRecorder),
// or none at all, which is silence. The game never sees a device, a voice or a sample.
//
//     engine::Sound::Play("dig.stone", cellCentre);
//     engine::Sound::SetAmbient("wind", 0.6f);
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/MathTypes.h"

namespace engine {

// Why the sound is silent for a while; each one is lifted by its own word.
enum class Hush { Paused, Hidden, Advertisement };

class SoundSink {
public:
    virtual ~SoundSink() = default;
    // No position: a sound of the interface, not of the world.
    virtual void Play(std::string_view name, std::optional<Vector3> position) = 0;
    virtual void SetAmbient(std::string_view name, float level) = 0;   // 0..1 of the ambient volume
    virtual void SetVolumes(float master, float ambient) = 0;          // each 0..1
    virtual void SetHushed(Hush reason, bool hushed) = 0;
    virtual void SetListener(Vector3 position, Vector3 right) = 0;     // where the ears are, and their right
};

class Sound {
public:
    static void Play(std::string_view name, Vector3 position) { Current().Play(name, position); }
    static void PlayInterface(std::string_view name) { Current().Play(name, std::nullopt); }
    static void SetAmbient(std::string_view name, float level) { Current().SetAmbient(name, level); }
    static void SetVolumes(float master, float ambient) { Current().SetVolumes(master, ambient); }
    static void SetHushed(Hush reason, bool hushed) { Current().SetHushed(reason, hushed); }
    static void SetListener(Vector3 position, Vector3 right) { Current().SetListener(position, right); }

    static SoundSink& Current();   // silence until a sink is set
    static SoundSink* SetCurrent(SoundSink* sink);   // gives the previous; null: silence again
};

// Another sink for one scope, the previous one back afterwards.
class ScopedSoundSink {
public:
    explicit ScopedSoundSink(SoundSink& sink) : previous_(Sound::SetCurrent(&sink)) {}
    ~ScopedSoundSink() { Sound::SetCurrent(previous_); }
    ScopedSoundSink(const ScopedSoundSink&) = delete;
    ScopedSoundSink& operator=(const ScopedSoundSink&) = delete;

private:
    SoundSink* previous_;
};

}  // namespace engine
