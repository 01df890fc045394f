// A sound written as a WAV file (16-bit mono PCM at the mixer's rate), for a person to listen to
// what the code makes.
#pragma once

#include <string>

#include "engine/audio/SoundClip.h"

namespace engine {

class WavFile {
public:
    static bool Write(const std::string& path, const SoundClip& clip);   // false when the file could not be written
};

}  // namespace engine
