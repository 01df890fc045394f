// Chunks hidden behind nearer land are left out of the frame, shown a frame or two late when they
// come out: along a run over the hills, turning, each frame as drawn is held against the same frame
// drawn with every chunk in view, and next to nothing differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "creatures/AnimalAI.h"
#include "e2e/OffscreenGame.h"
#include "engine/gui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "movement/MouseLook.h"
#include "ui/MapView.h"
#include "voxel/Map.h"

namespace {

constexpr int kWidth = 480, kHeight = 270;

// The share of pixels whose colour differs by more than 24 levels in some channel.
float ShareDiffering(const OffscreenGame::Picture& a, const OffscreenGame::Picture& b) {
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const engine::Color32 p = a.At(x, y), q = b.At(x, y);
            differing += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24;
        }
    return static_cast<float>(differing) / static_cast<float>(a.width * a.height);
}

TEST(HiddenChunks, AWalkOverTheHillsLooksTheSameAsWithEveryChunkDrawn) {
    OffscreenGame game{kWidth, kHeight};
    if (!game.ready()) GTEST_SKIP() << "no OpenGL 3.3 context or GUI font on this machine";
    ASSERT_TRUE(game.LaunchSmallWorld());
    game.object(ModelsScene::kSpawner).SetOn(false);
    for (AnimalAI* creature : game.scene().FindAll<AnimalAI>()) game.scene().Destroy(creature->object());
    game.object(ModelsScene::kControls).SetOn(false);
    game.object(ModelsScene::kHud).Get<engine::Canvas>()->enabled = false;
    engine::SceneObject& player = game.object(ModelsScene::kPlayer);
    const engine::Camera& camera = *game.object(ModelsScene::kCamera).Get<engine::Camera>();
    engine::GLRenderer& renderer = game.renderer();

    float worst = 0.0f, total = 0.0f;
    int hidden = 0;
    constexpr int kFrames = 240;
    float height = static_cast<float>(game.map().GetMaxY(4, -60)) + 1.2f;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Running pace along z (twice the walk: 0.15 blocks a frame), rising and falling with the
        // ground as a climb and a fall do, the view swinging 40 degrees either way and looking a
        // little up and down.
        const float z = -60.0f + 0.15f * static_cast<float>(frame);
        const float ground = static_cast<float>(game.map().GetMaxY(4, static_cast<int>(std::lround(z)))) + 1.2f;
        height += std::clamp(ground - height, -0.3f, 0.15f);
        player.transform().SetPosition({4.0f, height, z});
        player.Get<MouseLook>()->angles.y = 40.0f * std::sin(static_cast<float>(frame) * 0.05f);
        game.object(ModelsScene::kCamera).Get<MouseLook>()->angles.x = 8.0f * std::sin(static_cast<float>(frame) * 0.13f);
        game.Frame();
        const OffscreenGame::Picture drawn = game.Read();
        hidden += renderer.hiddenLastFrame();
        renderer.occlusionCulling = false;
        renderer.DrawCamera(game.scene(), camera, kWidth, kHeight);
        renderer.occlusionCulling = true;
        const float differing = ShareDiffering(drawn, game.Read());
        worst = std::max(worst, differing);
        total += differing;
    }
    std::printf("hidden chunks per frame %.1f; differing pixels: %.4f %% a frame on average, %.3f %% at worst\n",
                static_cast<float>(hidden) / kFrames, 100.0f * total / kFrames, 100.0f * worst);
    EXPECT_GT(hidden, kFrames);        // the walk did hide land
    EXPECT_LT(total / kFrames, 0.001f);
    EXPECT_LT(worst, 0.01f);
}

// The map, from high above: every chunk of it shows, as drawn with every chunk in view.
TEST(HiddenChunks, TheMapFromAboveLooksTheSameAsWithEveryChunkDrawn) {
    OffscreenGame game{kWidth, kHeight};
    if (!game.ready()) GTEST_SKIP() << "no OpenGL 3.3 context or GUI font on this machine";
    ASSERT_TRUE(game.LaunchSmallWorld());
    game.object(ModelsScene::kSpawner).SetOn(false);
    for (AnimalAI* creature : game.scene().FindAll<AnimalAI>()) game.scene().Destroy(creature->object());
    MapView* map = game.scene().FindFirst<MapView>();
    ASSERT_NE(map, nullptr);
    map->MapControl();
    for (int i = 0; i < 240 && !MapView::map_is_open; ++i) game.Frame();
    ASSERT_TRUE(MapView::map_is_open);
    for (engine::Canvas* canvas : game.scene().FindAll<engine::Canvas>()) canvas->enabled = false;
    const engine::Camera& mapCamera = *game.object(ModelsScene::kMapCamera).Get<engine::Camera>();
    engine::GLRenderer& renderer = game.renderer();
    float worst = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        game.Frame();
        const OffscreenGame::Picture drawn = game.Read();
        renderer.occlusionCulling = false;
        renderer.DrawCamera(game.scene(), mapCamera, kWidth, kHeight);
        renderer.occlusionCulling = true;
        worst = std::max(worst, ShareDiffering(drawn, game.Read()));
    }
    EXPECT_LT(worst, 0.001f);
}

}  // namespace
