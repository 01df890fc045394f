// The hook a browser build copies its store to lasting storage by: once for every save that
// landed, never for one that did not.
#include "engine/prefs/PrefsCommitHook.h"

#include "engine/prefs/PrefsTransaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

using engine::Prefs;
using engine::PrefsCommitHook;
using engine::PrefsTransaction;

struct CommitHook : ::testing::Test {
    std::unique_ptr<Prefs> prefs = Prefs::OpenInMemory();
    std::vector<std::string> heard;   // the value of "a" each time the hook ran
    void SetUp() override {
        PrefsCommitHook::Set([this](const Prefs& store) { heard.push_back(store.GetString("a", "-")); });
    }
    void TearDown() override { PrefsCommitHook::Set(nullptr); }
};

TEST_F(CommitHook, RunsOnceAfterTheOutermostCommitWithTheSaveInTheStore) {
    {
        PrefsTransaction save(*prefs);
        prefs->SetString("a", "1");
        {
            PrefsTransaction inner(*prefs);
            prefs->SetString("a", "2");
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(heard.empty());   // nothing has landed yet
        EXPECT_TRUE(save.Commit());
    }
    EXPECT_EQ(heard, std::vector<std::string>{"2"});
}

TEST_F(CommitHook, DoesNotRunForARollbackAnUnfinishedSaveOrASingleWrite) {
    testing::internal::CaptureStderr();
    {
        PrefsTransaction dropped(*prefs);
        prefs->SetString("a", "1");
        dropped.Rollback();
    }
    {
        PrefsTransaction forgotten(*prefs);
        prefs->SetString("a", "1");
    }
    testing::internal::GetCapturedStderr();
    prefs->SetString("a", "3");   // lands by itself: the platform syncs those at its own times
    EXPECT_TRUE(heard.empty());
}

TEST_F(CommitHook, DoesNotRunWhenTheSaveFailedHalfWay) {
    testing::internal::CaptureStderr();
    {
        PrefsTransaction save(*prefs);
        prefs->SetString("a", "1");
        sqlite3_int64 limit = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1000000);
        EXPECT_FALSE(prefs->SetString("b", std::string(20000000, 'e')));
        sqlite3_hard_heap_limit64(limit);
        EXPECT_FALSE(save.Commit());
    }
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(heard.empty());
}

TEST_F(CommitHook, AnEmptyHookRemovesIt) {
    PrefsCommitHook::Set(nullptr);
    PrefsTransaction save(*prefs);
    prefs->SetString("a", "1");
    EXPECT_TRUE(save.Commit());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
