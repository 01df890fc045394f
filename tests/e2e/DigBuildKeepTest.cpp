// Digging and building in the loaded game world, headless, through the input layer as the mouse
// and keyboard drive it, and what of it the world keeps across a restart of the scene.
#include <gtest/gtest.h>

#include <set>

#include "EditingGame.h"
#include "engine/gui/Button.h"
#include "engine/json/Json.h"

namespace {

using engine::Vector3;

Vector3 Centre(Vector3i cell) { return {float(cell.x), float(cell.y), float(cell.z)}; }
Vector3 TopFace(Vector3i cell) { return Centre(cell) + Vector3(0.0f, 0.5f, 0.0f); }

class DigBuildKeep : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        ASSERT_TRUE(game.Load());
        std::optional<Vector3i> spot = game.FlatGround(0, 0);
        ASSERT_TRUE(spot);
        ground = *spot;
        game.StandAt(TopFace(ground));
    }
    // A press of a mouse button in the next frame.
    void Click(int button) {
        game.input.TapMouseButton(game.frame, button);
        game.Frames(1);
    }
    void Select(const char* name) { game.builder().SetSelectedBlock(game.Type(name)); }

    EditingGame game;
    Vector3i ground;   // the player stands on it; the two cells ahead (+z) are level with it
};

}  // namespace

TEST_F(DigBuildKeep, PlacedRemovedAndPlacedAgainTheCellKeepsTheLastBlockAndItsChunkAllThreeRecords) {
    const Vector3i floor = ground + Vector3i(0, 0, 2);
    const Vector3i cell = floor + Vector3i(0, 1, 0);
    Select("Stone");
    game.Aim(TopFace(floor));
    Click(1);
    EXPECT_EQ(game.NameAt(cell), "Stone");
    game.Aim(Centre(cell));
    Click(0);
    EXPECT_TRUE(game.map().GetBlock(cell).IsEmpty());
    Select("Dirt");
    game.Aim(TopFace(floor));
    Click(1);
    ASSERT_EQ(game.NameAt(cell), "Dirt");
    // The player faces +z: the blocks face it, toward -z.
    EXPECT_EQ(game.map().GetBlock(cell).GetDirection(), BlockDirection::Z_MINUS);
    EXPECT_TRUE(game.builder().Save_butt());

    ASSERT_TRUE(game.Restart());
    EXPECT_EQ(game.NameAt(cell), "Dirt");
    const std::optional<MyBlocks> saved = game.SavedEdits(cell);
    ASSERT_TRUE(saved);
    const Vector3 pos = Centre(cell);
    const std::vector<BlocksInfo> expected = {{"Stone", pos, true, -1}, {"Stone", pos, false, -1}, {"Dirt", pos, true, -1}};
    EXPECT_EQ(saved->blocks, expected);
    ChunkRenderer* renderer = game.RendererOf(cell);
    ASSERT_TRUE(renderer && renderer->blocks);
    EXPECT_EQ(*renderer->blocks, expected);
}

TEST_F(DigBuildKeep, ARemovedGrassBlockIsStillGoneAfterARestartAndThePlayerIsWhereItWasSaved) {
    std::optional<Vector3i> grass = game.FlatGround(0, 0, "Grass");
    ASSERT_TRUE(grass);
    game.StandAt(TopFace(*grass));
    const Vector3i cell = *grass + Vector3i(0, 0, 2);
    ASSERT_EQ(game.NameAt(cell), "Grass");
    game.Aim(TopFace(cell));
    Click(0);
    ASSERT_TRUE(game.map().GetBlock(cell).IsEmpty());
    const Vector3 saved = game.player().transform().Position();
    EXPECT_TRUE(game.builder().Save_butt());

    game.Start();
    EXPECT_EQ(game.player().transform().Position(), Vector3(saved.x, SceneState::kHoldHeight, saved.z));
    ASSERT_TRUE(game.Load(0));
    EXPECT_EQ(game.player().transform().Position(), saved);
    game.Frames(20);
    EXPECT_TRUE(game.map().GetBlock(cell).IsEmpty());
    EXPECT_EQ(game.NameAt(cell - Vector3i(0, 0, 1)), "Grass");   // its neighbour was not touched
}

