// A world save is one transaction: a game killed at any instant while it saves leaves the store
// holding the previous save or the new one, whole, never a mix.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "EditorWorld.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/TempFolder.h"
#include "state/WorldSave.h"

namespace {

constexpr int kChunks = 120;
constexpr int kBaseRecords = 25;

// The child: a world of many edited chunks, saved again and again, each save one edit longer per
// chunk and with the player one block further along x. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int readyPipe) {
    EditorWorld world;
    engine::Prefs::SetCurrent(engine::Prefs::OpenFile(file));   // in place of the world's in-memory store
    world.Build();
    SceneState::current.load_blocks = true;
    for (int i = 0; i < kChunks; ++i) {
        const Vector3i chunkPos{i % 12, 1, i / 12};
        Chunk* chunk = world.map->GetChunkInstance(chunkPos);
        chunk->GetEdits().loaded = true;   // as after its replay
        world.map->SetDirty(chunkPos);     // a renderer, subscribed to the save-all
        for (int r = 0; r < kBaseRecords; ++r) chunk->GetEdits().List().push_back({"Stone", engine::Vector3(chunkPos * 16), true, 1});
    }
    bool told = false;
    for (int generation = 1;; ++generation) {
        for (int i = 0; i < kChunks; ++i)
            world.map->GetChunk({i % 12, 1, i / 12})->GetEdits().List().push_back({"Dirt", {0, 0, 0}, false, 2});
        world.player->transform().SetPosition({static_cast<float>(generation), 60.0f, 0.0f});
        if (!world.builder->Save_butt()) _exit(3);
        if (!std::exchange(told, true)) {
            const char ready = 1;
            if (write(readyPipe, &ready, 1) != 1) _exit(4);
        }
    }
}

}  // namespace

TEST(SaveKill, AKillAtAnyInstantOfASaveLeavesThePreviousSaveOrTheNewOneWhole) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    std::mt19937 random(77);
    int kills = 0, generationsSeen = 0;
    for (int round = 0; round < 24; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SaveForever(file, ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child never finished its first save";
        close(ready[0]);
        usleep(static_cast<useconds_t>(random() % 40000));   // somewhere in a later save
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        ++kills;

        auto store = engine::Prefs::OpenFile(file);
        ASSERT_FALSE(store->InMemory());
        const std::optional<PosPlayer> pp = engine::FromJson<PosPlayer>(store->GetString("PP"));
        ASSERT_TRUE(pp);
        const int generation = static_cast<int>(pp->player_pos.x);
        ASSERT_GE(generation, 1);
        generationsSeen = std::max(generationsSeen, generation);
        ASSERT_EQ(store->KeysWithPrefix("(").size(), static_cast<std::size_t>(kChunks));
        for (int i = 0; i < kChunks; ++i) {
            const std::string key = WorldSave::ChunkKey(i % 12, 1, i / 12);
            const std::optional<MyBlocks> list = engine::FromJson<MyBlocks>(store->GetString(key));
            ASSERT_TRUE(list) << key;
            ASSERT_EQ(static_cast<int>(list->blocks.size()), kBaseRecords + generation) << key << " in round " << round;
        }
    }
    EXPECT_EQ(kills, 24);
    EXPECT_GT(generationsSeen, 1);   // the kills did land in later saves
}
