// The loaded game world drawn offscreen and read back: sky above, lit and textured terrain below,
// the crosshair in the middle, darkness in a cave dug under the ground, the top and the wall of
// one block in clearly different shades, and the farthest built land gone into the sky's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include <glm/matrix.hpp>

#include "creatures/AnimalAI.h"
#include "e2e/OffscreenGame.h"
#include "engine/gui/Canvas.h"
#include "movement/CharacterCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "movement/MouseLook.h"
#include "voxel/BlockSet.h"
#include "voxel/Map.h"
#include "worldgen/WorldGenerator.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

float Luminance(engine::Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// On the sky's gradient: within 6 levels of some colour between the horizon's and the one overhead.
bool IsSky(engine::Color32 c) {
    const engine::Color overhead = ModelsScene::kSkyColor;
    const engine::Color horizon = engine::Color::Lerp(overhead, engine::Color::white(), ModelsScene::kHorizonLift);
    auto near = [](std::uint8_t v, float want) { return std::abs(v - want * 255.0f) <= 6.0f; };
    for (int step = 0; step <= 100; ++step) {
        const engine::Color sky = engine::Color::Lerp(horizon, overhead, step / 100.0f);
        if (near(c.r, sky.r) && near(c.g, sky.g) && near(c.b, sky.b)) return true;
    }
    return false;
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
        if (viewDistance) game.store().SetInt("PlayerFar", viewDistance);
        game.Launch();
        // Building in play a step a frame, so that how far the land has come when a picture is
        // taken is the same on any machine (the fog's end follows the built edge).
        game.object(ModelsScene::kWorld).Get<WorldGenerator>()->playShare = 0;
        ASSERT_TRUE(game.RunUntilLoaded(3000));
        // A new world drops the player from high above the origin; put it down on open flat
        // ground instead, where the view is not cut short by a slope.
        const Vector3i ground = FlatGround();
        player().transform().SetPosition({static_cast<float>(ground.x), ground.y + 0.5f, static_cast<float>(ground.z)});
        const auto& body = *player().Get<CharacterCollider>();
        for (int i = 0; i < 1500 && !body.IsGrounded(); ++i) game.Frame();
        ASSERT_TRUE(body.IsGrounded());
        // The pictures are of the world: no creatures or ball packs in them, no on-screen buttons.
        game.object(ModelsScene::kSpawner).SetOn(false);
        for (AnimalAI* creature : game.scene().FindAll<AnimalAI>()) game.scene().Destroy(creature->object());
        for (engine::SceneObject* pack : game.scene().FindAllTagged("BallsPack")) game.scene().Destroy(*pack);
        game.object(ModelsScene::kControls).SetOn(false);
        game.Frame();
    }

    engine::SceneObject& player() { return game.object(ModelsScene::kPlayer); }
    void FarthestBuiltLandHasTheSkysColour();

    int viewDistance = 0;   // the stored one when 0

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

    engine::Camera& camera() { return *game.object(ModelsScene::kCamera).Get<engine::Camera>(); }

    // Where a world point lands in the picture (row 0 at the top); nothing when it is behind the eye
    // or off the picture.
    std::optional<std::pair<int, int>> OnScreen(engine::Vector3 point) {
        const glm::vec4 clip = camera().projectionMatrix() * camera().worldToCameraMatrix() * glm::vec4(point, 1.0f);
        if (clip.w <= 0.0f) return std::nullopt;
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
        const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight);
        if (x < 3 || y < 3 || x >= kWidth - 3 || y >= kHeight - 3) return std::nullopt;
        return std::pair{x, y};
    }
    // The world direction through pixel (x, y), row 0 at the top.
    engine::Vector3 RayThrough(int x, int y) {
        const glm::mat4 inverse = glm::inverse(camera().projectionMatrix() * camera().worldToCameraMatrix());
        const float nx = (x + 0.5f) / kWidth * 2.0f - 1.0f, ny = 1.0f - (y + 0.5f) / kHeight * 2.0f;
        const glm::vec4 near = inverse * glm::vec4(nx, ny, -1.0f, 1.0f), far = inverse * glm::vec4(nx, ny, 1.0f, 1.0f);
        return glm::normalize(engine::Vector3(far) / far.w - engine::Vector3(near) / near.w);
    }
    // Mean luminance of the 5 x 5 pixels around (x, y).
    static float MeanAround(const OffscreenGame::Picture& picture, std::pair<int, int> at) {
        float sum = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) sum += Luminance(picture.At(at.first + dx, at.second + dy));
        return sum / 25.0f;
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

