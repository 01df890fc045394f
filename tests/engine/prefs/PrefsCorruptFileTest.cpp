/*
 * Puts bad, foreign, leftover or locked files where the preferences store should be, opens the
 * store there, and checks the disk and log afterwards. Helpers build SQLite files with SQL, alter
 * them and return their bytes; a test writes such bytes to prefs.sqlite and opens that path. Three
 * outcomes are told apart: moved aside unchanged with an empty store in its place, opened
 * normally, or left alone while the run keeps its values in memory. A store locks its file, so it
 * must be destroyed before the path is opened again.
 */
#include "engine/prefs/Prefs.h"

#include "TempFolder.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::Prefs;

// Finds main files by the prefix their new name gets. A companion such as
// prefs.sqlite.corrupt-X-wal starts the same way, so the three endings are filtered out and one
// moved store counts once.
std::vector<std::filesystem::path> SetAsideFiles(const TempFolder& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm") && !name.ends_with("-journal"))
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Opens the store as the game does, keeping what it reported.
std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& file, std::string& log) {
    engine::Debug::Capture capture;
    auto prefs = Prefs::OpenFile(file);
    log.clear();
    for (const auto& line : capture.lines()) log += line.text + "\n";
    return prefs;
}

std::string WorldKey(int i) { return "(" + std::to_string(i) + " 1 0)"; }

