// A clean engine with the physics plugged into the test's own loop, a world of unit cells set by
// hand, and a Listener component that writes every volume event it hears into a shared journal.
#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/StaticWorld.h"

// Solid cells kept in a set: what the game's map answers, without the map.
class CellWorld : public engine::Component, public engine::StaticWorld {
public:
    bool IsSolidCell(int x, int y, int z) const override { return solid.count({x, y, z}) > 0; }
    // Both ends are included: Fill(-3, 0, -3, 3, 0, 3) sets 7 * 1 * 7 = 49 cells. Fills may
    // overlap, and a range whose end lies before its start adds nothing.
    void Fill(int x0, int y0, int z0, int x1, int y1, int z1) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                for (int z = z0; z <= z1; ++z) solid.insert({x, y, z});
    }
    // Public so that a test can remove cells between steps; the next IsSolidCell call already sees
    // the change.
    std::set<std::tuple<int, int, int>> solid;
};

class Listener : public engine::Component {
public:
    // The journal is held by reference, so it must outlive the listener. Listeners that share one
    // record the order of events between them.
    Listener(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnVolumeEntered(engine::Collider& other) override { Write("Entered", other); }
    void OnVolumeStay(engine::Collider& other) override { Write("Stay", other); }
    void OnVolumeLeft(engine::Collider& other) override { Write("Left", other); }

private:
    // Label "door" hearing "ball" enter gives "door.Entered(ball)".
    void Write(const char* what, engine::Collider& other) {
        journal_.push_back(label_ + "." + what + "(" + other.object().name + ")");
    }
    std::vector<std::string>& journal_;
    std::string label_;
};

// Each test gets a new fixture object and with it a new loop and physics world. Time, SceneLoader
// and Random are shared by the whole program, so SetUp has to bring them to a known state.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::SceneLoader::Reset();
        engine::Random::Seed(1234);
        // Without these hooks the loop's frames would run no physics.
        loop.AddHooks(physics);
    }
    // The scene is dropped here, while the loop and the physics world still exist. Resetting Time
    // undoes changes such as a time scale of 0.
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
    }
    // Looked up on each call because tests reset the scene halfway; a stored reference would go
    // stale.
    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }

    // Frames of exactly one fixed step each.
    void Steps(int count) { loop.RunFrames(count, engine::Time::stepTime); }
    // Adding 0.5 rounds to the nearest step, so a quotient of 29.999 still gives 30 steps and not
    // 29.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / engine::Time::stepTime + 0.5f)); }

    // Made on first use, so a test that doesn't call this has no static world. After a scene
    // reset, set the pointer to null before calling again, or it returns the old scene's
    // component.
    CellWorld& Cells() {
        if (!cells) cells = &scene().CreateObject("cells").Add<CellWorld>();
        return *cells;
    }

    // Holds references into the scene, so it must not be used after its object is destroyed or the
    // scene is reset.
    struct Ball {
        engine::SceneObject& object;
        engine::SphereCollider& collider;
        engine::Rigidbody& body;
        engine::Vector3 position() const { return object.transform().Position(); }
    };
    Ball AddBall(engine::Vector3 at, float radius = 0.25f, std::string name = "ball") {
        engine::SceneObject& object = scene().CreateObject(std::move(name));
        object.transform().SetPosition(at);
        auto& collider = object.Add<engine::SphereCollider>();
        collider.radius = radius;
        auto& body = object.Add<engine::Rigidbody>();
        return {object, collider, body};
    }

    engine::Loop loop;
    engine::PhysicsWorld physics;
    CellWorld* cells = nullptr;
};
