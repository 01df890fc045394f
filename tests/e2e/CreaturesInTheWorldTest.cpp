// The game scene with its creatures, drawn offscreen: the first spawn of a new player, the
// portraits rendered from the creatures' own models, a creature seen in the world and its info
// panel once the player walks up to it. CREATURE_SHEET=file.png also writes all 72 portraits as
// one picture.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "content/CreatureAlbum.h"
#include "creatures/AnimalAI.h"
#include "creatures/Serial.h"
#include "creatures/SpawnController.h"
#include "creatures/Species.h"
#include "e2e/OffscreenGame.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterMotor.h"
#include "movement/MouseLook.h"
#include "state/CollectionSave.h"

namespace {

constexpr int kWidth = 480, kHeight = 270;

class CreaturesInTheWorld : public ::testing::Test {
protected:
    void SetUp() override {
        if (!game.ready()) GTEST_SKIP() << "no OpenGL 3.3 context or GUI font on this machine";
        ASSERT_TRUE(game.LaunchSmallWorld());
    }
    std::vector<AnimalAI*> Creatures() { return game.scene().FindAll<AnimalAI>(); }
    engine::SceneObject& player() { return game.object(ModelsScene::kPlayer); }

    OffscreenGame game{kWidth, kHeight};
};

int Alpha(const engine::Texture2D& t, int x, int y) { return t.GetPixel(x, y).a; }

}  // namespace

TEST_F(CreaturesInTheWorld, ANewPlayerFindsTenCreaturesAndThreePacksOnHighGround) {
    for (int i = 0; i < 120 && Creatures().size() < 10; ++i) game.Frame();
    const auto creatures = Creatures();
    ASSERT_EQ(creatures.size(), 10u);
    EXPECT_EQ(game.scene().FindAllTagged("BallsPack").size(), 3u);
    std::set<std::string> names;
    for (AnimalAI* c : creatures) {
        names.insert(c->nameQuibbet);
        const engine::Vector3 at = c->transform().Position();
        EXPECT_GT(game.map().GetMaxY(static_cast<int>(at.x), static_cast<int>(at.z)), 50) << c->nameQuibbet;
    }
    EXPECT_EQ(names.size(), 10u);
    // The collection was started when the world builder woke.
    EXPECT_EQ(game.store().GetInt("Count", -1), 0);
    EXPECT_EQ(CollectionSave::Parse(game.store().GetString("Quibbets"))->quibbets.size(), 72u);
    // Leaving for the menu keeps how many were out.
    ASSERT_TRUE(SceneState::current.onLeaveToMenu);
    SceneState::current.onLeaveToMenu();
    EXPECT_EQ(game.store().GetInt("CountInWorld"), 10);
}

TEST_F(CreaturesInTheWorld, EveryPortraitIsRenderedFromItsModelAndTheyDiffer) {
    std::set<std::vector<std::uint8_t>> distinct;
    const int n = CreatureAlbum::kPortraitSize;
    const int columns = 12, rows = 6;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(columns * n * rows * n * 4), 0);
    for (int i = 0; i < Species::kCount; ++i) {
        SCOPED_TRACE(std::string(Species::NameAt(i)));
        ASSERT_TRUE(CreatureAlbum::Rendered(i));
        const engine::Sprite portrait = CreatureAlbum::Portrait(i);
        ASSERT_TRUE(portrait.texture);
        const engine::Texture2D& t = *portrait.texture;
        ASSERT_EQ(t.width(), n);
        EXPECT_EQ(Alpha(t, 0, n - 1), 0);             // the background is see-through
        EXPECT_EQ(Alpha(t, n - 1, n - 1), 0);
        EXPECT_EQ(Alpha(t, n / 2, n / 2), 255);       // the head fills the middle
        int covered = 0;
        std::vector<std::uint8_t> bytes;
        for (const engine::Color32& c : t.pixels()) {
            covered += c.a > 0;
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
        EXPECT_GT(covered, n * n / 6);
        distinct.insert(bytes);
        const int cx = i % columns, cy = i / columns;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const engine::Color32 c = t.GetPixel(x, n - 1 - y);   // pictures keep row 0 at the bottom
                const std::size_t at = (static_cast<std::size_t>(cy * n + y) * static_cast<std::size_t>(columns * n) +
                                        static_cast<std::size_t>(cx * n + x)) * 4;
                const float a = c.a / 255.0f;   // over a soft grey, as a sheet to look at
                sheet[at + 0] = static_cast<std::uint8_t>(c.r * a + 200 * (1 - a));
                sheet[at + 1] = static_cast<std::uint8_t>(c.g * a + 206 * (1 - a));
                sheet[at + 2] = static_cast<std::uint8_t>(c.b * a + 214 * (1 - a));
                sheet[at + 3] = 255;
            }
    }
    EXPECT_EQ(distinct.size(), 72u);
    if (const char* path = std::getenv("CREATURE_SHEET")) {
        EXPECT_TRUE(stbi_write_png(path, columns * n, rows * n, 4, sheet.data(), columns * n * 4));
    }
    // A full-body picture comes on demand, and a name that is no species gives no picture at all.
    const engine::Sprite body = CreatureAlbum::FullBody(Species::GetZindleAtName("DinoSuperEvolve"));
    ASSERT_TRUE(body.texture);
    EXPECT_EQ(body.texture->width(), CreatureAlbum::kFullBodySize);
    EXPECT_FALSE(CreatureAlbum::Portrait(Species::GetZindleAtName("Utka")).texture);
}

