// The table between the game's events and their sounds: which name each event asks for, by the
// material of the block where one is involved, and that it reaches the sink with its place.
#include <gtest/gtest.h>

#include "config/GameSounds.h"
#include "engine/audio/SoundRecorder.h"

// Family is asked with a bare block name, and several rows show where the material is not obvious
// from it: Lamp sounds as stone, Cactus as wood, Ice as glass and RedFlower as leaves. The last
// two rows fix the fallback: an empty name and an unlisted one both give stone, so a block without
// an entry still has a sound.
TEST(GameSounds, BlocksSoundByTheirMaterialFamily) {
    struct Case {
        const char* block;
        const char* family;
    };
    // Only the first row spells out Case: it fixes the list's element type, and the bare braces
    // after it are converted to that type.
    for (const auto [block, family] :
         {Case{"Stone", "stone"}, {"Cobblestone", "stone"}, {"Brick", "stone"}, {"Lamp", "stone"},
          {"Grass", "dirt"}, {"Dirt", "dirt"}, {"Sand", "dirt"}, {"Snow", "dirt"}, {"Gravel", "dirt"},
          {"Wood", "wood"}, {"Wood2", "wood"}, {"Planks", "wood"}, {"Cactus", "wood"},
          {"Leaves", "leaves"}, {"Leaves1", "leaves"}, {"TallGrass", "leaves"}, {"RedFlower", "leaves"},
          {"Glass", "glass"}, {"Ice", "glass"}, {"", "stone"}, {"SomethingNew", "stone"}}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(GameSounds::Family(block), family);
    }
}

// Dig, Place and Step put the block's family after a dot, so Dig on Wood1 must come out as
// dig.wood. Land is given Stone and must still yield plain land. The other events pass an empty
// name, whose fallback family must not leak into the sound's name.
TEST(GameSounds, EachEventAsksForItsSoundWithTheMaterialAndThePlace) {
    struct Case {
        SoundEvent event;
        const char* block;
        const char* name;
    };
    // Three different non-zero coordinates, one of them negative, so that a swapped, dropped or
    // defaulted position cannot pass for the right one.
    const engine::Vector3 at{3.0f, 60.0f, -7.0f};
    for (const auto [event, block, name] : {Case{SoundEvent::Dig, "Stone", "dig.stone"},
                                            {SoundEvent::Dig, "Grass", "dig.dirt"},
                                            {SoundEvent::Dig, "Wood1", "dig.wood"},
                                            {SoundEvent::Dig, "Leaves", "dig.leaves"},
                                            {SoundEvent::Dig, "Glass", "dig.glass"},
                                            {SoundEvent::Place, "Planks", "place.wood"},
                                            {SoundEvent::Place, "Sand", "place.dirt"},
                                            {SoundEvent::Step, "Grass", "step.dirt"},
                                            {SoundEvent::Step, "Ice", "step.glass"},
                                            {SoundEvent::Jump, "", "jump"},
                                            {SoundEvent::Land, "Stone", "land"},
                                            {SoundEvent::WaterIn, "", "water.enter"},
                                            {SoundEvent::WaterOut, "", "water.leave"},
                                            {SoundEvent::Throw, "", "throw"},
                                            {SoundEvent::BallHit, "", "ball.hit"},
                                            {SoundEvent::Capture, "", "capture"},
                                            {SoundEvent::Escape, "", "escape"},
                                            {SoundEvent::BallPack, "", "pack"},
                                            {SoundEvent::Summon, "", "summon"},
                                            {SoundEvent::MapRaise, "", "map"}}) {
        SCOPED_TRACE(name);
        // A fresh recorder for each row keeps the count below at exactly one. It is declared
        // before the scoped sink, so it outlives the sink that refers to it.
        engine::SoundRecorder sounds;
        engine::ScopedSoundSink using_(sounds);
        GameSounds::Play(event, at, block);
        // Fatal on failure, because the next lines index the first recorded sound.
        ASSERT_EQ(sounds.played.size(), 1u);
        EXPECT_EQ(sounds.played[0].name, name);
        EXPECT_EQ(sounds.played[0].position, at);
    }
}

TEST(GameSounds, AButtonIsAnInterfaceSoundWithNoPlace) {
    engine::SoundRecorder sounds;
    engine::ScopedSoundSink using_(sounds);
    GameSounds::PlayInterface(SoundEvent::Button);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].name, "button");
    // The position must be absent, not merely zero: a sound placed at the origin would fail here.
    EXPECT_FALSE(sounds.played[0].position);
}
