// --sound-demo: every sound of the bank played once through the audio device, its name printed
// as it plays; a looping ambient sound plays for a few seconds. Answers 0, or 2 without a device.
#pragma once

#include <memory>

#include "engine/audio/SoundBank.h"

namespace engine {

int PlaySoundDemo(std::shared_ptr<const SoundBank> bank);

}  // namespace engine
