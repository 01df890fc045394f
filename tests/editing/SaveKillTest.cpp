// A world save is one transaction: a game killed at any instant while it saves leaves the store
// holding the previous save or the new one, whole, never a mix. 24 kills here; the long mode
// (BLOCKWORLD_SAVE_KILLS=300 ctest -R SaveKill) kills 300 times.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>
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
constexpr int kRoundsInCi = 24;
// BLOCKWORLD_SAVE_KILLS=300 runs the long mode: as many rounds, each with one kill.
int Rounds() {
    const char* asked = std::getenv("BLOCKWORLD_SAVE_KILLS");
    const int rounds = asked ? std::atoi(asked) : 0;
    return rounds > 0 ? rounds : kRoundsInCi;
}

// What the child says about each save, on a pipe: it begins (before the first write) or it has
// landed (after the commit). One small write each, never split.
struct Report {
    char kind;   // 'b' begun, 'f' finished
    int generation;
};

void Tell(int pipe, char kind, int generation) {
    const Report report{kind, generation};
    if (write(pipe, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(4);
}

// The child: a world of many edited chunks, saved again and again as the game's autosave does
// (the world and the creatures in it in one transaction), each save one edit longer per chunk, with
// the player one block further along x and the creature count one higher. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reports) {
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
    for (int generation = 1;; ++generation) {
        for (int i = 0; i < kChunks; ++i)
            world.map->GetChunk({i % 12, 1, i / 12})->GetEdits().List().push_back({"Dirt", {0, 0, 0}, false, 2});
        world.player->transform().SetPosition({static_cast<float>(generation), 60.0f, 0.0f});
        Tell(reports, 'b', generation);
        const bool saved = WorldSave::SaveWorld([&] {
            world.builder->Save_butt();
            engine::Prefs::Current().SetInt("CountInWorld", generation);
        });
        if (!saved) _exit(3);
        Tell(reports, 'f', generation);
    }
}

class Child {
public:
    explicit Child(const std::filesystem::path& file) {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(ends[0]);
            SaveForever(file, ends[1]);
        }
        close(ends[1]);
        reports = ends[0];
    }
    ~Child() {
        if (reports >= 0) close(reports);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid > 0 && reports >= 0; }
    // The next report, waiting for it; nothing when the child is gone.
    std::optional<Report> Next() {
        Report report{};
        std::size_t got = 0;
        while (got < sizeof report) {
            const ssize_t n = read(reports, reinterpret_cast<char*>(&report) + got, sizeof report - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            got += static_cast<std::size_t>(n);
        }
        last = report;
        return report;
    }
    // Waits for the report, reading all before it.
    bool WaitFor(char kind, int generation) {
        while (auto report = Next())
            if (report->kind == kind && report->generation == generation) return true;
        return false;
    }
    // Kills it and reads what it said before it died: `last` is then where the kill landed.
    int Kill() {
        kill(pid, SIGKILL);
        while (Next()) {}
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    pid_t pid = -1;
    int reports = -1;
    Report last{'f', 0};
};

using Clock = std::chrono::steady_clock;

// Where in a save a round's kill is aimed, from the measured length of a save.
enum class Aim { DuringTheWrite, DuringTheCommit, BetweenSaves };

}  // namespace

// The kill points are drawn from how long a save takes on this machine, measured in each round,
// and the assertions are on what the child said before it died: nothing depends on the speed.
TEST(SaveKill, AKillAtAnyInstantOfASaveLeavesThePreviousSaveOrTheNewOneWhole) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    std::mt19937 random(77);
    const int rounds = Rounds();
    int kills = 0, insideASave = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child child(file);
        ASSERT_TRUE(child.Started());
        // The first save makes every key; the second is one like all later ones: its length is the
        // measure.
        ASSERT_TRUE(child.WaitFor('b', 2)) << "the child never began its second save";
        const Clock::time_point began = Clock::now();
        ASSERT_TRUE(child.WaitFor('f', 2));
        const auto length = Clock::now() - began;
        const Aim aim = static_cast<Aim>(round % 3);
        std::uniform_real_distribution<double> share(aim == Aim::DuringTheCommit ? 0.75 : 0.0,
                                                     aim == Aim::DuringTheCommit ? 1.0 : 0.75);
        if (aim == Aim::BetweenSaves) {
            ASSERT_TRUE(child.WaitFor('f', 3));
        } else {
            ASSERT_TRUE(child.WaitFor('b', 3));
            std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(length * share(random)));
        }
        const int status = child.Kill();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        ++kills;
        const bool inside = child.last.kind == 'b';
        insideASave += inside;
        // The save that had landed last, and the one under way when the kill came (if any).
        const int landed = inside ? child.last.generation - 1 : child.last.generation;

        auto store = engine::Prefs::OpenFile(file);
        ASSERT_FALSE(store->InMemory());
        const std::optional<PosPlayer> pp = engine::FromJson<PosPlayer>(store->GetString("PP"));
        ASSERT_TRUE(pp);
        const int generation = static_cast<int>(pp->player_pos.x);
        if (inside) EXPECT_TRUE(generation == landed || generation == landed + 1) << generation << " after " << landed;
        else EXPECT_EQ(generation, landed);
        EXPECT_EQ(store->GetInt("CountInWorld"), generation);   // the same save, whole
        ASSERT_EQ(store->KeysWithPrefix("(").size(), static_cast<std::size_t>(kChunks));
        for (int i = 0; i < kChunks; ++i) {
            const std::string key = WorldSave::ChunkKey(i % 12, 1, i / 12);
            const std::optional<MyBlocks> list = engine::FromJson<MyBlocks>(store->GetString(key));
            ASSERT_TRUE(list) << key;
            ASSERT_EQ(static_cast<int>(list->blocks.size()), kBaseRecords + generation) << key;
        }
        store.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    }
    RecordProperty("kills", kills);
    RecordProperty("insideASave", insideASave);
    EXPECT_EQ(kills, rounds);
    EXPECT_GE(insideASave * 3, kills) << insideASave << " of " << kills << " kills landed inside a save";
}
