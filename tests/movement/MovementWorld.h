// A small hand-built world for movement tests: stone and water set cell by cell, characters built
// from templates like the game's, and a frame loop of one physics step per frame fed by a script.
#pragma once

#include "GameTestStart.h"
#include "config/GameInput.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/ScriptedInput.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterInputController.h"
#include "movement/CharacterMotor.h"
#include "movement/CharacterMotorSwimming.h"
#include "state/SceneState.h"
#include "movement/PlayerCapsule.h"
#include "voxel/BlockSet.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"
#include "voxel/Map.h"

// Holds references into the scene, so it must not be used after the object is gone or the world
// has reset the scene.
struct PlayerParts {
    engine::SceneObject& object;
    CharacterCollider& collider;
    CharacterMotor& motor;
    CharacterMotorSwimming& waterMotor;
    CharacterInputController& controller;

    engine::Vector3 feet() const { return object.transform().Position(); }
};

// Registers itself as a frame hook, so running the loop calls ReadEvents, which feeds the script
// to the input. The loop refers back to this object, so it must not be copied or moved.
class MovementWorld : public engine::FrameHooks {
public:
    Cube stone{"Stone"};
    Fluid water{"Water"};
    BlockSet blockSet;
    // Declared after the block set because it takes its address; the blocks come before both, so
    // they are destroyed last.
    Map map{&blockSet};
    engine::ScriptedInput input;   // frame 0 is the first step run
    engine::Loop loop;

    // Scene state is reached through static calls and outlives a single test, so it is reset here
    // as well as in the destructor.
    MovementWorld() {
        StartGameTest();
        SceneState::Reset();
        blockSet.Add(&stone);
        blockSet.Add(&water);
        blockSet.OnActivated();
        loop.AddHooks(*this);
    }
    ~MovementWorld() override {
        // The destructor body runs before the members are destroyed, so the scene is reset while
        // the map its characters point to still exists.
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
        SceneState::Reset();
    }

    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }

    void Set(Vector3i cell, const Block* block) { map.SetBlock(block, cell); }
    // Both ends are included, so the default floor covers -12 to 12, or 25 by 25 cells. If min
    // exceeds max on an axis, nothing is set.
    void Fill(Vector3i min, Vector3i max, const Block* block) {
        for (int x = min.x; x <= max.x; ++x)
            for (int y = min.y; y <= max.y; ++y)
                for (int z = min.z; z <= max.z; ++z) map.SetBlock(block, x, y, z);
    }
    // A stone floor whose top face is at y + 0.5, wide enough for every walk in the tests.
    void Floor(int y = 0, int half = 12) { Fill({-half, y, -half}, {half, y, half}, &stone); }

    PlayerParts AddPlayer(engine::Vector3 feet, PlayerCapsule capsule = {}) {
        engine::SceneObject& object = scene().Create(
            [&](engine::Scene& s) -> engine::SceneObject& {
                engine::SceneObject& o = s.CreateObject("Player");
                o.tag = "Player";
                o.Add<CharacterInputController>();
                capsule.ApplyTo(o.Add<CharacterCollider>());
                o.Add<CharacterMotor>();
                // The player starts with the land motor active and the swimming one present but
                // off.
                o.Add<CharacterMotorSwimming>().enabled = false;
                return o;
            },
            feet, engine::Quaternion(1, 0, 0, 0));
        PlayerParts parts{object, *object.Get<CharacterCollider>(),
                          *object.Get<CharacterMotor>(),
                          *object.Get<CharacterMotorSwimming>(),
                          *object.Get<CharacterInputController>()};
        // The map is set only after Create has returned, so component code that runs during
        // creation does not see it yet. Collider and controller hold separate pointers and both
        // need setting.
        parts.collider.map = &map;
        parts.controller.map = &map;
        return parts;
    }

    // A creature-like character: land motor only, its own step-up requests.
    CharacterCollider& AddCreature(engine::Vector3 feet, float height = 1.0f, float radius = 0.4f) {
        engine::SceneObject& object = scene().Create(
            [&](engine::Scene& s) -> engine::SceneObject& {
                engine::SceneObject& o = s.CreateObject("Creature");
                CharacterCollider& c = o.Add<CharacterCollider>();
                c.height = height;
                c.radius = radius;
                c.IsPlayer = false;
                o.Add<CharacterMotor>();
                return o;
            },
            feet, engine::Quaternion(1, 0, 0, 0));
        // The template above added this component, so the lookup can be dereferenced.
        CharacterCollider& collider = *object.Get<CharacterCollider>();
        collider.map = &map;
        return collider;
    }

    // A bare collider without a motor, for moving by hand.
    CharacterCollider& AddCapsule(engine::Vector3 feet, float height, float radius, bool isPlayer = false) {
        engine::SceneObject& o = scene().CreateObject("Capsule");
        o.transform().SetPosition(feet);
        CharacterCollider& c = o.Add<CharacterCollider>();
        c.height = height;
        c.radius = radius;
        c.IsPlayer = isPlayer;
        c.map = &map;
        return c;
    }

    // Makes each frame exactly one physics step long, so a count of frames is also a count of
    // steps.
    void Steps(int count) { loop.RunFrames(count, engine::Time::stepTime); }
    int frame() const { return frame_; }

    // Feeds the current frame and then counts up, so frame() gives the script frame that comes
    // next: after five calls, 0 to 4 have been fed and it returns 5.
    void ReadEvents() override { input.Feed(frame_++); }

private:
    int frame_ = 0;
};