TEST_F(DigBuildKeep, TheClickThatCapturesThePointerDigsNothing) {
    const Vector3i cell = ground + Vector3i(0, 0, 2);
    game.Aim(TopFace(cell));
    engine::InputFeed::Reset();   // Escape gave the pointer back
    ASSERT_FALSE(engine::Input::cursorLocked);
    const engine::Vector2 middle{engine::Screen::width * 0.5f, engine::Screen::height * 0.5f};   // the world
    game.input.MovePointer(game.frame, middle).PressMouseButton(game.frame, 0).ReleaseMouseButton(game.frame + 1, 0);
    game.Frames(3);
    EXPECT_TRUE(engine::Input::cursorLocked);   // the click took the pointer
    EXPECT_FALSE(game.map().GetBlock(cell).IsEmpty());
    Click(0);   // the next one digs
    EXPECT_TRUE(game.map().GetBlock(cell).IsEmpty());
}

TEST_F(DigBuildKeep, NothingWithinReachMeansNoOutlineAndNoEdit) {
    game.Aim(game.camera().transform().Position() + Vector3(0.0f, 1.0f, 0.0f));   // the sky
    Select("Stone");
    Click(0);
    Click(1);
    EXPECT_FALSE(game.builder().cursor->IsOnSelf());
    EXPECT_FALSE(game.RendererOf(ground) && game.RendererOf(ground)->blocks);
    game.Aim(TopFace(ground + Vector3i(0, 0, 2)));
    game.Frames(1);
    ASSERT_TRUE(game.builder().cursor->IsOnSelf());
    EXPECT_EQ(game.builder().cursor->transform().Position(), Centre(ground + Vector3i(0, 0, 2)));
}

TEST_F(DigBuildKeep, ABlockIsNotPlacedWhereThePlayerStands) {
    Select("Stone");
    // The cell in front of the player's own floor cell, at its knees.
    game.Aim(TopFace(ground) + Vector3(0.0f, 0.0f, 0.45f));
    Click(1);
    EXPECT_TRUE(game.map().GetBlock(ground + Vector3i(0, 1, 0)).IsEmpty());
    EXPECT_FALSE(game.RendererOf(ground)->blocks);
}

// While the game is paused (the pause screen sets the time scale to 0) nothing moves: the
// player's walk, a timed wait, and no click edits the world.
TEST_F(DigBuildKeep, WhilePausedThePlayerATimedWaitAndTheEditorStandStill) {
    struct Waiter : engine::Component {
        bool done = false;
        engine::Routine Wait() {
            co_await engine::WaitSeconds{0.5f};
            done = true;
        }
        void OnFirstFrame() override { StartRoutine(Wait()); }
    };
    Waiter& waiter = game.player().Add<Waiter>();
    engine::Time::timeScale = 0.0f;
    const Vector3 before = game.player().transform().Position();
    const Vector3i cell = ground + Vector3i(0, 0, 2);
    game.Aim(TopFace(cell));
    const engine::Quaternion facing = game.player().transform().Rotation();
    game.input.SetAxis(game.frame, "Vertical", 1.0f).TapMouseButton(game.frame + 2, 0).TapKey(game.frame + 4, engine::Key::E);
    game.input.SetAxis(game.frame + 6, "Mouse X", 30.0f).SetAxis(game.frame + 7, "Mouse X", 0.0f);
    game.Frames(120);
    EXPECT_FALSE(waiter.done);
    EXPECT_EQ(game.player().transform().Position(), before);
    EXPECT_FALSE(game.map().GetBlock(cell).IsEmpty());
    EXPECT_FALSE(game.picker().show);
    game.input.SetAxis(game.frame, "Vertical", 0.0f);
    engine::Time::timeScale = 1.0f;
    game.Frames(40);
    EXPECT_TRUE(waiter.done);
    // The drag while paused did not turn the player once the game went on.
    EXPECT_NEAR(std::fabs(glm::dot(game.player().transform().Rotation(), facing)), 1.0f, 1e-5f);
}

TEST_F(DigBuildKeep, BackToTheMenuWithoutSavingLosesTheEdit) {
    int spawnerSaves = 0;
    game.builder().zapis = [&] { ++spawnerSaves; };
    const Vector3i cell = ground + Vector3i(0, 0, 2);
    game.Aim(TopFace(cell));
    Click(0);
    ASSERT_TRUE(game.map().GetBlock(cell).IsEmpty());
    game.builder().menuSave();
    EXPECT_EQ(spawnerSaves, 1);
    game.Frames(1);   // the scene is loaded again at the end of the frame
    ASSERT_TRUE(game.Load());
    EXPECT_FALSE(game.map().GetBlock(cell).IsEmpty());
    EXPECT_FALSE(game.store().HasKey("PP"));
}

