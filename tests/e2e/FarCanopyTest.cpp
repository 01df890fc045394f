// A leaf canopy drawn without the faces inside it (past the near-detail distance) must look as it
// does with them, and from close by it must not: that is why they are kept near the eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "creatures/AnimalAI.h"
#include "e2e/OffscreenGame.h"
#include "engine/gui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "movement/MouseLook.h"
#include "voxel/BlockSet.h"
#include "voxel/Map.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;   // the probe's size: the mipmap a canopy gets goes with it
constexpr int kFloor = 100;                   // above the land: nothing but sky behind the canopy

class FarCanopy : public ::testing::Test {
protected:
    void SetUp() override {
        if (!game.ready()) GTEST_SKIP() << "no OpenGL 3.3 context or GUI font on this machine";
        ASSERT_TRUE(game.LaunchSmallWorld());
        game.object(ModelsScene::kSpawner).SetOn(false);
        for (AnimalAI* creature : game.scene().FindAll<AnimalAI>()) game.scene().Destroy(creature->object());
        for (engine::SceneObject* pack : game.scene().FindAllTagged("BallsPack")) game.scene().Destroy(*pack);
        game.object(ModelsScene::kControls).SetOn(false);
        game.object(ModelsScene::kHud).Get<engine::Canvas>()->enabled = false;
        game.LayStoneFloor(kFloor, 60);
    }

    // A canopy of 7 x 3 x 7 leaves whose near side is `distance` cells ahead of the eye, the eye
    // standing on the floor and looking straight at it.
    void PlantCanopyAt(int distance) {
        const Block* leaves = game.map().GetBlockSet()->GetBlock("Leaves");
        ASSERT_NE(leaves, nullptr);
        for (int x = -3; x <= 3; ++x)
            for (int y = kFloor + 1; y <= kFloor + 3; ++y)
                for (int z = distance; z < distance + 7; ++z) game.map().SetBlockAndRecompute(BlockData(leaves), {x, y, z});
        engine::SceneObject& player = game.object(ModelsScene::kPlayer);
        player.transform().SetPosition({0.0f, kFloor + 1.5f, 0.0f});
        player.Get<MouseLook>()->angles.y = 0.0f;
        game.object(ModelsScene::kCamera).Get<MouseLook>()->angles.x = 0.0f;
        for (int i = 0; i < 30; ++i) game.Frame();
    }

    void ClearCanopy(int distance) {
        for (int x = -3; x <= 3; ++x)
            for (int y = kFloor + 1; y <= kFloor + 3; ++y)
                for (int z = distance; z < distance + 7; ++z) game.map().SetBlockAndRecompute(BlockData{}, {x, y, z});
    }

    OffscreenGame::Picture DrawnWithNearDetailUpTo(float distance) {
        engine::RenderSettings::nearDetailDistance = distance;
        game.Frame();
        return game.Read();
    }

    // The share of pixels of the middle of the picture whose colour differs by more than 48 levels
    // in some channel: a leaf against the sky where the other shows sky, or the other way round.
    static float ShareDiffering(const OffscreenGame::Picture& a, const OffscreenGame::Picture& b) {
        int differing = 0, count = 0;
        for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
            for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
                const engine::Color32 p = a.At(x, y), q = b.At(x, y);
                const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                differing += most > 48;
                ++count;
            }
        return static_cast<float>(differing) / static_cast<float>(count);
    }

    OffscreenGame game{kWidth, kHeight};
};

// Past the game's near-detail distance the canopy as the game draws it (no inner faces, its gaps
// filled with the darker leaves) is the whole canopy to within a few pixels along its ragged
// edge; at a quarter of that distance the difference is plain to see, so it is kept there.
TEST_F(FarCanopy, PastTheNearDetailDistanceACanopyLooksWholeWithoutItsInnerFaces) {
    const float nearDetail = ModelsScene::kNearDetailDistance;
    const int far = static_cast<int>(nearDetail);
    // How far the canopy is, where the near detail ends as it is drawn, and the share of differing
    // pixels allowed.
    struct Case { int distance; float drawnUpTo, least, most; };
    for (auto [distance, drawnUpTo, least, most] : {Case{far / 4, -1.0f, 0.02f, 1.0f}, Case{far, nearDetail, 0.0f, 0.01f},
                                                    Case{far * 2, nearDetail, 0.0f, 0.005f}}) {
        SCOPED_TRACE(distance);
        PlantCanopyAt(distance);
        const OffscreenGame::Picture whole = DrawnWithNearDetailUpTo(1e30f);
        const OffscreenGame::Picture asPlayed = DrawnWithNearDetailUpTo(drawnUpTo);
        const float differing = ShareDiffering(whole, asPlayed);
        EXPECT_GE(differing, least);
        EXPECT_LE(differing, most);
        ClearCanopy(distance);
    }
}

}  // namespace
