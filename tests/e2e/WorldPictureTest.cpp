// The loaded game world drawn offscreen and read back: sky above, lit and textured terrain below,
// the crosshair in the middle, and darkness in a cave dug under the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "e2e/OffscreenGame.h"
#include "engine/gui/Canvas.h"
#include "movement/CharacterCollider.h"
#include "movement/MouseLook.h"
#include "voxel/Map.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

float Luminance(engine::Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

bool IsSky(engine::Color32 c) {
    const engine::Color sky = ModelsScene::kSkyColor;
    auto near = [](std::uint8_t v, float want) { return std::abs(v - want * 255.0f) <= 6.0f; };
    return near(c.r, sky.r) && near(c.g, sky.g) && near(c.b, sky.b);
}

struct Stats {
    float skyShare = 0, meanLuminance = 0;
    int colours = 0;
};

// Over rows [top, bottom) of the picture.
Stats Measure(const OffscreenGame::Picture& picture, int top, int bottom) {
    Stats stats;
    std::set<std::uint32_t> colours;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const engine::Color32 c = picture.At(x, y);
            stats.skyShare += IsSky(c);
            stats.meanLuminance += Luminance(c);
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
            ++count;
        }
    stats.skyShare /= static_cast<float>(count);
    stats.meanLuminance /= static_cast<float>(count);
    stats.colours = static_cast<int>(colours.size());
    return stats;
}

// Near-white pixels in a small box around the middle of the picture.
int WhiteNearCentre(const OffscreenGame::Picture& picture) {
    int white = 0;
    for (int y = picture.height / 2 - 8; y <= picture.height / 2 + 8; ++y)
        for (int x = picture.width / 2 - 8; x <= picture.width / 2 + 8; ++x) {
            const engine::Color32 c = picture.At(x, y);
            white += std::min({c.r, c.g, c.b}) >= 235;
        }
    return white;
}

class WorldPicture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!game.ready()) GTEST_SKIP() << "no OpenGL 3.3 context or GUI font on this machine";
        game.store().SetInt("StartSize", 2);   // 13 columns: quick, and ground all around column (0, 0)
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded(3000));
        // A new world drops the player from high above the origin; put it down on open flat
        // ground instead, where the view is not cut short by a slope.
        const Vector3i ground = FlatGround();
        player().transform().SetPosition({static_cast<float>(ground.x), ground.y + 0.5f, static_cast<float>(ground.z)});
        const auto& body = *player().Get<CharacterCollider>();
        for (int i = 0; i < 1500 && !body.IsGrounded(); ++i) game.Frame();
        ASSERT_TRUE(body.IsGrounded());
    }

    engine::SceneObject& player() { return game.object(ModelsScene::kPlayer); }

    // The top cell of the first land column (scanning the columns around the origin) whose
    // neighbours within 4 cells all have their top at the same height: grass, not a tree.
    Vector3i FlatGround() {
        const Map& map = game.map();
        auto flat = [&](int x, int z) {
            const int top = map.GetMaxY(x, z);
            const Block* block = map.GetBlock(x, top, z).GetBlock();
            if (!block || block->GetName() != "Grass") return false;
            for (int dx = -4; dx <= 4; ++dx)
                for (int dz = -4; dz <= 4; ++dz)
                    if (map.GetMaxY(x + dx, z + dz) != top) return false;
            return true;
        };
        for (int x = -12; x <= 28; ++x)
            for (int z = -12; z <= 28; ++z)
                if (flat(x, z)) return {x, map.GetMaxY(x, z), z};
        ADD_FAILURE() << "no flat ground near the origin";
        return {8, map.GetMaxY(8, 8), 8};
    }

    // Digs a closed room of 5 x 3 x 5 cells in the middle of column (0, 0), well under the lowest
    // ground of the column, and puts the player on its floor.
    void StandInACave() {
        Map& map = game.map();
        int lowestTop = map.GetMaxY(0, 0);   // the ground may fall away beside the room
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) lowestTop = std::min(lowestTop, map.GetMaxY(x, z));
        const int floor = lowestTop - 10;
        ASSERT_GT(floor, 2);
        for (int x = 6; x <= 10; ++x)
            for (int y = floor; y < floor + 3; ++y)
                for (int z = 6; z <= 10; ++z) map.SetBlockAndRecompute(BlockData{}, {x, y, z});
        player().transform().SetPosition({8.0f, static_cast<float>(floor) - 0.5f, 8.0f});
        for (int i = 0; i < 5; ++i) game.Frame();
    }

    // Turns the view the way the look axes would (yaw on the body, pitch on the camera) and lets
    // the easing settle.
    void LookAt(float yaw, float pitch) {
        player().Get<MouseLook>()->angles.y = yaw;
        game.object(ModelsScene::kCamera).Get<MouseLook>()->angles.x = pitch;
        for (int i = 0; i < 30; ++i) game.Frame();
    }

    OffscreenGame game{kWidth, kHeight};
};

}  // namespace

TEST_F(WorldPicture, SkyAboveLitTexturedTerrainBelowAndTheCrosshairInTheMiddle) {
    // The hills and trees of the generated land hide the sky in some directions: turn round in
    // eight steps and keep the most open view, just above the horizon.
    OffscreenGame::Picture picture;
    Stats top, bottom;
    float best = -2.0f;
    for (float yaw = 0.0f; yaw < 360.0f; yaw += 45.0f) {
        LookAt(yaw, -10.0f);
        OffscreenGame::Picture view = game.Read();
        const Stats viewTop = Measure(view, 0, kHeight / 10);
        const Stats viewBottom = Measure(view, kHeight * 3 / 4, kHeight);
        if (viewTop.skyShare - viewBottom.skyShare <= best) continue;
        best = viewTop.skyShare - viewBottom.skyShare;
        picture = std::move(view);
        top = viewTop;
        bottom = viewBottom;
    }
    EXPECT_GT(top.skyShare, 0.8f);
    EXPECT_LT(bottom.skyShare, 0.05f);
    EXPECT_GT(bottom.meanLuminance, 60.0f);   // in daylight, not in shadow
    EXPECT_GT(bottom.colours, 100);           // the block tiles' pixel art, not flat colour
    EXPECT_GT(WhiteNearCentre(picture), 6);

    // Without the HUD the middle is just the world.
    game.object(ModelsScene::kHud).Get<engine::Canvas>()->enabled = false;
    game.Frame();
    EXPECT_LT(WhiteNearCentre(game.Read()), 3);
}

TEST_F(WorldPicture, ACaveUnderTheGroundIsDarkerThanTheDaylitWorld) {
    const float daylight = Measure(game.Read(), 0, kHeight).meanLuminance;
    StandInACave();
    const OffscreenGame::Picture cave = game.Read();
    const Stats all = Measure(cave, 0, kHeight);
    EXPECT_LT(all.meanLuminance, daylight * 0.25f);
    EXPECT_LT(all.skyShare, 0.01f);
    EXPECT_GT(WhiteNearCentre(cave), 6);   // the crosshair stays on top
}
