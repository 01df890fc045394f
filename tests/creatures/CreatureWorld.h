// A small hand-built world for creature tests: stone ground set column by column, the physics and
// the headless visibility in the test's own frame loop, an in-memory store, a player with a
// trigger capsule and a stand-in for the catch flow that writes what it is told into a journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/AnimalAI.h"
#include "creatures/CatchLinks.h"
#include "creatures/CreatureRig.h"
#include "creatures/SpawnController.h"
#include "creatures/Visible.h"
#include "engine/anim/Animator.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/RenderHooks.h"
#include "state/SceneState.h"
#include "voxel/BlockSet.h"
#include "voxel/Cube.h"
#include "voxel/Map.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterMotor.h"

// What the player's catch component hears, in order.
class FakeCatchFlow : public engine::Component, public CatchFlow {
public:
    // Both bases declare this function, and the override serves both. The qualified name is
    // needed, since a plain call would call itself without end.
    std::weak_ptr<const bool> lifeline() const override { return Component::lifeline(); }
    // The old entry is erased first, so the list holds a creature once, with the latest last. The
    // journal still notes a repeated call, which is how tests would see an event sent twice.
    void AddInListAnimal(AnimalAI& bot) override {
        Note("Add", bot);
        std::erase(list, &bot);
        list.push_back(&bot);
    }
    // Erasing a creature that is not in the list does nothing, so a removal without an earlier
    // "Add" only leaves its note.
    void RemoveAtListAnimal(AnimalAI& bot) override {
        Note("Remove", bot);
        std::erase(list, &bot);
    }
    void move_cam_WinAndCatch(engine::Transform&) override { journal.push_back("Flight"); }
    void EndCatching() override { journal.push_back("EndCatching"); }
    void ShowCatchedImage(const engine::Sprite&) override { journal.push_back("CatchedImage"); }
    void CatchTargetLost(AnimalAI& bot) override { Note("TargetLost", bot); }

    // Tests compare the whole journal, so one more entry or another order in any of these methods
    // changes their results.
    std::vector<std::string> journal;
    // Not owned; an entry is valid until the creature reports its removal.
    std::vector<AnimalAI*> list;

private:
    void Note(const char* what, AnimalAI& bot) { journal.push_back(std::string(what) + "(" + bot.nameQuibbet + ")"); }
};

class FakeBag : public engine::Component, public CreatureBag {
public:
    std::weak_ptr<const bool> lifeline() const override { return Component::lifeline(); }
    void SetNextInv(const std::string& name) override { slots.emplace_back(name); }
    // Points into this component, so it is valid only as long as the bag lives.
    const engine::Template* Aura() const override { return &aura; }
    std::vector<std::string> slots;
    // Makes a bare object with a name a test can search for after the capture.
    engine::Template aura = [](engine::Scene& s) -> engine::SceneObject& { return s.CreateObject("Aura"); };
};

