// Which sound each event of the game asks for: the one table between what happens and what is
// heard. A block's sounds go by its material family (stone, dirt, wood, leaves, glass), found
// from the block's name; the rest have one sound each. Each event site is one call:
//
//     GameSounds::Play(SoundEvent::Dig, cellCentre, removedBlockName);
//     GameSounds::PlayInterface(SoundEvent::Button);
//
// The ambient bed's loops ("wind", "water", "birds") are set by their level, not by events.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"

enum class SoundEvent {
    Dig, Place, Step,                  // by the block's family
    Jump, Land, WaterIn, WaterOut,     // the player's body
    Throw, BallHit, Capture, Escape,   // the catch, and a world throw
    BallPack, Summon, MapRaise,        // the ball packs, the bag, the hand's map
    Button,                            // any button of the interface
};

class GameSounds {
public:
    static constexpr std::array<std::string_view, 5> kFamilies{"stone", "dirt", "wood", "leaves", "glass"};
    static constexpr std::string_view kWind = "wind", kWater = "water", kBirds = "birds";
    static constexpr std::array<std::string_view, 3> kAmbient{kWind, kWater, kBirds};

    static std::string_view Family(std::string_view blockName);   // stone for a name it does not know
    static std::string NameOf(SoundEvent event, std::string_view blockName = {});
    // Every name the table can give, then the ambient loops: what the bank must hold.
    static std::vector<std::string> AllNames();

    static void Play(SoundEvent event, engine::Vector3 position, std::string_view blockName = {});
    static void PlayInterface(SoundEvent event);
};