TEST_F(DigBuildKeep, ANewWorldDeletesEveryKeyGetsNewSeedsAndThePlayerLandsOnItsGround) {
    game.Aim(TopFace(ground + Vector3i(0, 0, 2)));
    Click(0);
    ASSERT_TRUE(game.builder().Save_butt());
    game.store().SetInt("Balls", 4);
    game.store().SetInt("SoundVolume", 30);
    game.store().SetInt("AmbientVolume", 0);
    ASSERT_TRUE(game.store().HasKey("PP") && game.store().HasKey("Trees"));
    game.builder().New_World_button();
    // Every key of the world goes; the two volumes are the player's, not the world's.
    const auto left = game.store().KeysWithPrefix("");
    EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), (std::set<std::string>{"AmbientVolume", "SoundVolume"}));
    EXPECT_EQ(game.store().GetInt("SoundVolume"), 30);
    EXPECT_EQ(game.store().GetInt("AmbientVolume"), 0);
    game.Frames(1);
    // The size went with every other key: only the column under the player is loaded.
    ASSERT_TRUE(game.Load(400));
    EXPECT_NE(game.store().GetFloat("First"), EditingGame::kSeed3D);
    EXPECT_NE(game.store().GetFloat("First1"), EditingGame::kSeed2DX);
    EXPECT_NE(game.store().GetFloat("First2"), EditingGame::kSeed2DY);
    for (const char* key : {"PP", "Trees", "StartSize"}) EXPECT_FALSE(game.store().HasKey(key)) << key;
    EXPECT_EQ(game.store().GetInt("Balls"), 10) << "the bag of the new world starts again with 10, stored at once";
    EXPECT_TRUE(game.store().KeysWithPrefix("(").empty());
    EXPECT_TRUE(game.player().Get<CharacterCollider>()->IsGrounded()) << game.player().transform().Position().y << " top " << game.map().GetMaxY(0, 0);
    EXPECT_LT(game.player().transform().Position().y, 99.0f);
}

namespace {

// The highest chunk layer of the column holding any block, and the first one above the terrain.
int TopLayer(Map& map, int cx, int cz) {
    int top = -1;
    for (int cy = 0; cy < map.GetChunks().GetMaxY(); ++cy)
        if (map.GetChunk({cx, cy, cz})) top = cy;
    return top;
}

}  // namespace

TEST_F(DigBuildKeep, AChunkDugOutBlockByBlockIsStillEmptyAfterARestart) {
    // The layer above the water with the fewest blocks that still has some.
    Map& map = game.map();
    Vector3i chosen{0, -1, 0};
    int fewest = 1 << 30;
    for (int cy = 4; cy <= TopLayer(map, 0, 0); ++cy) {
        int count = 0;
        for (int i = 0; i < 4096; ++i) count += !map.GetChunk({0, cy, 0})->GetBlockAt(static_cast<std::size_t>(i)).IsEmpty();
        if (count > 0 && count < fewest) {
            fewest = count;
            chosen = {0, cy, 0};
        }
    }
    ASSERT_GE(chosen.y, 4) << "no chunk above the water in column (0, 0)";
    const Vector3i origin = chosen * 16;
    auto emptyChunk = [&] {
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y)
                for (int z = 0; z < 16; ++z)
                    if (!map.GetBlock(origin + Vector3i(x, y, z)).IsEmpty()) return false;
        return true;
    };
    // Column by column from the top down, each block from just above it: the editor's operation
    // that the dig button uses.
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            for (int y = 15; y >= 0; --y) {
                const Vector3i cell = origin + Vector3i(x, y, z);
                if (map.GetBlock(cell).IsEmpty()) continue;
                ASSERT_FALSE(map.GetBlock(cell).IsFluid());
                game.LookDownFrom(Centre(cell) + Vector3(0.0f, 1.2f, 0.0f));
                ASSERT_TRUE(game.builder().RemoveBlock()) << cell;
            }
    ASSERT_TRUE(emptyChunk());
    game.Frames(2);
    ASSERT_TRUE(game.builder().Save_butt());

    ASSERT_TRUE(game.Restart());
    Map& again = game.map();
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 0; z < 16; ++z) ASSERT_TRUE(again.GetBlock(origin + Vector3i(x, y, z)).IsEmpty());
    const std::optional<MyBlocks> saved = game.SavedEdits(origin);
    ASSERT_TRUE(saved);
    EXPECT_EQ(static_cast<int>(saved->blocks.size()), fewest);
}

