// Columns far behind the player give back their meshes, blocks and light and are built again from
// the seeds when the player comes back: nothing the player dug or built there is lost or doubled,
// neither on the return nor after a save and a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "EditingGame.h"
#include "creatures/AnimalAI.h"
#include "creatures/SpawnController.h"

namespace {

using Cells = std::map<std::tuple<int, int, int>, std::string>;

class FarColumns : public ::testing::Test {
protected:
    void SetUp() override {
        game.store().SetInt("PlayerFar", 20);   // the narrowest land: the quickest walk
        game.Start();
        ASSERT_TRUE(game.Load());
        BuildAround();
    }
    void BuildAround() {
        for (int i = 0; i < 5000 && (game.generator().NearestMissingColumn() || game.generator().building); ++i)
            game.Frames(1);
    }
    // The player carried a column at a time to x, the land built around it at every stop.
    void GoTo(int x) {
        const int from = static_cast<int>(game.player().transform().Position().x);
        for (int at = from; at != x;) {
            at = x > at ? std::min(x, at + 16) : std::max(x, at - 16);
            game.player().transform().SetPosition({static_cast<float>(at), 120.0f, 8.0f});
            BuildAround();
        }
        game.Frames(20);   // the replays of the columns just built
    }
    Cells Around(const std::vector<Vector3i>& edited) {
        Cells cells;
        for (Vector3i e : edited)
            for (int x = e.x - 2; x <= e.x + 2; ++x)
                for (int y = e.y - 2; y <= e.y + 2; ++y)
                    for (int z = e.z - 2; z <= e.z + 2; ++z) cells[{x, y, z}] = game.NameAt({x, y, z});
        return cells;
    }

    EditingGame game{1};
};

}  // namespace

TEST_F(FarColumns, EditsSurviveTheirColumnGoingAwayAndComingBackAndARestart) {
    // Two removals and a placement on the ground near the origin, one of them at a column border.
    std::vector<Vector3i> edited;
    for (auto [x, z, place] : {std::tuple{3, 4, false}, {15, 9, false}, {-6, 2, true}}) {
        const int top = game.map().GetMaxY(x, z);
        game.LookDownFrom({static_cast<float>(x), top + 1.2f, static_cast<float>(z)});
        if (place) {
            game.builder().SetSelectedBlock(game.Type("Stone"));
            ASSERT_TRUE(game.builder().PlaceBlock());
            edited.push_back({x, top + 1, z});
        } else {
            ASSERT_TRUE(game.builder().RemoveBlock());
            edited.push_back({x, top, z});
        }
        game.Frames(2);
    }
    const Cells before = Around(edited);
    ASSERT_TRUE(game.map().GetBlock(edited[0]).IsEmpty());
    ASSERT_EQ(game.NameAt(edited[2]), "Stone");

    GoTo(1000);
    // Gone from memory, edits and all kept aside.
    EXPECT_EQ(game.map().GetChunk(Chunk::ToChunkPosition(edited[0])), nullptr);
    EXPECT_FALSE(game.generator().columnMap.IsBuilt(0, 0));
    EXPECT_GE(game.map().KeptEditsCount(), 2u);

    GoTo(0);
    EXPECT_EQ(Around(edited), before);
    ChunkRenderer* renderer = game.RendererOf(edited[0]);
    ASSERT_TRUE(renderer && renderer->blocks);
    const auto sameChunk = std::count_if(edited.begin(), edited.end(), [&](Vector3i cell) {
        return Chunk::ToChunkPosition(cell) == Chunk::ToChunkPosition(edited[0]);
    });
    EXPECT_EQ(renderer->blocks->size(), static_cast<std::size_t>(sameChunk));   // one record each, not doubled

    // Away again, then saved while the edited columns are given back: the kept edits are saved.
    GoTo(1000);
    ASSERT_TRUE(game.builder().Save_butt());
    for (Vector3i cell : edited) EXPECT_TRUE(game.SavedEdits(cell)) << cell;
    game.store().SetString("PP", "{\"player_pos\":{\"x\":0.0,\"y\":120.0,\"z\":8.0}}");
    ASSERT_TRUE(game.Restart());
    BuildAround();
    game.Frames(20);
    EXPECT_EQ(Around(edited), before);
}

TEST_F(FarColumns, CreaturesAndPacksOnAColumnGivenBackLeaveAsADespawnWould) {
    engine::Scene& scene = game.scene();
    SpawnController& spawner = *scene.Find(ModelsScene::kSpawner)->Get<SpawnController>();
    ASSERT_FALSE(scene.FindAll<AnimalAI>().empty());
    ASSERT_FALSE(scene.FindAllTagged("BallsPack").empty());
    const std::size_t species = spawner.quibbet_in_world.size() + spawner.quibbet_may_to_spawn.size();
    const std::size_t creaturesBefore = scene.FindAll<AnimalAI>().size();
    const std::size_t packsBefore = scene.FindAllTagged("BallsPack").size();

    GoTo(1000);
    game.Frames(2);   // what left is removed at the end of its frame
    auto onBuiltLand = [&](const engine::SceneObject& object) {
        const engine::Vector3 at = object.transform().Position();
        return game.generator().columnMap.IsBuilt(static_cast<int>(std::lround(at.x)) >> 4,
                                                   static_cast<int>(std::lround(at.z)) >> 4);
    };
    for (AnimalAI* creature : scene.FindAll<AnimalAI>()) EXPECT_TRUE(onBuiltLand(creature->object()));
    for (engine::SceneObject* pack : scene.FindAllTagged("BallsPack")) EXPECT_TRUE(onBuiltLand(*pack));
    EXPECT_LT(scene.FindAll<AnimalAI>().size(), creaturesBefore);   // those of the start went
    EXPECT_LT(scene.FindAllTagged("BallsPack").size(), packsBefore);
    // The species of those that left may come again; none is lost or counted twice.
    EXPECT_EQ(spawner.quibbet_in_world.size(), scene.FindAll<AnimalAI>().size());
    EXPECT_EQ(spawner.quibbet_in_world.size() + spawner.quibbet_may_to_spawn.size(), species);
}
