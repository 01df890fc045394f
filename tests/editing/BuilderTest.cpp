// The block editor on a small hand-built map: which cell a press edits, what each edit records,
// what it refuses, and how the world is saved, left and started anew.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "EditorWorld.h"
#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "state/WorldSave.h"

using engine::Input;
using engine::Vector3;

TEST(BuilderDirections, AFaceTurnsTowardTheLargerHorizontalPartAndZWinsATie) {
    struct Case { Vector3 dir; BlockDirection facing; };
    // Only x and z are compared, by size: (1, 0, 0.5) has the larger x and gives X_PLUS, while (1,
    // 0, 1) is a tie and goes to z. Straight down is a tie too, at 0 and 0, and a z of 0 counts as
    // plus.
    for (auto [dir, facing] : {Case{{0, 0, 1}, BlockDirection::Z_PLUS}, Case{{0, 0, -1}, BlockDirection::Z_MINUS},
                               Case{{1, 0, 0.5f}, BlockDirection::X_PLUS}, Case{{-1, 0, 0.5f}, BlockDirection::X_MINUS},
                               Case{{1, 0, 1}, BlockDirection::Z_PLUS}, Case{{-1, 0, -1}, BlockDirection::Z_MINUS},
                               Case{{0, -1, 0}, BlockDirection::Z_PLUS}}) {
        SCOPED_TRACE(testing::Message() << dir.x << " " << dir.z);
        EXPECT_EQ(Builder::GetDirection(dir), facing);
    }
    // The player facing +z places blocks facing it.
    EXPECT_EQ(Builder::GetDirection(-Vector3(0, 0, 1)), BlockDirection::Z_MINUS);
}

TEST(BuilderDirections, CodesAreOneTwoMinusOneMinusTwoAndAnythingElseReadsAsZPlus) {
    struct Case { BlockDirection facing; int code; };
    for (auto [facing, code] : {Case{BlockDirection::Z_PLUS, 1}, Case{BlockDirection::X_PLUS, 2},
                                Case{BlockDirection::Z_MINUS, -1}, Case{BlockDirection::X_MINUS, -2}}) {
        // Both ways are checked because these codes are written into saved edits: a changed number
        // would turn the blocks of existing worlds.
        EXPECT_EQ(Builder::DirectionSerialize(facing), code);
        EXPECT_EQ(Builder::DirectionDEserialize(code), facing);
    }
    // A value outside the four directions is written as -10, which is among the codes read back
    // below as Z_PLUS, so it still comes back as a usable direction.
    EXPECT_EQ(Builder::DirectionSerialize(static_cast<BlockDirection>(7)), -10);
    for (int code : {0, 3, -3, -10, 1000}) EXPECT_EQ(Builder::DirectionDEserialize(code), BlockDirection::Z_PLUS);
}

namespace {

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build();
        // Process-wide state, so it is set before each test whatever the one before left behind.
        Input::cursorLocked = true;   // the window holds the pointer, as in play
    }
    EditorWorld world;
};

}  // namespace

TEST_F(BuilderTest, ARemovalIsRecordedInTheChunkTheCellFallsInNegativeCellsIncluded) {
    // Chunks are 16 cells wide and the division rounds down: x = -1 falls in chunk -1 and z = -17
    // in chunk -2. Rounding toward zero would give 0 and -1 and file the edit under the wrong
    // chunk.
    world.Set({-1, 5, -17}, "Stone");
    world.LookFrom({-1.0f, 7.0f, -17.0f});
    ASSERT_TRUE(world.builder->RemoveBlock());
    EXPECT_TRUE(world.map->GetBlock({-1, 5, -17}).IsEmpty());
    // A removal keeps the name of the block taken away, and its set_destroy is false; a placement
    // records true.
    const std::vector<BlocksInfo> expected = {{"Stone", {-1, 5, -17}, false, -1}};
    EXPECT_EQ(world.EditsOf({-1, 0, -2}), expected);
    // The renderer reaches the edits through a pointer of its own, so it has to see the same
    // records as the chunk.
    auto* renderer = static_cast<ChunkRenderer*>(world.map->GetChunk({-1, 0, -2})->GetChunkRenderer());
    ASSERT_TRUE(renderer && renderer->blocks);
    EXPECT_EQ(*renderer->blocks, expected);
}

