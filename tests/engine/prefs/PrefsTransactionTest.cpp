#include "engine/prefs/PrefsTransaction.h"

#include "PrefsTestAccess.h"
#include "TempFolder.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::Prefs;
using engine::PrefsTransaction;

TEST(PrefsTransaction, CommittedWritesAreThere) {
    auto prefs = Prefs::OpenInMemory();
    PrefsTransaction save(*prefs);
    prefs->SetString("Trees", "{}");
    prefs->SetString("PP", "{}");
    EXPECT_EQ(prefs->GetString("PP"), "{}");   // visible inside the transaction
    EXPECT_TRUE(save.Commit());
    // The first call ended the transaction, so there is nothing left to commit and the answer is
    // false.
    EXPECT_FALSE(save.Commit());
    EXPECT_TRUE(prefs->HasKey("Trees"));
    EXPECT_TRUE(prefs->HasKey("PP"));
}

TEST(PrefsTransaction, EndingWithoutCommitDropsTheWritesAndSaysSo) {
    auto prefs = Prefs::OpenInMemory();
    prefs->SetInt("Balls", 3);
    engine::Debug::Capture log;
    {
        PrefsTransaction save(*prefs);
        prefs->SetInt("Balls", 0);
        // Emptying the store is undone like any other write, so Balls is 3 again below.
        prefs->DeleteAll();
    }
    EXPECT_TRUE(log.Contains("without Commit()"));
    EXPECT_EQ(prefs->GetInt("Balls"), 3);
}

TEST(PrefsTransaction, RollbackDropsTheWritesQuietly) {
    auto prefs = Prefs::OpenInMemory();
    engine::Debug::Capture log;
    {
        PrefsTransaction save(*prefs);
        prefs->SetInt("Balls", 1);
        // Ending the transaction explicitly is what keeps the destructor from logging a missing
        // Commit().
        save.Rollback();
    }
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(prefs->HasKey("Balls"));
    prefs->SetInt("Balls", 2);   // outside a transaction again: lands by itself
    EXPECT_EQ(prefs->GetInt("Balls"), 2);
}

TEST(PrefsTransaction, NestedTransactionsLandOnlyWithTheOutermost) {
    auto prefs = Prefs::OpenInMemory();
    {
        PrefsTransaction outer(*prefs);
        prefs->SetInt("a", 1);
        {
            PrefsTransaction inner(*prefs);
            prefs->SetInt("b", 2);
            // Only hands "b" to the outer transaction; the outer rollback then drops it along with
            // "a".
            inner.Commit();
        }
        {
            PrefsTransaction dropped(*prefs);
            prefs->SetInt("c", 3);
            dropped.Rollback();
        }
        outer.Rollback();
    }
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("b"));
    {
        PrefsTransaction outer(*prefs);
        prefs->SetInt("a", 1);
        {
            PrefsTransaction dropped(*prefs);
            prefs->SetInt("c", 3);
            // Drops "c" alone. Unlike a failed write, a deliberate inner rollback leaves the outer
            // transaction able to commit "a".
            dropped.Rollback();
        }
        outer.Commit();
    }
    EXPECT_TRUE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("c"));
}

// A write of the save fails half-way (here the store runs out of memory on one huge chunk): the
// save must neither land in part nor be reported as saved.
TEST(PrefsTransaction, AFailedWriteDropsTheWholeSaveAndCommitSaysSo) {
    TempFolder folder;
    auto prefs = Prefs::OpenFile(folder / "prefs.sqlite");
    prefs->SetInt("Balls", 7);
    engine::Debug::Capture log;
    // Starts as true, so the false checked below can only come from Commit().
    bool committed = true;
    {
        PrefsTransaction save(*prefs);
        EXPECT_TRUE(prefs->SetString("chunk 1", "{}"));
        // The limit covers all SQLite use in the process. It leaves about 1 MB of room, far below
        // the 20 MB value, and the call returns the old limit so it can be restored.
        sqlite3_int64 limit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1000000);
        EXPECT_FALSE(prefs->SetString("chunk 2", std::string(20000000, 'e')));
        // Restored before anything else runs. The check above is an EXPECT, so a failure there
        // still reaches this line.
        sqlite3_hard_heap_limit64(limit);
        // Memory is available again, yet the write is refused: after one failure the transaction
        // takes no more writes, so a partial save cannot build up.
        EXPECT_FALSE(prefs->SetString("chunk 3", "{}"));
        EXPECT_FALSE(prefs->SetInt("Balls", 0));
        committed = save.Commit();
    }
    EXPECT_TRUE(log.Contains("out of memory"));
    EXPECT_FALSE(committed);
    for (const char* key : {"chunk 1", "chunk 2", "chunk 3"}) EXPECT_FALSE(prefs->HasKey(key)) << key;
    EXPECT_EQ(prefs->GetInt("Balls"), 7);
    EXPECT_TRUE(prefs->SetInt("Balls", 8));   // the next save starts clean
    EXPECT_EQ(prefs->GetInt("Balls"), 8);
}

