/*
 * Turns an event, and for some events a block name, into a dotted sound name and passes it to the
 * engine's Sound. Stem gives the first part; for digging, placing and stepping Family adds the
 * material looked up in a table. AllNames builds its list from separate event arrays, so those
 * arrays, Stem and ByFamily have to agree.
 */
#include "config/GameSounds.h"

#include "engine/audio/Sound.h"

namespace {

struct FamilyOfName {
    std::string_view name;
    bool prefix;   // every name that starts with it ("Wood0" .. "Wood3")
    std::string_view family;
};

// The first matching entry wins. Wood and leaves match by prefix, so "Wood2" and "Leaves1" need no
// entries of their own; a name without an entry ends up as stone.
constexpr FamilyOfName kFamilyOf[] = {
    {"Grass", false, "dirt"},  {"Dirt", false, "dirt"},      {"Sand", false, "dirt"},
    {"Snow", false, "dirt"},   {"Gravel", false, "dirt"},    {"Wood", true, "wood"},
    {"Planks", false, "wood"}, {"Cactus", false, "wood"},    {"Leaves", true, "leaves"},
    {"TallGrass", false, "leaves"}, {"RedFlower", false, "leaves"}, {"YellowFlower", false, "leaves"},
    {"Glass", false, "glass"}, {"Ice", false, "glass"},
};

// Must hold the same events as ByFamily: NameOf asks that function while AllNames walks this
// array, and a difference would let Play request a name the list lacks.
constexpr SoundEvent kByFamily[] = {SoundEvent::Dig, SoundEvent::Place, SoundEvent::Step};
constexpr SoundEvent kSingle[] = {SoundEvent::Jump,    SoundEvent::Land,     SoundEvent::WaterIn, SoundEvent::WaterOut,
                                  SoundEvent::Throw,   SoundEvent::BallHit,  SoundEvent::Capture, SoundEvent::Escape,
                                  SoundEvent::BallPack, SoundEvent::Summon,  SoundEvent::MapRaise, SoundEvent::Button};

std::string_view Stem(SoundEvent event) {
    switch (event) {
        case SoundEvent::Dig: return "dig";
        case SoundEvent::Place: return "place";
        case SoundEvent::Step: return "step";
        case SoundEvent::Jump: return "jump";
        case SoundEvent::Land: return "land";
        case SoundEvent::WaterIn: return "water.enter";
        case SoundEvent::WaterOut: return "water.leave";
        case SoundEvent::Throw: return "throw";
        case SoundEvent::BallHit: return "ball.hit";
        case SoundEvent::Capture: return "capture";
        case SoundEvent::Escape: return "escape";
        case SoundEvent::BallPack: return "pack";
        case SoundEvent::Summon: return "summon";
        case SoundEvent::MapRaise: return "map";
        case SoundEvent::Button: return "button";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "button";
}

bool ByFamily(SoundEvent event) {
    return event == SoundEvent::Dig || event == SoundEvent::Place || event == SoundEvent::Step;
}

}  // namespace

std::string_view GameSounds::Family(std::string_view blockName) {
    for (const FamilyOfName& entry : kFamilyOf)
        if (entry.prefix ? blockName.starts_with(entry.name) : blockName == entry.name) return entry.family;
    return "stone";
}

// Dig on "Grass" gives "dig.dirt"; Dig with an empty name gives "dig.stone", as no entry matches
// it. Jump gives "jump" whatever the block.
std::string GameSounds::NameOf(SoundEvent event, std::string_view blockName) {
    std::string name(Stem(event));
    if (ByFamily(event)) (name += '.') += Family(blockName);
    return name;
}

// Three events times five families, twelve single events and three loops: 30 names.
std::vector<std::string> GameSounds::AllNames() {
    std::vector<std::string> names;
    for (const SoundEvent event : kByFamily)
        for (const std::string_view family : kFamilies) names.push_back(std::string(Stem(event)) + "." + std::string(family));
    for (const SoundEvent event : kSingle) names.emplace_back(Stem(event));
    for (const std::string_view loop : kAmbient) names.emplace_back(loop);
    return names;
}

void GameSounds::Play(SoundEvent event, engine::Vector3 position, std::string_view blockName) {
    engine::Sound::Play(NameOf(event, blockName), position);
}

void GameSounds::PlayInterface(SoundEvent event) { engine::Sound::PlayInterface(NameOf(event)); }