TEST_F(BuilderTest, APlacementGoesInFrontOfTheHitFaceFacingThePlayer) {
    world.Set({0, 5, 3}, "Stone");
    // A placed block faces back at the player: looking along +x gives X_MINUS, which is recorded
    // below as -2.
    world.player->transform().SetRotation(engine::Maths::Euler(0.0f, 90.0f, 0.0f));   // facing +x
    world.builder->SetSelectedBlock(world.Type("Dirt"));
    // The view from above meets the top face of the stone at y = 5, so the new block belongs in
    // the cell at y = 6.
    world.LookFrom({0.0f, 8.0f, 3.0f});
    ASSERT_TRUE(world.builder->PlaceBlock());
    const BlockData placed = world.map->GetBlock({0, 6, 3});
    EXPECT_EQ(world.NameAt({0, 6, 3}), "Dirt");
    EXPECT_EQ(placed.GetDirection(), BlockDirection::X_MINUS);
    const std::vector<BlocksInfo> expected = {{"Dirt", {0, 6, 3}, true, -2}};
    EXPECT_EQ(world.EditsOf({0, 0, 0}), expected);
}

TEST_F(BuilderTest, RefusedEditsChangeNothingAndRecordNothing) {
    struct Case {
        const char* name;
        Vector3i block;
        Vector3 eye;
        bool place;
        const char* selected;
        bool touchesPlayer;
    };
    // Each case has one reason to be refused. In the first two the eye is 11 cells above the
    // stone's centre. In the last the view runs along -x onto the stone's +x face, so the new
    // block would go to x = 30001.
    for (const Case& c : {Case{"nothing within reach", {0, 5, 0}, {0, 16, 0}, false, nullptr, false},
                          Case{"nothing within reach to build on", {0, 5, 0}, {0, 16, 0}, true, "Dirt", false},
                          Case{"no block chosen", {0, 5, 0}, {0, 7, 0}, true, nullptr, false},
                          Case{"where the player's body is", {0, 5, 0}, {0, 7, 0}, true, "Dirt", true},
                          Case{"the bottom layer", {4, 0, 4}, {4, 2, 4}, false, nullptr, false},
                          Case{"beyond the world's border", {30000, 5, 0}, {30001.2f, 5, 0}, true, "Dirt", false}}) {
        SCOPED_TRACE(c.name);
        // A world for each case, so that no block or edit of an earlier case can reach the counts
        // below.
        EditorWorld fresh;
        fresh.Build();
        fresh.Set(c.block, "Stone");
        fresh.builder->SetSelectedBlock(c.selected ? fresh.Type(c.selected) : nullptr);
        // Takes the place of the real body check and answers yes in one case only, so the other
        // placements are refused for their own reasons.
        fresh.builder->characterCollider = [&](Vector3) { return c.touchesPlayer; };
        const Vector3 target(c.block);
        fresh.LookFrom(c.eye, glm::normalize(target - c.eye));
        EXPECT_FALSE(c.place ? fresh.builder->PlaceBlock() : fresh.builder->RemoveBlock());
        EXPECT_EQ(fresh.NameAt(c.block), "Stone");
        // Counts the filled cells in the 5 x 5 x 5 box around the stone. Exactly one means that
        // the stone is still there and that no block was put down beside it, on whichever side.
        int blocks = 0;
        for (int x = -2; x <= 2; ++x)
            for (int y = -2; y <= 2; ++y)
                for (int z = -2; z <= 2; ++z) blocks += !fresh.map->GetBlock(c.block + Vector3i(x, y, z)).IsEmpty();
        EXPECT_EQ(blocks, 1);
        EXPECT_TRUE(fresh.EditsOf(Chunk::ToChunkPosition(c.block)).empty());
    }
}