TEST_F(DigBuildKeep, ATowerIntoALayerTheTerrainNeverMakesStandsAfterARestart) {
    const int sky = (TopLayer(game.map(), ground.x >> 4, ground.z >> 4) + 1) * 16;   // first empty layer
    const Vector3i base = ground + Vector3i(0, 0, 2);
    Select("Stone");
    int height = 0;
    for (int y = base.y + 1; y <= sky + 3; ++y, ++height) {
        game.LookDownFrom(Centre({base.x, y, base.z}) + Vector3(0.0f, 1.6f, 0.0f));
        ASSERT_TRUE(game.builder().PlaceBlock()) << y;
    }
    ASSERT_EQ(game.NameAt({base.x, sky + 3, base.z}), "Stone");
    game.Frames(2);
    ASSERT_TRUE(game.builder().Save_butt());
    ASSERT_TRUE(game.store().HasKey(WorldSave::ChunkKey(base.x >> 4, sky >> 4, base.z >> 4)));

    ASSERT_TRUE(game.Restart());
    for (int y = base.y + 1; y <= sky + 3; ++y) EXPECT_EQ(game.NameAt({base.x, y, base.z}), "Stone") << y;
    ChunkRenderer* top = game.RendererOf({base.x, sky, base.z});
    ASSERT_TRUE(top && top->filter->mesh);   // the top of the tower is drawn
    EXPECT_GT(height, 3);
}

// A save while the world is still loading: the player hangs at the loading height, so its saved
// position stays as it was (a player saved in a cave does not come back on the surface), and the
// chunks whose saved edits have not been replayed yet keep their lists whole.
TEST_F(DigBuildKeep, ASaveWhileLoadingKeepsTheSavedPositionAndTheUnreplayedEdits) {
    const Vector3i cell = ground + Vector3i(0, 0, 2);
    game.Aim(TopFace(cell));
    Click(0);
    game.StandAt(Centre(ground) + Vector3(0.0f, -3.0f, 0.0f));   // down in the ground, as in a cave
    const Vector3 cave = game.player().transform().Position();
    ASSERT_TRUE(game.builder().Save_butt());
    const std::string pp = game.store().GetString("PP");
    const std::string edits = engine::ToJson(*game.SavedEdits(cell));

    game.Start();
    game.generator().loadingShare = 0;   // a step a frame: the loading is still under way
    game.Frames(5);
    ASSERT_FALSE(SceneState::current.load_end);
    EXPECT_TRUE(game.builder().Save_butt());
    EXPECT_EQ(game.store().GetString("PP"), pp);
    EXPECT_EQ(engine::ToJson(*game.SavedEdits(cell)), edits);
    ASSERT_TRUE(game.Load(0));
    EXPECT_EQ(game.player().transform().Position(), cave);
    game.Frames(5);
    EXPECT_TRUE(game.map().GetBlock(cell).IsEmpty());
}

TEST_F(DigBuildKeep, ThePickerOpensWithEFreesThePointerAndItsClicksSelectWithoutEditing) {
    const Vector3i cell = ground + Vector3i(0, 0, 2);
    game.Aim(TopFace(cell));
    game.input.TapKey(game.frame, engine::Key::E);
    game.Frames(2);
    ASSERT_TRUE(game.picker().show);
    EXPECT_TRUE(engine::Input::cursorVisible);
    EXPECT_FALSE(engine::Input::cursorLocked);

    // The third tile of the first row, clicked (a tap on a touch screen arrives the same way).
    const engine::Vector2 tile = InventoryGUI::TileCentre(2);
    game.input.MovePointer(game.frame, {tile.x, 720.0f - tile.y})
        .PressMouseButton(game.frame, 0)
        .ReleaseMouseButton(game.frame + 1, 0);
    game.Frames(4);
    EXPECT_EQ(game.builder().GetSelectedBlock(), game.map().GetBlockSet()->GetBlock(2));
    EXPECT_FALSE(engine::Input::cursorLocked);   // the click chose; it took no pointer
    EXPECT_FALSE(game.map().GetBlock(cell).IsEmpty());
    game.input.TapMouseButton(game.frame, 1);
    game.Frames(1);
    EXPECT_TRUE(game.map().GetBlock(cell + Vector3i(0, 1, 0)).IsEmpty());

    game.input.TapKey(game.frame, engine::Key::E);
    game.Frames(2);
    EXPECT_FALSE(game.picker().show);
    EXPECT_TRUE(engine::Input::cursorLocked);
    Click(1);
    EXPECT_EQ(game.map().GetBlock(cell + Vector3i(0, 1, 0)).GetBlock(), game.map().GetBlockSet()->GetBlock(2));
}