void RemoveStore(const std::filesystem::path& file) {
    // Removing a name that does not exist is no error, so a store without log files goes the same
    // way.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

std::string ForeignDatabase(const TempFolder& folder) {
    auto file = folder / "foreign.db";
    RunSql(file, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);");
    return ReadBytes(file);
}

std::string StoreOfAnotherLayoutVersion(const TempFolder& folder) {
    auto file = folder / "future.sqlite";
    // The temporary store is destroyed at the end of this statement, which closes the file before
    // RunSql opens it.
    Prefs::OpenFile(file)->SetInt("Balls", 4);
    // Leaving WAL mode folds the log into the main file, so the bytes read next are complete. The
    // tables stay as they were and the header's user_version changes.
    RunSql(file, "PRAGMA journal_mode = DELETE; PRAGMA user_version = 7;");
    return ReadBytes(file);
}

// The game's own store, changed by `sql` (run with its journal folded in, so the bytes are whole).
std::string StoreChangedBy(const TempFolder& folder, const char* name, const char* sql) {
    auto file = folder / name;
    Prefs::OpenFile(file)->SetInt("Balls", 4);
    RunSql(file, "PRAGMA journal_mode = DELETE;");
    RunSql(file, sql);
    return ReadBytes(file);
}

std::string DamagedStore(const TempFolder& folder) {
    auto file = folder / "damaged.sqlite";
    {
        auto prefs = Prefs::OpenFile(file);
        // 500 values of 300 characters make 150,000 bytes, about 37 pages of 4096, so plenty lies
        // past page 1.
        for (int i = 0; i < 500; ++i) prefs->SetString("key " + std::to_string(i), std::string(300, 'v'));
    }
    RunSql(file, "PRAGMA journal_mode = DELETE;");
    std::string bytes = ReadBytes(file);
    // Starts at offset 4196 and overwrites one byte in seven. Page 1 with the file header stays
    // intact, so the damage shows when later pages are read, not from the first bytes.
    for (std::size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';   // past page 1
    return bytes;
}

TEST(PrefsCorruptFile, IsMovedAsideWithItsBytesReportedAndAFreshStoreStarted) {
    TempFolder folder;
    struct Case { const char* label; std::string bytes; };
    // The length 16 keeps the zero byte that ends SQLite's 15-character signature. Several other
    // cases are well-formed databases, wrong only in their tables, column types, triggers or
    // user_version. The trigger would delete all keys starting with a bracket at each insert,
    // although the prefs table itself looks right.
    const Case cases[] = {
        {"garbage", "this is not a database \x01\x02\x03, not at all" + std::string(3000, '\xee')},
        {"a few bytes", "xyz"},
        {"header then junk", std::string("SQLite format 3\0", 16) + std::string(5000, '\x07')},
        {"another program's database", ForeignDatabase(folder)},
        {"another layout version", StoreOfAnotherLayoutVersion(folder)},
        {"damaged pages", DamagedStore(folder)},
        {"a trigger in its layout",
         StoreChangedBy(folder, "trigger.sqlite",
                        "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs WHERE key LIKE '(%'; END;")},
        {"a value column of type TEXT",
         StoreChangedBy(folder, "text.sqlite",
                        "DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT);")},
        {"another table beside its own", StoreChangedBy(folder, "extra.sqlite", "CREATE TABLE extra(x);")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto file = folder / "prefs.sqlite";
        WriteBytes(file, c.bytes);

        std::string log;
        auto prefs = OpenFile(file, log);

        auto aside = SetAsideFiles(folder);
        ASSERT_EQ(aside.size(), 1u) << log;
        EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        EXPECT_NE(log.find("is not a preferences store"), std::string::npos) << log;
        EXPECT_NE(log.find(file.string()), std::string::npos) << log;
        EXPECT_NE(log.find(aside[0].string()), std::string::npos) << log;

        ASSERT_FALSE(prefs->InMemory());
        EXPECT_FALSE(prefs->HasKey("Balls"));
        prefs->SetInt("Balls", 5);
        // Closed first, or the next open would find the file locked and read from memory instead.
        prefs.reset();
        EXPECT_EQ(Prefs::OpenFile(file)->GetInt("Balls"), 5);

        // All cases share one folder, so both the moved file and the new store go before the next
        // count.
        std::filesystem::remove(aside[0]);
        RemoveStore(file);
    }
}

TEST(PrefsCorruptFile, ASecondBadFileDoesNotReplaceTheFirstOneSetAside) {
    TempFolder folder;
    auto file = folder / "prefs.sqlite";
    {
        engine::Debug::Capture quiet;
        WriteBytes(file, "first garbage");
        Prefs::OpenFile(file).reset();
        // Clears the fresh store that the first open made, so that the second garbage stands alone
        // at the path.
        RemoveStore(file);
        WriteBytes(file, "second garbage");
        Prefs::OpenFile(file).reset();
    }

    auto aside = SetAsideFiles(folder);
    ASSERT_EQ(aside.size(), 2u);
    // The test does not rely on the names to tell which file came first, so the contents are
    // sorted before comparing.
    std::vector<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST(PrefsCorruptFile, ItsLogFileGoesAsideWithItAndIsNotReadIntoTheFreshStore) {
    for (std::string bytes : {std::string("garbage"),
                              std::string("SQLite format 3\0", 16) + std::string(5000, '\x07')}) {
        TempFolder folder;
        auto file = folder / "prefs.sqlite";
        WriteBytes(file, bytes);
        // SQLite pairs a log with a database by name: left here, it would lie beside the fresh
        // store as its log.
        WriteBytes(file.string() + "-wal", "log of the garbage");
        std::string log;
        auto prefs = OpenFile(file, log);

        auto aside = SetAsideFiles(folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes);
        EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "log of the garbage");
        EXPECT_FALSE(prefs->InMemory());
        prefs->SetInt("Balls", 1);
        EXPECT_EQ(prefs->GetInt("Balls"), 1);
    }
}

// A log left by another database would be folded into the store as soon as it is opened for
// writing. The store is looked at first, on a copy: it goes aside whole, not one byte changed.
std::string ForeignLog(const TempFolder& folder, bool writeAheadLog) {
    auto file = folder / (writeAheadLog ? "foreign-wal.db" : "foreign-journal.db");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string setUp = std::string("PRAGMA journal_mode = ") + (writeAheadLog ? "WAL" : "DELETE") +
                              "; PRAGMA wal_autocheckpoint = 0; CREATE TABLE scores(name TEXT, points INT);";
    EXPECT_EQ(sqlite3_exec(db, setUp.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    std::string log;
    if (writeAheadLog) {
        sqlite3_exec(db, "INSERT INTO scores VALUES('a', 1);", nullptr, nullptr, nullptr);
        log = ReadBytes(file.string() + "-wal");
    } else {
        // Caught in the middle of a transaction: the journal is hot.
        sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; INSERT INTO scores VALUES('a', 1);", nullptr, nullptr, nullptr);
        // 200 rows of 500 characters are about 100,000 bytes, far beyond a one-page cache. SQLite
        // then has to write changed pages to the database before the commit, and the journal with
        // the old pages must reach the disk ahead of them.
        for (int i = 0; i < 200; ++i)
            sqlite3_exec(db, ("INSERT INTO scores VALUES('" + std::string(500, 'x') + "', 2);").c_str(), nullptr, nullptr, nullptr);
        log = ReadBytes(file.string() + "-journal");
    }
    // The log had to be read before this: closing the last connection folds in and deletes a -wal,
    // and rolls back an open transaction and deletes its -journal.
    sqlite3_close(db);
    return log;
}

TEST(PrefsCorruptFile, AForeignJournalOrLogBesideTheStoreLeavesItUntouchedAndMovedAsideWhole) {
    for (bool writeAheadLog : {false, true}) {
        SCOPED_TRACE(writeAheadLog ? "-wal" : "-journal");
        TempFolder folder;
        const std::string log = ForeignLog(folder, writeAheadLog);
        ASSERT_GT(log.size(), 512u);
        auto file = folder / "prefs.sqlite";
        {
            auto prefs = Prefs::OpenFile(file);
            for (int i = 0; i < 50; ++i) prefs->SetString(WorldKey(i), std::string(400, 'e'));
        }
        // Switching to DELETE and back to WAL empties the log into the main file and leaves that
        // file marked as WAL, with no log of its own when the foreign one is put beside it.
        RunSql(file, "PRAGMA journal_mode = DELETE;");
        RunSql(file, "PRAGMA journal_mode = WAL;");   // as the game leaves it
        const std::string store = ReadBytes(file);
        const std::string suffix = writeAheadLog ? "-wal" : "-journal";
        WriteBytes(file.string() + suffix, log);

        std::string said;
        auto prefs = OpenFile(file, said);

        auto aside = SetAsideFiles(folder);
        ASSERT_EQ(aside.size(), 1u) << said;
        EXPECT_EQ(ReadBytes(aside[0]), store);
        EXPECT_EQ(ReadBytes(aside[0].string() + suffix), log);
        EXPECT_NE(said.find("not its own"), std::string::npos) << said;
        ASSERT_FALSE(prefs->InMemory());
        EXPECT_FALSE(prefs->HasKey(WorldKey(0)));
        // What was set aside is the world as saved, for whoever wants it back.
        std::filesystem::remove(aside[0].string() + suffix);
        // The foreign log has to be gone by now, as this open would otherwise meet the same
        // mismatch. Key 49 is the last of the 50 written.
        EXPECT_EQ(Prefs::OpenFile(aside[0])->GetString(WorldKey(49)), std::string(400, 'e'));
    }
}

TEST(PrefsCorruptFile, ItsOwnLogAfterAKillIsFoldedInAsEver) {
    TempFolder folder;
    auto file = folder / "prefs.sqlite";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened after the fork, because a SQLite connection must not be carried into a child
        // process.
        auto prefs = Prefs::OpenFile(file);
        prefs->SetInt("Balls", 9);
        _exit(0);   // no close, no checkpoint: the save is only in the log
    }
    int status = 0;
    // The child's file locks end with it, so the parent waits before opening.
    waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
    std::string said;
    auto prefs = OpenFile(file, said);
    EXPECT_TRUE(SetAsideFiles(folder).empty()) << said;
    EXPECT_EQ(prefs->GetInt("Balls"), 9);
}

TEST(PrefsCorruptFile, APathThatCannotBeOpenedIsLeftAloneAndTheRunKeepsPrefsInMemory) {
    TempFolder folder;
    auto file = folder / "prefs.sqlite";
    std::filesystem::create_directory(file);   // a folder where the file should be
    WriteBytes(file / "inside", "keep me");

    std::string log;
    auto prefs = OpenFile(file, log);

    EXPECT_TRUE(prefs->InMemory());
    EXPECT_NE(log.find("in memory"), std::string::npos) << log;
    EXPECT_TRUE(SetAsideFiles(folder).empty());
    EXPECT_EQ(ReadBytes(file / "inside"), "keep me");
    prefs->SetInt("Balls", 2);
    EXPECT_EQ(prefs->GetInt("Balls"), 2);
}

// A second copy of the game finds the file locked: that is no reason to think it broken.
TEST(PrefsCorruptFile, AStoreInUseElsewhereIsLeftAloneAndTheSecondUserKeepsPrefsInMemory) {
    TempFolder folder;
    auto file = folder / "prefs.sqlite";
    auto first = Prefs::OpenFile(file);
    first->SetInt("Balls", 6);

    std::string log;
    auto second = OpenFile(file, log);

    EXPECT_TRUE(second->InMemory());
    EXPECT_NE(log.find("locked"), std::string::npos) << log;
    EXPECT_TRUE(SetAsideFiles(folder).empty());
    // The first store can still write after the second open was turned away, and the file itself
    // holds 7 once that store is closed.
    first->SetInt("Balls", 7);
    EXPECT_EQ(first->GetInt("Balls"), 7);
    first.reset();
    EXPECT_EQ(Prefs::OpenFile(file)->GetInt("Balls"), 7);
}

}  // namespace