TEST_F(BuilderTest, BothButtonsInOneFrameRemoveFirstThenPlace) {
    world.Set({0, 5, 0}, "Stone");
    world.Set({0, 4, 0}, "Stone");
    world.builder->SetSelectedBlock(world.Type("Dirt"));
    // The order decides the result. Removing first opens the cell at y = 5, and the view then goes
    // on to the stone at y = 4 and places on top of it. Placing first would put the dirt at y = 6
    // and then remove it again, leaving stone at y = 5.
    world.LookFrom({0.0f, 7.0f, 0.0f});
    world.input.TapMouseButton(0, 0).TapMouseButton(0, 1);
    world.Frames(1);
    EXPECT_EQ(world.NameAt({0, 5, 0}), "Dirt");   // placed on the stone below, in the hole just made
    EXPECT_EQ(world.EditsOf({0, 0, 0}).size(), 2u);
    // The first record is the removal, so the list keeps the order in which the edits were made.
    EXPECT_FALSE(world.EditsOf({0, 0, 0})[0].set_destroy);
}

TEST(BuilderOutline, StandsOnTheTargetedCellAndIsOffWhenNothingIsInReach) {
    EditorWorld world;
    // Put together by hand instead of with EditorWorld::Build, so that cursorTemplate is set while
    // the scene is still being built; the outline is expected to exist as soon as that ends,
    // before any frame has run.
    world.scene().Build([&](engine::Scene& s) {
        world.world = &s.CreateObject("World");
        world.map = &world.world->Add<Map>(&world.blocks.blockSet);
        world.player = &s.CreateObject("Player");
        world.builder = &world.player->Add<Builder>();
        world.builder->cursorTemplate = [](engine::Scene& scene) -> engine::SceneObject& {
            return scene.CreateObject("Outline");
        };
        // The eye is a child of the player and carries the camera, so it moves and turns with the
        // body.
        world.eye = &s.CreateObject("Eye", &world.player->transform());
        world.eye->Add<engine::Camera>();
    });
    ASSERT_TRUE(world.builder->cursor);
    EXPECT_EQ(world.builder->cursor->name, "Outline");
    world.Set({-3, 5, 2}, "Stone");
    world.LookFrom({-3.0f, 9.0f, 2.0f});
    world.Frames(1);
    EXPECT_TRUE(world.builder->cursor->IsOnSelf());
    EXPECT_EQ(world.builder->cursor->transform().Position(), Vector3(-3, 5, 2));
    // Looking straight up, away from the stone, leaves no target. The outline is switched off but
    // not destroyed, so the pointer to it stays usable.
    world.LookFrom({-3.0f, 9.0f, 2.0f}, {0, 1, 0});
    world.Frames(1);
    EXPECT_FALSE(world.builder->cursor->IsOnSelf());
}

TEST_F(BuilderTest, APressWhileThePointerIsFreeOrThePickerIsOpenOrTheGameIsPausedEditsNothing) {
    world.Set({0, 5, 0}, "Stone");
    world.LookFrom({0.0f, 7.0f, 0.0f});
    struct Case { const char* name; bool locked; bool picking; float timeScale; };
    // Each case breaks one of the three conditions and leaves the other two as they are in play,
    // so each condition must be enough by itself to stop the edit.
    for (auto [name, locked, picking, timeScale] : {Case{"the capturing click", false, false, 1.0f},
                                                    Case{"the picker open", true, true, 1.0f},
                                                    Case{"paused", true, false, 0.0f}}) {
        SCOPED_TRACE(name);
        Input::cursorLocked = locked;
        world.builder->picking = picking;
        engine::Time::timeScale = timeScale;
        // Tied to the current frame number, which moves on with every case; a fixed number would
        // fall in a frame already past.
        world.input.TapMouseButton(world.frame, 0);
        world.Frames(1);
        EXPECT_EQ(world.NameAt({0, 5, 0}), "Stone");
    }
    // The same press with all three conditions restored does remove the stone, which shows that it
    // was within reach all along. The lock and the time scale are shared by the whole process, so
    // they must be put back for later tests anyway.
    Input::cursorLocked = true;
    world.builder->picking = false;
    engine::Time::timeScale = 1.0f;
    world.input.TapMouseButton(world.frame, 0);
    world.Frames(1);
    EXPECT_TRUE(world.map->GetBlock({0, 5, 0}).IsEmpty());
}

