// A sink for tests: every request the game makes is kept, in order, for the test to read; nothing
// is heard.
//
//     engine::SoundRecorder sounds;
//     engine::ScopedSoundSink using_(sounds);
//     ... play ...
//     EXPECT_EQ(sounds.Names(), (std::vector<std::string>{"dig.stone", "place.stone"}));
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"

namespace engine {

class SoundRecorder : public SoundSink {
public:
    struct Request {
        std::string name;
        std::optional<Vector3> position;   // none: an interface sound
    };
    std::vector<Request> played;
    std::map<std::string, float> ambient;   // the last level of each
    float master = 1.0f, ambientVolume = 1.0f;
    std::set<Hush> hushed;
    std::optional<Vector3> listener;

    std::vector<std::string> Names() const;
    void Clear() { played.clear(); }

    void Play(std::string_view name, std::optional<Vector3> position) override {
        played.push_back({std::string(name), position});
    }
    void SetAmbient(std::string_view name, float level) override { ambient[std::string(name)] = level; }
    void SetVolumes(float m, float a) override {
        master = m;
        ambientVolume = a;
    }
    void SetHushed(Hush reason, bool on) override {
        if (on) hushed.insert(reason);
        else hushed.erase(reason);
    }
    void SetListener(Vector3 position, Vector3) override { listener = position; }
};

}  // namespace engine
