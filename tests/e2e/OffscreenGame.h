// The game scene run for real in a windowless OpenGL context: the frame loop with the renderer and
// the painted GUI, the scene "models" built from an in-memory store with fixed world seeds, and the
// frame read back pixel by pixel. Used by the end-to-end tests and the scene benchmark.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GameTestStart.h"
#include "config/GameInput.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiPass.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Color.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Screen.h"
#include "voxel/BlockSet.h"
#include "voxel/Map.h"
#include "state/SceneState.h"
#include "scenes/ModelsScene.h"

class OffscreenGame {
public:
    OffscreenGame(int width, int height) : context(engine::OffscreenContext::Create(width, height)) {
        StartGameTest(11);
        prefs->SetFloat("First", 0.3717f);   // the same world on every run
        prefs->SetFloat("First1", 12.5f);
        prefs->SetFloat("First2", -33.25f);
        loop.AddHooks(physics);   // as the application's loop: volumes and bodies each fixed step
        if (!context) return;
        engine::Screen::width = width;
        engine::Screen::height = height;
        auto renderer = engine::GLRenderer::Create();
        if (!renderer) return;
        render = std::make_unique<engine::RenderHooks>(std::move(renderer));
        painting = gui.StartPainting(render->renderer()->resources(), nullptr);
        loop.AddHooks(*render);
        loop.AddHooks(gui);
    }
    ~OffscreenGame() {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
    }

    bool ready() const { return render && painting; }
    engine::Prefs& store() { return *prefs; }

    void Launch() {
        ModelsScene::Register();
        engine::SceneLoader::Load(ModelsScene::kName);
        engine::SceneLoader::LoadPendingScene();
    }
    // A new world of the smallest size (13 columns), launched and loaded: where most of these
    // tests' scenes start.
    bool LaunchSmallWorld() {
        store().SetInt("StartSize", 2);
        Launch();
        return RunUntilLoaded(3000);
    }
    // Frames of 1/60 s until loading has ended, then `settle` more for the last meshes. Without
    // `draw`, the loading frames are not drawn (what a benchmark skips to get to its figures).
    bool RunUntilLoaded(int maxFrames, int settle = 10, bool draw = true) {
        if (!draw) {
            loop.RemoveHooks(gui);
            loop.RemoveHooks(*render);
        }
        for (int i = 0; i < maxFrames && !SceneState::current.load_end; ++i) Frame();
        if (!draw) {
            loop.AddHooks(*render);
            loop.AddHooks(gui);
        }
        if (!SceneState::current.load_end) return false;
        for (int i = 0; i < settle; ++i) Frame();
        return true;
    }
    void Frame() {
        context->Bind();
        loop.Frame(1.0f / 60.0f);
    }
    // A frame of updates alone, drawing nothing (what a benchmark of the game's own work runs).
    void FrameUndrawn() {
        loop.RemoveHooks(gui);
        loop.RemoveHooks(*render);
        loop.Frame(1.0f / 60.0f);
        loop.AddHooks(*render);
        loop.AddHooks(gui);
    }

    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }
    engine::SceneObject& object(const char* name) { return *scene().Find(name); }
    Map& map() { return *object(ModelsScene::kWorld).Get<Map>(); }
    // A stone floor at height y over x -12..12 and z -12..zTo, for scenes played above the land.
    void LayStoneFloor(int y, int zTo) {
        const Block* stone = map().GetBlockSet()->GetBlock("Stone");
        for (int x = -12; x <= 12; ++x)
            for (int z = -12; z <= zTo; ++z) map().SetBlock(stone, x, y, z);
    }
    engine::GLRenderer& renderer() { return *render->renderer(); }

    // The last frame, row 0 at the top.
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        engine::Color32 At(int x, int y) const {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
        }
    };
    Picture Read() const {
        context->Bind();
        return {context->width(), context->height(), engine::ReadPixelsTopDown(context->width(), context->height())};
    }

private:
    engine::ScopedCurrentPrefs prefs;
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::RenderHooks> render;
    engine::GuiPass gui;
    bool painting = false;
    engine::PhysicsWorld physics;
    engine::Loop loop;
};
