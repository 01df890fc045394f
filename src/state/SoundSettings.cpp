/*
 * Keeps the two volumes in the preferences store and passes them to the sound engine as fractions.
 * A setter stores its clamped percent first and then runs Apply, which reads both volumes back
 * from the store, so 80 and 60 arrive as 0.8 and 0.6.
 */
#include "state/SoundSettings.h"

#include <algorithm>

#include "engine/audio/Sound.h"
#include "engine/core/Debug.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr int kMost = 100;

int Load(std::string_view key, int fallback) {
    const engine::Prefs& prefs = engine::Prefs::Current();
    // A key of another type reads the fallback both times; a whole number reads the same both times.
    const int stored = prefs.GetInt(key, -1);
    // Both probe values lie outside 0..100. A missing key answers -1 and then 101, so the fallback
    // is used, while a stored -1 answers -1 twice and is clamped to 0 below.
    if (stored != prefs.GetInt(key, kMost + 1)) return fallback;
    if (stored < 0 || stored > kMost) {
        const int kept = std::clamp(stored, 0, kMost);
        engine::Debug::LogWarning("the volume \"", key, "\" is ", stored, "; using ", kept);
        return kept;
    }
    return stored;
}

}  // namespace

int SoundSettings::SoundVolume() { return Load(kSoundVolume, kDefaultSoundVolume); }
int SoundSettings::AmbientVolume() { return Load(kAmbientVolume, kDefaultAmbientVolume); }

void SoundSettings::SetSoundVolume(int percent) {
    engine::Prefs::Current().SetInt(kSoundVolume, std::clamp(percent, 0, kMost));
    Apply();
}

void SoundSettings::SetAmbientVolume(int percent) {
    engine::Prefs::Current().SetInt(kAmbientVolume, std::clamp(percent, 0, kMost));
    Apply();
}

void SoundSettings::Apply() {
    const float scale = 1.0f / static_cast<float>(kMost);
    engine::Sound::SetVolumes(static_cast<float>(SoundVolume()) * scale, static_cast<float>(AmbientVolume()) * scale);
}