// A stone block set on flat ground beside the player: its top (lit from above) and its wall
// toward the player (lit as fully, by open air in front) must read as clearly different shades,
// so a step or a terrace stands out without shadows.
TEST_F(WorldPicture, TheTopAndTheWallOfAStepDifferClearlyInBrightness) {
    const Vector3i ground = FlatGround();
    const Vector3i step = ground + Vector3i(3, 1, 0);   // on the ground, three cells along +x
    const Block* stone = game.map().GetBlockSet()->GetBlock("Stone");
    ASSERT_NE(stone, nullptr);
    game.map().SetBlockAndRecompute(BlockData(stone), step);
    for (int i = 0; i < 3; ++i) game.Frame();
    // Turn until the step's top and its -x wall are both in view, a little from above.
    const engine::Vector3 top(static_cast<float>(step.x), step.y + 0.5f, static_cast<float>(step.z));
    const engine::Vector3 wall(step.x - 0.5f, static_cast<float>(step.y), static_cast<float>(step.z));
    std::optional<std::pair<int, int>> topAt, wallAt;
    OffscreenGame::Picture picture;
    for (float yaw = 0.0f; yaw < 360.0f && !(topAt && wallAt); yaw += 15.0f) {
        LookAt(yaw, 35.0f);
        topAt = OnScreen(top + engine::Vector3(0.15f, 0, 0));
        wallAt = OnScreen(wall + engine::Vector3(0, 0.25f, 0));   // the upper half: away from the ground's shade
        picture = game.Read();
    }
    ASSERT_TRUE(topAt && wallAt) << "the step never came into view";
    const float topLight = MeanAround(picture, *topAt);
    const float wallLight = MeanAround(picture, *wallAt);
    EXPECT_GT(topLight, 60.0f);                // in daylight
    EXPECT_LT(wallLight, topLight * 0.6f) << topLight;   // a clear margin: the wall is far darker
}

// Where a pixel's ray first meets land farther than the fog's end, that land is the farthest built
// (the fog ends before the edge of what is built), and it must be within a few levels of the sky's
// colour: the world's edge is never seen against the sky.
TEST_F(WorldPicture, TheFarthestBuiltLandHasTheSkysColour) { FarthestBuiltLandHasTheSkysColour(); }

// The same with the slider at its far end, while the land is still being built out to it.
class WorldPictureFar : public WorldPicture {
protected:
    void SetUp() override {
        viewDistance = 200;
        WorldPicture::SetUp();
    }
};

TEST_F(WorldPictureFar, TheFarthestBuiltLandHasTheSkysColourAtTheLongestViewDistance) {
    ASSERT_EQ(camera().farClipPlane, 200.0f);
    FarthestBuiltLandHasTheSkysColour();
}

void WorldPicture::FarthestBuiltLandHasTheSkysColour() {
    const Map& map = game.map();
    game.object(ModelsScene::kHud).Get<engine::Canvas>()->enabled = false;   // no crosshair in the way
    // How far the ray through pixel (x, y) goes before it enters a block; -1: it meets none.
    auto hit = [&](int x, int y) {
        const engine::Vector3 eye = camera().transform().Position();
        const engine::Vector3 ray = RayThrough(x, y);
        for (float t = 0.5f; t < camera().farClipPlane; t += 0.25f) {
            const engine::Vector3 p = eye + ray * t;
            if (!map.GetBlock(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                              static_cast<int>(std::lround(p.z)))
                     .IsEmpty())
                return t;
        }
        return -1.0f;
    };
    int checked = 0, wrong = 0;
    for (float yaw = 0.0f; yaw < 360.0f; yaw += 45.0f) {
        LookAt(yaw, 2.0f);
        const float fogEnd = engine::RenderSettings::fogEnd;
        ASSERT_GT(fogEnd, 10.0f);
        ASSERT_LT(fogEnd, camera().farClipPlane);   // pulled in before the built edge
        const OffscreenGame::Picture picture = game.Read();
        for (int y = kHeight / 2 - 16; y < kHeight / 2 + 24; y += 4)
            for (int x = 4; x < kWidth - 4; x += 8) {
                // Far land all round the pixel, so no nearer outline a pixel away is taken for it.
                bool far = true;
                for (auto [dx, dy] : {std::pair{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}}) {
                    const float t = hit(x + dx, y + dy);
                    far = far && t >= fogEnd + 1.0f;
                }
                if (!far) continue;
                ++checked;
                const engine::Color32 c = picture.At(x, y);
                if (IsSky(c)) continue;
                ++wrong;
                ADD_FAILURE() << "land past the fog's end (" << fogEnd << ") at pixel " << x << " " << y
                              << " looking at " << yaw << " is " << int(c.r) << " " << int(c.g) << " " << int(c.b);
            }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(checked, 10);   // the views did reach land past the fog
}
