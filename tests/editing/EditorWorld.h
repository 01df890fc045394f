// A small hand-built world for the block editor: the meshing tests' block set on a map whose
// chunks get real renderers, a player object with the Builder and a camera child, an in-memory
// store, and a frame loop fed by a script.
#pragma once

#include <gtest/gtest.h>

#include "editing/Builder.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Maths.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Camera.h"
#include "meshing/ChunkRenderer.h"
#include "meshing/MeshWorld.h"
#include "state/SceneState.h"
#include "voxel/Map.h"

class EditorWorld : public engine::FrameHooks {
public:
    EditorWorld() {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        engine::InputFeed::Reset();
        SceneState::Reset();
        loop.AddHooks(*this);
    }
    ~EditorWorld() override {
        engine::SceneLoader::Reset();   // the renderers go before the blocks they show
        engine::InputFeed::Reset();
        SceneState::Reset();
    }

    // The world object with its map, and the player (feet at `feet`, facing +z) with its camera
    // at the feet; OnCreate runs when this returns.
    void Build(engine::Vector3 feet = {0.0f, 50.0f, 0.0f}) {
        scene().Build([&](engine::Scene& s) {
            world = &s.CreateObject("World");
            map = &world->Add<Map>(&blocks.blockSet);
            map->SetChunkRendererFactory(&ChunkRenderer::CreateChunkRenderer);
            player = &s.CreateObject("Player");
            player->transform().SetPosition(feet);
            builder = &player->Add<Builder>();
            eye = &s.CreateObject("Eye", &player->transform());
            camera = &eye->Add<engine::Camera>();
        });
    }

    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }
    void Set(Vector3i cell, const char* name) { map->SetBlock(blocks.Data(name), cell); }
    const Block* Type(const char* name) { return blocks.blockSet.GetBlock(name); }
    std::string NameAt(Vector3i cell) {
        const Block* block = map->GetBlock(cell).GetBlock();
        return block ? block->GetName() : "";
    }
    // The camera somewhere, looking straight down (or along `forward`).
    void LookFrom(engine::Vector3 position, engine::Vector3 forward = {0.0f, -1.0f, 0.0f}) {
        eye->transform().SetPosition(position);
        eye->transform().SetRotation(engine::Maths::LookRotation(forward, std::fabs(forward.y) > 0.9f
                                                                               ? engine::Vector3(0, 0, 1)
                                                                               : engine::Vector3(0, 1, 0)));
    }
    std::vector<BlocksInfo> EditsOf(Vector3i chunkPos) {
        Chunk* chunk = map->GetChunk(chunkPos);
        if (!chunk || !chunk->GetEdits().blocks) return {};
        return *chunk->GetEdits().blocks;
    }

    void Frames(int count) { loop.RunFrames(count, 0.02f); }
    void ReadEvents() override { input.Feed(frame++); }

    engine::ScopedCurrentPrefs prefs;
    MeshBlocks blocks;
    engine::ScriptedInput input;
    engine::Loop loop;
    int frame = 0;
    engine::SceneObject* world = nullptr;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* eye = nullptr;
    engine::Camera* camera = nullptr;
    Map* map = nullptr;
    Builder* builder = nullptr;
};