namespace {

// Records what the store holds when the save-all broadcast reaches it.
struct SaveWitness : engine::Component {
    // positionBefore starts as true, so the test's check for false can pass only if the broadcast
    // arrived and found no position stored.
    bool heard = false, treesBefore = false, positionBefore = true;
    void Listen() {
        SceneState::current.save_all_blocks.Add(*this, [this] {
            heard = true;
            treesBefore = engine::Prefs::Current().HasKey("Trees");
            positionBefore = engine::Prefs::Current().HasKey("PP");
        });
    }
};

}  // namespace

TEST_F(BuilderTest, ASaveWritesTheTreesThenEveryChunkThenThePlayerPosition) {
    SceneState::current.load_blocks = true;   // loading has ended
    // These fractions are exact in binary, so the saved text can be compared character by
    // character.
    world.player->transform().SetPosition({4.5f, 61.0f, -2.25f});
    engine::SceneObject& gen = world.scene().CreateObject("Generator");
    world.builder->world_gen = &gen;   // no world builder on it: the trees are not the editor's
    SaveWitness& witness = world.player->Add<SaveWitness>();
    witness.Listen();
    world.Set({0, 5, 0}, "Stone");
    world.LookFrom({0.0f, 7.0f, 0.0f});
    world.builder->RemoveBlock();
    EXPECT_TRUE(world.builder->Save_butt());
    EXPECT_FALSE(world.builder->lastSaveFailed);
    EXPECT_TRUE(witness.heard);
    // The position was not yet in the store when the broadcast went out, so it is written after
    // the listeners have been called.
    EXPECT_FALSE(witness.positionBefore);
    EXPECT_EQ(world.prefs->GetString("PP"), R"({"player_pos":{"x":4.5,"y":61.0,"z":-2.25}})");
    EXPECT_EQ(world.builder->json_string, world.prefs->GetString("PP"));
    // A chunk's edits are stored under its position in chunks, written as text, and not under the
    // position of a cell.
    EXPECT_EQ(world.prefs->GetString("(0 0 0)"),
              R"({"blocks":[{"name_block":"Stone","block_pos":{"x":0.0,"y":5.0,"z":0.0},"set_destroy":false,"direction":-1}]})");
}

// The store refuses part of the save (here it runs out of memory on a huge edit list): nothing of
// this save lands, the previous one stays, and the editor says the save failed.
TEST_F(BuilderTest, ASaveTheStoreRefusesIsReportedAndKeepsThePreviousSave) {
    SceneState::current.load_blocks = true;
    world.prefs->SetString("PP", "previous");
    Chunk* chunk = world.map->GetChunkInstance({0, 0, 0});
    // A reference to the chunk's own list: filling it here skips the builder, and shrinking it
    // further down changes what the next save writes.
    auto& list = chunk->GetEdits().List();
    // Each record takes roughly 110 characters as JSON, so the list comes to about 11 million, far
    // more than the million bytes of room left to SQLite below.
    for (int i = 0; i < 100000; ++i) list.push_back({"Stone with a long name", {1, 2, 3}, true, 1});
    world.map->SetDirty({0, 0, 0});   // a renderer that will save it
    engine::Debug::Capture log;
    testing::internal::CaptureStderr();
    // The call returns the limit that was in force before. It applies to every SQLite connection
    // in the process, so it is put back right after the save, before the store is read again.
    const sqlite3_int64 limit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1000000);
    const bool saved = world.builder->Save_butt();
    sqlite3_hard_heap_limit64(limit);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(world.builder->lastSaveFailed);
    EXPECT_FALSE(world.builder->lastSaveMessage.empty());
    EXPECT_TRUE(log.Contains("could not be saved"));
    // The save is all or nothing: neither the new position nor the chunk's edits may be found
    // after a failure, or the world would be a mix of two saves.
    EXPECT_EQ(world.prefs->GetString("PP"), "previous");
    EXPECT_FALSE(world.prefs->HasKey("(0 0 0)"));
    list.resize(1);
    // A failed save must leave the store usable, and the next one that succeeds clears the failure
    // flag.
    EXPECT_TRUE(world.builder->Save_butt());   // the next save lands
    EXPECT_FALSE(world.builder->lastSaveFailed);
}

