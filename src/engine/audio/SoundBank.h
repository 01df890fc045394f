// The sounds of a run, by name, made once at start-up. Clips stay where they were added for the
// bank's whole life, so the mixer may play from them while the bank lives.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

class SoundBank {
public:
    void Add(std::string name, SoundClip clip);   // a second clip of a name replaces nothing: the first stays
    const SoundClip* Find(std::string_view name) const;   // nothing for a name it lacks
    std::vector<std::string> Names() const;   // in the order added
    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::string name;
        SoundClip clip;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