class CreatureWorld : public ::testing::Test {
protected:
    // Shared state is cleared before anything is built on it. The fixed seed makes the random
    // headings repeat from run to run. The stone joins the block set before the set is activated,
    // and the map is made last because it takes the finished set.
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        engine::InputFeed::Reset();
        engine::Random::Seed(77);
        SceneState::Reset();
        blockSet.Add(&stone);
        blockSet.OnActivated();
        loop.AddHooks(physics);
        loop.AddHooks(render);
        engine::SceneObject& world = scene().CreateObject("World");
        map = &world.Add<Map>(&blockSet);
    }
    void TearDown() override {
        // The active scene is not a member and would outlive the fixture, while its map holds a
        // pointer to blockSet; it has to go while the members still exist.
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
        SceneState::Reset();
        engine::Time::Reset();
    }

    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }

    // One layer of stone whose top cell is at `top` over the columns |x|, |z| <= half.
    void Ground(int top, int half) {
        // Both ends are included: Ground(60, 40) sets 81 by 81 blocks, all at height 60.
        for (int x = -half; x <= half; ++x)
            for (int z = -half; z <= half; ++z) map->SetBlock(&stone, x, top, z);
    }
    // Both corners are included, so {-5, 45, 15} to {5, 45, 25} gives 11 by 1 by 11 blocks. A
    // minimum above its maximum on one axis fills nothing.
    void Fill(Vector3i min, Vector3i max) {
        for (int x = min.x; x <= max.x; ++x)
            for (int y = min.y; y <= max.y; ++y)
                for (int z = min.z; z <= max.z; ++z) map->SetBlock(&stone, x, y, z);
    }

    // The position is that of the feet: with the centre at 0.9 and a height of 1.8 the capsule
    // reaches from 0 to 1.8 above it. This also sets `flow`, so a test must call it before reading
    // the journal.
    engine::SceneObject& AddPlayer(engine::Vector3 at) {
        engine::SceneObject& p = scene().CreateObject("Player");
        p.tag = "Player";
        p.transform().SetPosition(at);
        auto& capsule = p.Add<engine::CapsuleCollider>();
        capsule.trigger = true;
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0.0f, 0.9f, 0.0f};
        flow = &p.Add<FakeCatchFlow>();
        return p;
    }

    // A camera far away looking at `target`, so whatever is there counts as seen.
    engine::Camera& AddCamera(engine::Vector3 at, engine::Vector3 target) {
        engine::SceneObject& eye = scene().CreateObject("Camera");
        eye.transform().SetPosition(at);
        // The position must be set first, since the direction to the target is taken from it.
        eye.transform().LookAt(target);
        return eye.Add<engine::Camera>();
    }

    // A creature built the way the game's are, with a box for a body and a walk/idle animator.
    static engine::Template CreatureTemplate(std::string name, bool evolve = false, bool superEvolve = false) {
        // The arguments are captured by value, so the template can be kept and run after this call
        // has returned.
        return [name, evolve, superEvolve](engine::Scene& s) -> engine::SceneObject& {
            CreatureRig rig;
            rig.name = name;
            rig.evolve = evolve;
            rig.superEvolve = superEvolve;
            CreatureRig::Built built = rig.Build(s);
            engine::SceneObject& body = s.CreateObject("Body", &built.model.transform());
            body.Add<engine::MeshHolder>(BoxMesh());
            body.Add<engine::MeshDrawer>();
            // The body is made after the rig, so the rig cannot know it; the creature is linked
            // here to the component that tells whether the body is seen.
            built.ai.cr_ = &body.Add<Visible>();
            auto& animator = built.model.Add<engine::Animator>();
            animator.AddState("Walk", 0.5f, true);
            animator.AddState("Idle", 1.0f, true);
            // The two transitions mirror each other, so the state follows the bool both ways.
            animator.AddTransition("Walk", "Idle", {engine::Animator::WhenBool("Okolo", true)});
            animator.AddTransition("Idle", "Walk", {engine::Animator::WhenBool("Okolo", false)});
            return built.root;
        };
    }
    // Built once, on the first call, and shared by all creatures.
    static std::shared_ptr<engine::Mesh> BoxMesh() {
        static const std::shared_ptr<engine::Mesh> mesh = [] {
            auto m = std::make_shared<engine::Mesh>("box");
            // Two triangles forming one slanted face; its bounds are those of a box 0.8 wide and
            // deep and 1 high.
            const engine::Vector3 v[] = {{-0.4f, 0, -0.4f}, {0.4f, 0, -0.4f}, {0.4f, 1, 0.4f}, {-0.4f, 1, 0.4f}};
            m->SetVertices(v);
            m->SetSubMeshCount(1);
            const int t[] = {0, 1, 2, 0, 2, 3};
            m->SetTriangles(t, 0);
            return m;
        }();
        return mesh;
    }

    AnimalAI& Spawn(const std::string& name, engine::Vector3 at, bool evolve = false, bool superEvolve = false) {
        // The quaternion takes w first, so this is no rotation.
        engine::SceneObject& o = scene().Create(CreatureTemplate(name, evolve, superEvolve), at, engine::Quaternion(1, 0, 0, 0));
        // The map belongs to the test and not to the template, so it is handed over here, before
        // the first frame moves the creature.
        o.Get<CharacterCollider>()->map = map;
        return *o.Get<AnimalAI>();
    }

    void Frames(int count) { loop.RunFrames(count, 1.0f / 60.0f); }
    // Rounds to the nearest frame: 0.2 s gives 12. Without the half, a product just under a whole
    // number would lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // As the first member it is destroyed last, so the test's own store stays current while the
    // others go.
    engine::ScopedCurrentPrefs prefs;
    // Declared before blockSet, which is given its address, and so destroyed after it.
    Cube stone{"Stone"};
    BlockSet blockSet;
    Map* map = nullptr;
    // Null until AddPlayer runs; the scene owns the component.
    FakeCatchFlow* flow = nullptr;
    engine::Loop loop;
    engine::PhysicsWorld physics;
    engine::RenderHooks render;
};
