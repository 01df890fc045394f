#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/prefs/PrefsTestAccess.h"
#include "engine/prefs/TempFolder.h"
#include "state/SoundSettings.h"
#include "state/WorldSave.h"

namespace {

// The saved records of a world, the game's own types, against the exact text a saved world holds.
// A renamed or reordered member makes every saved world unreadable: this is where it shows.
template <class Record>
void ExpectSavedAs(const Record& record, const std::string& text) {
    // Both directions are compared, since a member missing from writer and reader alike would
    // survive a mere round trip unnoticed.
    EXPECT_EQ(engine::ToJson(record), text);
    EXPECT_EQ(engine::FromJson<Record>(text), record);
}

TEST(WorldSaveRecords, AreWrittenAndReadAsTheSavedTextExactly) {
    ExpectSavedAs(BlocksInfo{"Stone", {3.0f, 52.0f, -7.0f}, true, -2},
                  R"({"name_block":"Stone","block_pos":{"x":3.0,"y":52.0,"z":-7.0},"set_destroy":true,"direction":-2})");
    ExpectSavedAs(MyBlocks{{{"Stone", {3.0f, 52.0f, -7.0f}, true, -2}, {"Dirt", {-16.0f, 0.0f, 31.0f}, false, 1}}},
                  R"({"blocks":[)"
                  R"({"name_block":"Stone","block_pos":{"x":3.0,"y":52.0,"z":-7.0},"set_destroy":true,"direction":-2},)"
                  R"({"name_block":"Dirt","block_pos":{"x":-16.0,"y":0.0,"z":31.0},"set_destroy":false,"direction":1}]})");
    // An empty list is still written as a member with an empty array, not left out.
    ExpectSavedAs(MyBlocks{}, R"({"blocks":[]})");
    // Numbers are written in the short form of a float: -0.1f appears as -0.1, without the extra
    // digits it would show as a double, and whole values keep their .0.
    ExpectSavedAs(PosPlayer{{12.5f, 101.25f, -0.1f}}, R"({"player_pos":{"x":12.5,"y":101.25,"z":-0.1}})");
    ExpectSavedAs(ArrayTrees{{8.0f, 61.0f, 8.0f}, {0.0f, 0.0f}},
                  R"({"coord_tree":{"x":8.0,"y":61.0,"z":8.0},"cx_cz_pos":{"x":0.0,"y":0.0}})");
    ExpectSavedAs(ArrayNotTrees{{2.0f, -3.0f}}, R"({"cx_cz_not":{"x":2.0,"y":-3.0}})");
    ExpectSavedAs(MyTrees{{{{8.0f, 61.0f, 8.0f}, {0.0f, 0.0f}}, {{-8.0f, 57.0f, 24.0f}, {-1.0f, 1.0f}}},
                          {{{2.0f, -3.0f}}}},
                  R"({"trees":[{"coord_tree":{"x":8.0,"y":61.0,"z":8.0},"cx_cz_pos":{"x":0.0,"y":0.0}},)"
                  R"({"coord_tree":{"x":-8.0,"y":57.0,"z":24.0},"cx_cz_pos":{"x":-1.0,"y":1.0}}],)"
                  R"("not_trees":[{"cx_cz_not":{"x":2.0,"y":-3.0}}]})");
    ExpectSavedAs(MyTrees{}, R"({"trees":[],"not_trees":[]})");
}

TEST(WorldSaveKeys, ChunkKeysAreTheRenderersNames) {
    struct Case { int x, y, z; const char* key; };
    for (auto [x, y, z, key] : {Case{0, 3, -1, "(0 3 -1)"}, {-2, 0, 15, "(-2 0 15)"}, {-1875, 7, 1874, "(-1875 7 1874)"}})
        EXPECT_EQ(WorldSave::ChunkKey(x, y, z), key);
}

TEST(WorldSaveRecords, GoUnderTheirKeysAndComeBack) {
    engine::ScopedCurrentPrefs prefs;
    EXPECT_FALSE(WorldSave::LoadPlayerPosition());
    EXPECT_FALSE(WorldSave::LoadTrees());
    EXPECT_FALSE(WorldSave::LoadChunkEdits("(0 3 -1)"));
    EXPECT_EQ(WorldSave::SavePlayerPosition({1.5f, 60.0f, -2.0f}), R"({"player_pos":{"x":1.5,"y":60.0,"z":-2.0}})");
    EXPECT_EQ(prefs->GetString("PP"), R"({"player_pos":{"x":1.5,"y":60.0,"z":-2.0}})");
    EXPECT_EQ(WorldSave::LoadPlayerPosition(), (SavedPlace{{1.5f, 60.0f, -2.0f}, false}));
    const MyTrees trees{{{{8.0f, 61.0f, 8.0f}, {0.0f, 0.0f}}}, {}};
    WorldSave::SaveTrees(trees);
    EXPECT_EQ(WorldSave::LoadTrees(), trees);
    WorldSave::SaveChunkEdits("(0 3 -1)", {{"Dirt", {3.0f, 52.0f, -7.0f}, true, 1}});
    EXPECT_EQ(WorldSave::LoadChunkEdits("(0 3 -1)"), (MyBlocks{{{"Dirt", {3.0f, 52.0f, -7.0f}, true, 1}}}));
    prefs->SetInt("StartSize", 4);
    EXPECT_EQ(WorldSave::StartSize(), 4);
}

// Three kinds of bad text: JSON that breaks off, valid JSON of the wrong shape (an array where an
// object is expected), and no JSON at all. Each must read like a missing key instead of throwing
// or giving a half-filled record.
TEST(WorldSaveRecords, UnreadableTextReadsAsNothing) {
    engine::ScopedCurrentPrefs prefs;
    prefs->SetString("PP", R"({"player_pos": {"x": 1,)");
    prefs->SetString("Trees", "[]");
    prefs->SetString("(0 0 0)", "not json");
    EXPECT_FALSE(WorldSave::LoadPlayerPosition());
    EXPECT_FALSE(WorldSave::LoadTrees());
    EXPECT_FALSE(WorldSave::LoadChunkEdits("(0 0 0)"));
}

TEST(WorldSeeds, AreDrawnOnlyWhenMissingThenKept) {
    engine::ScopedCurrentPrefs prefs;
    engine::Random::Seed(3);
    const WorldSeeds first = WorldSave::LoadOrCreateSeeds();
    EXPECT_NE(first.rand_coef, 0.0f);
    EXPECT_EQ(prefs->GetFloat("First"), first.rand_coef);
    EXPECT_EQ(prefs->GetFloat("First1"), first.rand_vect2.x);
    EXPECT_EQ(prefs->GetFloat("First2"), first.rand_vect2.y);
    // The generator has moved on since the first call, so equal values here mean they were read
    // from the store and not drawn again.
    const WorldSeeds again = WorldSave::LoadOrCreateSeeds();
    EXPECT_EQ(again.rand_vect2, first.rand_vect2);
    EXPECT_EQ(again.rand_coef, first.rand_coef);
    // The 2D seed is drawn first: the same generator state gives the same world.
    engine::ScopedCurrentPrefs other;
    // The new current store holds no seeds, so the two calls below must draw. With the generator
    // set back to 3, they match the first world only if they keep this order; swapped, each seed
    // would get the other's draws.
    engine::Random::Seed(3);
    const engine::Vector2 seed2D = WorldSave::LoadOrCreateSeed2D();
    EXPECT_EQ(seed2D, first.rand_vect2);
    EXPECT_EQ(WorldSave::LoadOrCreateSeed3D(), first.rand_coef);
}

TEST(WorldSave, AWholeSaveLandsTogetherAndAWipeTakesEveryKey) {
    engine::ScopedCurrentPrefs prefs;
    prefs->SetInt("Balls", 7);
    EXPECT_TRUE(WorldSave::SaveWorld([] {
        // An empty MyTrees is enough to create the Trees key.
        WorldSave::SaveTrees({});
        WorldSave::SavePlayerPosition({0.0f, 60.0f, 0.0f});
    }));
    EXPECT_TRUE(prefs->HasKey("Trees"));
    EXPECT_TRUE(prefs->HasKey("PP"));
    EXPECT_TRUE(WorldSave::WipeAll());
    for (const char* key : {"Trees", "PP", "Balls"}) EXPECT_FALSE(prefs->HasKey(key)) << key;
}

// A new world from the menu keeps the world size and the rate answer and nothing else; a key to
// keep that was never written stays unwritten.
TEST(WorldSave, ANewWorldFromTheMenuKeepsOnlyTheNamedSettings) {
    engine::ScopedCurrentPrefs prefs;
    prefs->SetInt("StartSize", 5);
    prefs->SetInt("Balls", 3);
    prefs->SetInt("PlayerFar", 120);
    prefs->SetString("Trees", "{}");
    prefs->SetString("(0 0 0)", "{}");
    prefs->SetFloat("First", 0.5f);
    EXPECT_TRUE(WorldSave::WipeAllBut({WorldSave::kStartSize, WorldSave::kRate}));
    EXPECT_EQ(prefs->GetInt("StartSize"), 5);
    EXPECT_FALSE(prefs->HasKey("Rate"));
    // Chunk edits sit under keys made from their coordinates, such as (0 0 0), so a wipe cannot
    // work from a fixed list of names.
    for (const char* key : {"Balls", "PlayerFar", "Trees", "(0 0 0)", "First"}) EXPECT_FALSE(prefs->HasKey(key)) << key;
}

// The store refuses a write half-way through the wipe (after every key was deleted, the kept
// size cannot be written back): the wipe must not land at all, so the old world is all there.
TEST(WorldSave, AWipeThatFailsHalfWayLeavesTheOldWorldWhole) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    {
        auto store = engine::Prefs::OpenFile(file);
        store->SetInt("StartSize", 4);
        store->SetInt("Rate", 1);
        store->SetString("Trees", "{\"trees\":[]}");
        store->SetString("PP", "{}");
        store->SetInt("Balls", 12);
    }
    engine::ScopedCurrentPrefs prefs(engine::Prefs::OpenFile(file));
    ASSERT_FALSE(prefs->InMemory());
    // On this run's connection only: a trigger in the file would make it another program's store.
    ASSERT_EQ(sqlite3_exec(engine::PrefsTestAccess::Connection(*prefs),
                           "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.prefs WHEN NEW.key = 'StartSize' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::Debug::Capture log;
    EXPECT_FALSE(WorldSave::WipeAllBut({WorldSave::kStartSize, WorldSave::kRate}));
    EXPECT_EQ(prefs->GetInt("StartSize"), 4);
    EXPECT_EQ(prefs->GetInt("Rate"), 1);
    EXPECT_EQ(prefs->GetString("Trees"), "{\"trees\":[]}");
    EXPECT_TRUE(prefs->HasKey("PP"));
    EXPECT_EQ(prefs->GetInt("Balls"), 12);
}

// Where the store gives way during a save or a wipe, planted on this run's connection.
enum class Fault { Begin, Write, Commit };

void Plant(Fault fault, engine::Prefs& store) {
    sqlite3* db = engine::PrefsTestAccess::Connection(store);
    switch (fault) {
        case Fault::Begin:   // the connection is taken by another piece of work: BEGIN is refused
            ASSERT_EQ(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
            break;
        case Fault::Write:
            ASSERT_EQ(sqlite3_exec(db, "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.prefs "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            break;
        case Fault::Commit:   // a COMMIT the store turns into a rollback
            sqlite3_commit_hook(db, [](void*) { return 1; }, nullptr);
            break;
    }
}

void Unplant(Fault fault, engine::Prefs& store) {
    sqlite3* db = engine::PrefsTestAccess::Connection(store);
    // The other work ends: whatever the save wrongly wrote inside it would land now.
    if (fault == Fault::Begin) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (fault == Fault::Write) sqlite3_exec(db, "DROP TRIGGER temp.refuse", nullptr, nullptr, nullptr);
    if (fault == Fault::Commit) sqlite3_commit_hook(db, nullptr, nullptr);
}

struct Operation {
    const char* name;
    std::function<bool()> run;
};

// Each failure point of each whole write: the store keeps the previous state, every key of it, and
// the caller hears that nothing landed.
TEST(WorldSave, ASaveOrANewWorldThatFailsAnywhereLeavesThePreviousStateWholeAndSaysSo) {
    const std::vector<Operation> operations = {
        {"world save", [] {
             return WorldSave::SaveWorld([] {
                 WorldSave::SaveTrees({});
                 WorldSave::SavePlayerPosition({1.0f, 60.0f, 1.0f});
                 engine::Prefs::Current().SetInt("Balls", 0);
             });
         }},
        {"menu's new world", [] {
             return WorldSave::WipeAllBut({WorldSave::kStartSize, WorldSave::kRate, SoundSettings::kSoundVolume,
                                           SoundSettings::kAmbientVolume},
                                          [] { engine::Prefs::Current().SetInt(WorldSave::kStartSize, 3); });
         }},
        {"pause screen's new world",
         [] { return WorldSave::WipeAllBut({SoundSettings::kSoundVolume, SoundSettings::kAmbientVolume}); }},
    };
    for (Fault fault : {Fault::Begin, Fault::Write, Fault::Commit}) {
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(operation.name) + ", fault " + std::to_string(static_cast<int>(fault)));
            engine::ScopedCurrentPrefs prefs;
            prefs->SetInt("StartSize", 5);
            prefs->SetInt("Rate", 1);
            prefs->SetFloat("SoundVolume", 0.25f);
            prefs->SetString("Trees", "{\"trees\":[]}");
            prefs->SetString("PP", "{}");
            prefs->SetString("(0 0 0)", "{}");
            prefs->SetInt("Balls", 12);
            Plant(fault, *prefs);
            engine::Debug::Capture log;
            EXPECT_FALSE(operation.run());
            Unplant(fault, *prefs);
            EXPECT_EQ(prefs->GetInt("StartSize"), 5);
            EXPECT_EQ(prefs->GetInt("Rate"), 1);
            EXPECT_EQ(prefs->GetFloat("SoundVolume"), 0.25f);
            EXPECT_EQ(prefs->GetString("Trees"), "{\"trees\":[]}");
            EXPECT_EQ(prefs->GetString("PP"), "{}");
            EXPECT_TRUE(prefs->HasKey("(0 0 0)"));
            EXPECT_EQ(prefs->GetInt("Balls"), 12);
            EXPECT_TRUE(prefs->SetInt("Balls", 13));   // the store takes the next write
            EXPECT_EQ(prefs->GetInt("Balls"), 13);
        }
    }
}

}  // namespace

namespace {

// A store whose value column is typed TEXT turns every float written into a text: its seeds would
// read as missing and be drawn again at every start. It is another program's layout: set aside
// once, whole, and the fresh store keeps the seeds of the world it starts.
TEST(WorldSave, AStoreThatTurnsNumbersIntoTextIsSetAsideOnceAndTheNextStartsKeepTheirSeeds) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string layout = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT);"
                                   "INSERT INTO prefs VALUES('First', 0.5);"
                                   "PRAGMA application_id = 1113018438; PRAGMA user_version = 1;";   // the game's marks
        ASSERT_EQ(sqlite3_exec(db, layout.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::vector<WorldSeeds> starts;
    int setAside = 0;
    for (int start = 0; start < 3; ++start) {
        engine::Debug::Capture log;
        engine::ScopedCurrentPrefs prefs(engine::Prefs::OpenFile(file));
        ASSERT_FALSE(prefs->InMemory());
        setAside += log.Contains("moved to");
        starts.push_back(WorldSave::LoadOrCreateSeeds());
    }
    EXPECT_EQ(setAside, 1);
    for (const WorldSeeds& later : {starts[1], starts[2]}) {
        EXPECT_EQ(later.rand_coef, starts[0].rand_coef);
        EXPECT_EQ(later.rand_vect2, starts[0].rand_vect2);
    }
}

}  // namespace