// BEGIN is refused (here: the connection is taken by other work): the save's writes must not land
// one by one outside it, and its Commit() says nothing landed.
TEST(PrefsTransaction, ASaveThatCannotBeginWritesNothingAndCommitSaysSo) {
    auto prefs = Prefs::OpenInMemory();
    prefs->SetInt("Balls", 7);
    sqlite3* db = engine::PrefsTestAccess::Connection(*prefs);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    bool committed = true;
    {
        PrefsTransaction save(*prefs);
        EXPECT_FALSE(prefs->SetString("chunk 1", "{}"));
        EXPECT_FALSE(prefs->SetInt("Balls", 0));
        committed = save.Commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);   // the other work lands
    EXPECT_FALSE(prefs->HasKey("chunk 1"));
    EXPECT_EQ(prefs->GetInt("Balls"), 7);
    EXPECT_TRUE(prefs->SetInt("Balls", 8));   // the next save starts clean
    EXPECT_EQ(prefs->GetInt("Balls"), 8);
}

// The child saves one world, starts saving a second one and is killed before committing it.
// The second save must vanish whole and the first must be all there.
TEST(PrefsTransaction, ProcessKilledBeforeCommitKeepsTheEarlierSaveAndNoneOfTheLaterOne) {
    TempFolder folder;
    auto file = folder / "prefs.sqlite";
    constexpr int kChunks = 3000;
    const std::string bigEdit(2000, 'e');   // enough to spill the open transaction into the log

    // The child sends one byte through this pipe once its second save is fully written but not
    // committed, so the kill cannot come too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Forked before the parent opens the store, because an SQLite connection must not be carried
    // across fork().
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto prefs = Prefs::OpenFile(file);
        {
            PrefsTransaction first(*prefs);
            for (int i = 0; i < kChunks; ++i) prefs->SetString("first " + std::to_string(i), "1");
            prefs->SetInt("Balls", 7);
            // _exit skips destructors, so the child does not delete the TempFolder it shares with
            // the parent.
            if (!first.Commit()) _exit(2);
        }
        PrefsTransaction second(*prefs);
        for (int i = 0; i < kChunks; ++i) prefs->SetString("second " + std::to_string(i), bigEdit);
        prefs->SetInt("Balls", 0);
        prefs->DeleteKey("first 0");
        char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(3);
        // Keeps the second transaction open; leaving the scope would roll it back in the orderly
        // way instead.
        for (;;) pause();
    }
    // With the parent's write end closed, read() returns 0 if the child exits early instead of
    // blocking forever.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1) << "the child did not reach the open transaction";
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone also makes sure that its file locks are released before the
    // open below.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto prefs = Prefs::OpenFile(file);
    ASSERT_FALSE(prefs->InMemory());
    EXPECT_EQ(prefs->GetInt("Balls"), 7);
    int firstFound = 0, secondFound = 0;
    for (int i = 0; i < kChunks; ++i) {
        firstFound += prefs->HasKey("first " + std::to_string(i));
        secondFound += prefs->HasKey("second " + std::to_string(i));
    }
    // Includes "first 0", whose deletion belonged to the killed save.
    EXPECT_EQ(firstFound, kChunks);
    EXPECT_EQ(secondFound, 0);
}

}  // namespace
