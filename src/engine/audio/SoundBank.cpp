/*
 * Looks clips up by a linear search over names, in the order they were added.
 */
#include "engine/audio/SoundBank.h"

namespace engine {

void SoundBank::Add(std::string name, SoundClip clip) {
    if (Find(name)) return;
    // When the vector grows only the pointers move, so addresses given out by Find stay valid.
    entries_.push_back(std::make_unique<Entry>(Entry{std::move(name), std::move(clip)}));
}

const SoundClip* SoundBank::Find(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry->name == name) return &entry->clip;
    return nullptr;
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) names.push_back(entry->name);
    return names;
}

}  // namespace engine