// A creature set down in front of the player is drawn in its colours; walking up to it makes it
// turn and show its panel above it.
TEST_F(CreaturesInTheWorld, ACreatureInViewIsDrawnAndShowsItsPanelToThePlayerNearby) {
    for (int i = 0; i < 120 && Creatures().size() < 10; ++i) game.Frame();
    const auto& body = *player().Get<CharacterCollider>();
    for (int i = 0; i < 1500 && !body.IsGrounded(); ++i) game.Frame();
    AnimalAI& creature = *Creatures()[0];
    creature.Get<CharacterMotor>()->enabled = false;
    const engine::Vector3 feet = player().transform().Position();
    engine::Camera& eye = *engine::Camera::main();
    eye.transform().SetLocalAngles({20.0f, 0.0f, 0.0f});
    const engine::Vector3 ahead = feet + player().transform().forward() * 4.0f;
    creature.transform().SetPosition({ahead.x, feet.y, ahead.z});
    for (int i = 0; i < 10; ++i) game.Frame();
    EXPECT_TRUE(creature.IsVisible(nullptr));
    EXPECT_EQ(creature.lT, lifeTime::lookAtPlayer);
    EXPECT_TRUE(creature.info->IsOnSelf());
    const engine::Vector3 onScreen = eye.WorldToScreenPoint(creature.transform().Position() + engine::Vector3(0, 0.3f, 0));
    ASSERT_GT(onScreen.z, 0.0f);
    const OffscreenGame::Picture picture = game.Read();
    // The info panel's dark frame stands above the creature.
    const engine::Vector3 panel = eye.WorldToScreenPoint(creature.info->transform().Position());
    const int px = static_cast<int>(panel.x), py = kHeight - 1 - static_cast<int>(panel.y);
    ASSERT_TRUE(px > 0 && px < kWidth && py > 0 && py < kHeight);
    int dark = 0;
    for (int y = std::max(0, py - 10); y < std::min(kHeight, py + 10); ++y)
        for (int x = std::max(0, px - 40); x < std::min(kWidth, px + 40); ++x) {
            const engine::Color32 c = picture.At(x, y);
            dark += c.r + c.g + c.b < 200;
        }
    EXPECT_GT(dark, 100);
}

// Six species of different lines set down around the player: the one nearest watches the player
// with its panel up, the others wander. CREATURE_SHOT=file.png keeps the frame.
TEST(CreaturesPicture, SeveralSpeciesAroundThePlayerAreToldApart) {
    OffscreenGame game(1280, 720);
    if (!game.ready()) GTEST_SKIP() << "no OpenGL 3.3 context or GUI font on this machine";
    game.store().SetInt("StartSize", 2);
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded(3000));
    engine::SceneObject& player = game.object(ModelsScene::kPlayer);
    const auto& body = *player.Get<CharacterCollider>();
    for (int i = 0; i < 1500 && !body.IsGrounded(); ++i) game.Frame();
    player.transform().SetAngles({0.0f, 75.0f, 0.0f});   // towards the open meadow of this world
    player.Get<MouseLook>()->angles.y = 75.0f;
    const engine::Vector3 feet = player.transform().Position();
    const engine::Vector3 forward = player.transform().forward(), right = player.transform().right();
    engine::Camera::main()->transform().SetLocalAngles({10.0f, 0.0f, 0.0f});
    engine::Camera::main()->Get<MouseLook>()->angles.x = 10.0f;
    const char* names[] = {"EvolveOlen", "Charm", "BulbSuperEvolve", "Duck", "EvolveDragon", "Bee"};
    const float along[] = {5.0f, 8.0f, 10.0f, 7.5f, 12.0f, 9.0f};
    const float across[] = {0.0f, -3.5f, 3.8f, 2.0f, -1.5f, -6.0f};
    SpawnController& spawner = *game.object(ModelsScene::kSpawner).Get<SpawnController>();
    for (int i = 0; i < 6; ++i) {
        const engine::Vector3 at = feet + forward * along[i] + right * across[i];
        const int top = game.map().GetMaxY(static_cast<int>(std::round(at.x)), static_cast<int>(std::round(at.z)));
        engine::SceneObject& c = game.scene().Create(spawner.ZINDLES[static_cast<std::size_t>(Species::GetZindleAtName(names[i]))],
                                                     {at.x, static_cast<float>(top) + 1.0f, at.z}, engine::Maths::Euler(0, 150.0f + 40.0f * i, 0));
        c.Get<AnimalAI>()->player = &player.transform();
        c.Get<AnimalAI>()->sc = &spawner;
    }
    for (int i = 0; i < 40; ++i) game.Frame();
    int watching = 0;
    for (AnimalAI* c : game.scene().FindAll<AnimalAI>()) watching += c->lT == lifeTime::lookAtPlayer;
    EXPECT_GE(watching, 1);
    if (const char* path = std::getenv("CREATURE_SHOT")) {
        const OffscreenGame::Picture picture = game.Read();
        EXPECT_TRUE(stbi_write_png(path, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4));
    }
}
