// The game scene headless, for the tests of digging, building and keeping the world: the scene
// "models" on an in-memory store with fixed seeds that survives restarts of the scene, the frame
// loop with the scripted input feed and the GUI pass (no drawing), and helpers to stand the
// player somewhere and point its view at a block.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "editing/Builder.h"
#include "editing/InventoryGUI.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiPass.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Maths.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/Screen.h"
#include "meshing/ChunkRenderer.h"
#include "movement/CharacterCollider.h"
#include "movement/MouseLook.h"
#include "scenes/ModelsScene.h"
#include "state/SceneState.h"
#include "voxel/BlockSet.h"
#include "voxel/Map.h"
#include "worldgen/WorldGenerator.h"

class EditingGame : public engine::FrameHooks {
public:
    static constexpr float kSeed3D = 0.3717f;
    static constexpr float kSeed2DX = 12.5f;
    static constexpr float kSeed2DY = -33.25f;

    explicit EditingGame(int startSize = 1) {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        engine::InputFeed::Reset();
        engine::Random::Seed(5);
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        prefs->SetFloat("First", kSeed3D);
        prefs->SetFloat("First1", kSeed2DX);
        prefs->SetFloat("First2", kSeed2DY);
        if (startSize >= 0) prefs->SetInt("StartSize", startSize);
        loop.AddHooks(*this);
        loop.AddHooks(gui);
        ModelsScene::Register();
    }
    ~EditingGame() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
        engine::Time::timeScale = 1.0f;
    }

    // A fresh start of the game scene (what a restart of the game does with the same store).
    void Start() {
        engine::Time::timeScale = 1.0f;
        engine::SceneLoader::Load(ModelsScene::kName);
        engine::SceneLoader::LoadPendingScene();
    }
    // Frames until the loading screen is gone, then a few more for the replays and meshes.
    bool Load(int settle = 20) {
        for (int i = 0; i < 4000 && !SceneState::current.load_end; ++i) Frames(1);
        if (!SceneState::current.load_end) return false;
        Frames(settle);
        return true;
    }
    bool Restart() {
        Start();
        return Load();
    }

    void Frames(int count) { loop.RunFrames(count, engine::Time::stepTime); }   // one step each
    void ReadEvents() override { input.Feed(frame++); }

    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }
    engine::SceneObject& player() { return *scene().Find(ModelsScene::kPlayer); }
    Builder& builder() { return *player().Get<Builder>(); }
    InventoryGUI& picker() { return *player().Get<InventoryGUI>(); }
    Map& map() { return *scene().Find(ModelsScene::kWorld)->Get<Map>(); }
    WorldGenerator& generator() { return *scene().Find(ModelsScene::kWorld)->Get<WorldGenerator>(); }
    engine::Camera& camera() { return *player().GetInChildren<engine::Camera>(); }
    engine::Prefs& store() { return *prefs; }
    const Block* Type(const char* name) { return map().GetBlockSet()->GetBlock(name); }
    std::string NameAt(Vector3i cell) {
        const Block* block = map().GetBlock(cell).GetBlock();
        return block ? block->GetName() : "";
    }
    ChunkRenderer* RendererOf(Vector3i cell) {
        Chunk* chunk = map().GetChunk(Chunk::ToChunkPosition(cell));
        return chunk ? static_cast<ChunkRenderer*>(chunk->GetChunkRenderer()) : nullptr;
    }
    std::optional<MyBlocks> SavedEdits(Vector3i cell) {
        const Vector3i c = Chunk::ToChunkPosition(cell);
        return WorldSave::LoadChunkEdits(WorldSave::ChunkKey(c.x, c.y, c.z));
    }

    // The player standing still with its feet at `feet`.
    void StandAt(engine::Vector3 feet) {
        player().transform().SetPosition(feet);
        Frames(3);
        player().transform().SetPosition(feet);
    }
    // Turns the body and the camera so that the view passes through `target`, as the look axes
    // would; then no physics runs before the caller acts.
    void Aim(engine::Vector3 target) {
        engine::Transform& eye = camera().transform();
        const engine::Vector3 d = glm::normalize(target - eye.Position());
        const float yaw = std::atan2(d.x, d.z) * 57.29578f;
        const float pitch = std::asin(-d.y) * 57.29578f;
        player().Get<MouseLook>()->angles = {0.0f, yaw};
        camera().object().Get<MouseLook>()->angles = {pitch, 0.0f};
        player().transform().SetLocalRotation(engine::Maths::Euler(0.0f, yaw, 0.0f));
        eye.SetLocalRotation(engine::Maths::Euler(pitch, 0.0f, 0.0f));
        ASSERT_NEAR(glm::dot(eye.forward(), d), 1.0f, 1e-4f);
    }
    // The camera alone, put somewhere to look straight down (the editor's public operations act
    // from wherever the camera is).
    void LookDownFrom(engine::Vector3 eyePosition) {
        camera().transform().SetPosition(eyePosition);
        camera().transform().SetRotation(engine::Maths::Euler(90.0f, 0.0f, 0.0f));
    }

    // The nearest column to (x, z) whose top block is solid, above the water, and level with the
    // next two columns toward +z, so a player standing there sees the top two cells ahead.
    std::optional<Vector3i> FlatGround(int x0, int z0, const char* topName = nullptr, int radius = 12) {
        for (int r = 0; r <= radius; ++r)
            for (int dz = -r; dz <= r; ++dz)
                for (int dx = -r; dx <= r; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                    const int x = x0 + dx, z = z0 + dz;
                    const int top = map().GetMaxY(x, z);
                    const BlockData block = map().GetBlock(x, top, z);
                    if (top <= 51 || !block.IsSolid()) continue;
                    if (topName && block.GetBlock()->GetName() != topName) continue;
                    if (map().GetMaxY(x, z + 1) != top || map().GetMaxY(x, z + 2) != top) continue;
                    if (!map().GetBlock(x, top, z + 1).IsSolid() || !map().GetBlock(x, top, z + 2).IsSolid()) continue;
                    return Vector3i{x, top, z};
                }
        return std::nullopt;
    }

    engine::ScriptedInput input;
    int frame = 0;

private:
    engine::ScopedCurrentPrefs prefs;
    engine::Loop loop;
    engine::GuiPass gui;
};