// A column being built writes a ring of one cell into its neighbours; where a neighbour is built
// already that ring is left alone, or a hole dug at the neighbour's border would fill again.
TEST_F(DigBuildKeep, AHoleAtAColumnsCornerStaysWhenTheColumnsAroundItAreBuiltNowAndAfterARestart) {
    for (int i = 0; i < 2000 && (game.generator().NearestMissingColumn() || game.generator().building); ++i)
        game.Frames(1);
    // A column at the edge of the built land, east: (cx, cz) is built, (cx + 1, cz) and
    // (cx + 1, cz + 1) are not; the hole is at its corner toward them, on land.
    ColumnMap& columns = game.generator().columnMap;
    int cx = 0, cz = 0, top = 0;
    auto edgeOnLand = [&] {
        for (cz = -4; cz <= 4; ++cz)
            for (cx = 0; cx < 20; ++cx) {
                if (!columns.IsBuilt(cx, cz) || columns.IsBuilt(cx + 1, cz) || columns.IsBuilt(cx + 1, cz + 1)) continue;
                top = game.map().GetMaxY(cx * 16 + 15, cz * 16 + 15);
                if (top > TerrainGenerator::WATER_LEVEL &&
                    game.map().GetBlock(cx * 16 + 15, top, cz * 16 + 15).IsSolid())
                    return true;
            }
        return false;
    };
    ASSERT_TRUE(edgeOnLand());
    const int x = cx * 16 + 15, z = cz * 16 + 15;
    const Vector3i hole{x, top, z};
    game.LookDownFrom(Centre(hole) + Vector3(0.0f, 1.2f, 0.0f));
    ASSERT_TRUE(game.builder().RemoveBlock());
    game.Frames(2);

    auto walkTo = [&](int cx, int cz, std::initializer_list<std::pair<int, int>> built) {
        game.StandAt({cx * 16 + 8.0f, 120.0f, cz * 16 + 8.0f});
        for (int i = 0; i < 600; ++i) {
            game.player().transform().SetPosition({cx * 16 + 8.0f, 120.0f, cz * 16 + 8.0f});
            game.Frames(1);
            bool all = !game.generator().building;
            for (auto [bx, bz] : built) all = all && game.generator().columnMap.IsBuilt(bx, bz);
            if (all) return;
        }
        FAIL() << "the columns around (" << cx << ", " << cz << ") were not built";
    };
    walkTo(cx, cz, {{cx + 1, cz}, {cx + 1, cz + 1}});
    EXPECT_TRUE(game.map().GetBlock(hole).IsEmpty());
    walkTo(cx + 1, cz, {{cx + 2, cz + 1}});
    EXPECT_TRUE(game.map().GetBlock(hole).IsEmpty());
    ASSERT_TRUE(game.builder().Save_butt());

    // Saved at column (cx + 1, cz): the loading builds the columns around it and replays the
    // hole; (cx, cz + 1) comes after.
    game.Start();
    game.generator().playShare = 0;   // a step a frame, so the order shows
    ASSERT_TRUE(game.Load(0));
    ASSERT_FALSE(game.generator().columnMap.IsBuilt(cx, cz + 1));
    game.Frames(20);
    EXPECT_TRUE(game.map().GetBlock(hole).IsEmpty());
    walkTo(cx, cz, {{cx, cz + 1}});
    EXPECT_TRUE(game.map().GetBlock(hole).IsEmpty());
}

// On a touch screen a tap is the pointer of the on-screen controls: it digs nothing; the Dig and
// Place buttons work the outlined block instead.
TEST_F(DigBuildKeep, ATapDigsNothingWhileTheDigAndPlaceButtonsDo) {
    const Vector3i floor = ground + Vector3i(0, 0, 2);
    const Vector3i above = floor + Vector3i(0, 1, 0);
    game.Aim(TopFace(floor));
    engine::InputFeed::SetPointerIsTouch(true);
    Click(0);
    EXPECT_FALSE(game.map().GetBlock(floor).IsEmpty());
    engine::SceneObject* place = game.scene().Find("Place");
    engine::SceneObject* dig = game.scene().Find("Dig");
    ASSERT_TRUE(place && dig);
    Select("Stone");
    place->Get<engine::Button>()->Click();
    game.Frames(1);
    EXPECT_EQ(game.NameAt(above), "Stone");
    game.Aim(Centre(above));
    game.Frames(1);
    dig->Get<engine::Button>()->Click();
    game.Frames(1);
    EXPECT_TRUE(game.map().GetBlock(above).IsEmpty());
    engine::InputFeed::SetPointerIsTouch(false);
}
