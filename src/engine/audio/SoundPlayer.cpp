/*
 * Turns requests by name into mixer voices. A world sound gets its gain and pan once, from the
 * last listener set, so later moves of the listener do not change it. An ambient sound keeps its
 * voice id, and later levels or volumes change that same voice.
 */
#include "engine/audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr float kLevelStep = 0.005f;   // smaller changes of an ambient level are not sent
constexpr float kFadeOut = 8.0f;       // cells before kFar over which a sound fades to nothing

unsigned Bit(Hush reason) { return 1u << static_cast<unsigned>(reason); }

}  // namespace

SoundPlayer::Placing SoundPlayer::Place(Vector3 listener, Vector3 right, Vector3 at) {
    const Vector3 toSound = at - listener;
    const float distance = glm::length(toSound);
    Placing placing;
    // Too far, or a distance that is not finite: the gain stays 0, which Play takes as nothing to
    // start.
    if (!std::isfinite(distance) || distance >= kFar) return placing;
    // At 6 cells this is 3/6 * 1 = 0.5; at 36 cells it is 3/36 * 4/8, about 0.04.
    placing.gain = kNear / std::max(distance, kNear) * std::min(1.0f, (kFar - distance) / kFadeOut);
    // Almost on top of the listener there is no usable direction, so the pan stays in the centre.
    if (distance > 0.01f) placing.pan = std::clamp(glm::dot(toSound / distance, right), -1.0f, 1.0f) * kPanWidth;
    return placing;
}

const SoundClip* SoundPlayer::Clip(std::string_view name) {
    if (const SoundClip* clip = bank_.Find(name)) return clip;
    if (std::find(unknown_.begin(), unknown_.end(), name) == unknown_.end()) {
        unknown_.emplace_back(name);
        Debug::LogWarning("no sound is called \"", name, "\"");
    }
    return nullptr;
}

void SoundPlayer::Play(std::string_view name, std::optional<Vector3> position) {
    const SoundClip* clip = Clip(name);
    if (!clip) return;
    if (!position) {
        mixer_.Start(*clip, 1.0f, 0.0f, SoundBus::Interface);
        return;
    }
    const Placing placing = Place(listener_, right_, *position);
    if (placing.gain > 0.0f) mixer_.Start(*clip, placing.gain, placing.pan, SoundBus::World);
}

void SoundPlayer::SetAmbient(std::string_view name, float level) {
    level = std::clamp(level, 0.0f, 1.0f);
    auto ambient = std::find_if(ambients_.begin(), ambients_.end(), [name](const Ambient& a) { return a.name == name; });
    if (ambient == ambients_.end()) {
        // The voice starts only at the first level above zero; after that it is kept, even at
        // level 0.
        if (level <= 0.0f) return;
        const SoundClip* clip = Clip(name);
        if (!clip) return;
        ambients_.push_back({std::string(name), mixer_.Start(*clip, level * ambientVolume_, 0.0f, SoundBus::World), level});
        return;
    }
    // The comparison is with the last level sent, so slow drifts add up until they count. A drop
    // to exactly 0 passes however small: 0.003 to 0 is sent, 0.500 to 0.503 is not.
    if (std::abs(level - ambient->level) < kLevelStep && !(level == 0.0f && ambient->level > 0.0f)) return;
    ambient->level = level;
    mixer_.Change(ambient->voice, level * ambientVolume_, 0.0f);
}

void SoundPlayer::SetVolumes(float master, float ambient) {
    mixer_.SetMaster(std::clamp(master, 0.0f, 1.0f));
    const float volume = std::clamp(ambient, 0.0f, 1.0f);
    if (volume == ambientVolume_) return;
    ambientVolume_ = volume;
    for (const Ambient& a : ambients_) mixer_.Change(a.voice, a.level * ambientVolume_, 0.0f);
}

// The pause hushes the world; a hidden window or an advertisement hushes everything.
void SoundPlayer::SetHushed(Hush reason, bool hushed) {
    const unsigned before = hushes_;
    hushes_ = hushed ? hushes_ | Bit(reason) : hushes_ & ~Bit(reason);
    // Reasons overlap: lifting Paused while Hidden is set leaves its bit, so both buses stay
    // muted.
    if (hushes_ == before) return;
    const bool everything = (hushes_ & (Bit(Hush::Hidden) | Bit(Hush::Advertisement))) != 0;
    mixer_.SetMuted(SoundBus::World, hushes_ != 0);
    mixer_.SetMuted(SoundBus::Interface, everything);
}

void SoundPlayer::SetListener(Vector3 position, Vector3 right) {
    listener_ = position;
    const float length = glm::length(right);
    // Place needs a unit vector for its pan; a zero or non-finite one keeps the previous
    // direction.
    if (length > 0.0f && std::isfinite(length)) right_ = right / length;
}

}  // namespace engine