TEST_F(BuilderTest, BackToTheMenuSavesTheCreaturesOnlyAndLoadsTheMenuOrTheGameUntilThereIsOne) {
    int zapis = 0;
    world.builder->zapis = [&] { ++zapis; };
    std::string built;
    // Only the game scene is registered at first, so leaving for the menu has to fall back on it.
    engine::SceneLoader::Register("models", [&](engine::Scene&) { built = "models"; });
    world.builder->menuSave();
    EXPECT_EQ(zapis, 1);
    EXPECT_FALSE(world.prefs->HasKey("PP"));
    // menuSave only asks for the scene; it is built here, when the pending load is carried out.
    engine::SceneLoader::LoadPendingScene();
    EXPECT_EQ(built, "models");
    engine::SceneLoader::Register("Menu", [&](engine::Scene&) { built = "Menu"; });
    // The builder belongs to a scene that has been left, so the second half starts from a new one.
    // The game scene is still registered, which shows that the menu is preferred when both exist.
    world.Build();
    world.builder->menuSave();
    engine::SceneLoader::LoadPendingScene();
    EXPECT_EQ(built, "Menu");
}

TEST_F(BuilderTest, ANewWorldDeletesEveryKeyAndLoadsTheGameAgain) {
    // Settings such as StartSize are wiped together with the player's position, the trees and the
    // chunks, so nothing that should outlive a world can be kept in this store.
    for (const char* key : {"PP", "Trees", "(0 3 -1)", "Quibbets", "StartSize", "Rate"}) world.prefs->SetString(key, "x");
    world.prefs->SetFloat("First", 0.5f);
    bool loaded = false;
    engine::SceneLoader::Register("models", [&](engine::Scene&) { loaded = true; });
    world.builder->New_World_button();
    EXPECT_TRUE(world.prefs->KeysWithPrefix("").empty());
    engine::SceneLoader::LoadPendingScene();
    EXPECT_TRUE(loaded);
}

// A place with nothing chosen is not silent: it says so and asks for the picker.
TEST_F(BuilderTest, PlacingWithNoBlockChosenSaysSoAndAsksForThePicker) {
    // The same stone and eye as in the placement test above, so the missing choice is the only
    // thing that can stop this one.
    world.Set({0, 5, 3}, "Stone");
    world.LookFrom({0.0f, 8.0f, 3.0f});
    std::vector<std::string> heard;
    SceneState::current.say = [&](const std::string& words) { heard.push_back(words); };
    int asked = 0;
    world.builder->chooseBlock = [&] { ++asked; };
    world.builder->SetSelectedBlock(nullptr);
    EXPECT_FALSE(world.builder->PlaceBlock());
    EXPECT_EQ(heard, std::vector<std::string>{Builder::kChooseFirst});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(world.map->GetBlock({0, 6, 3}).IsEmpty());
    // The callback holds a reference to a local list and is shared by the whole process; left in
    // place, it would write to a dead object in a later test.
    SceneState::current.say = nullptr;
}
