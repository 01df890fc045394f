// The game scene's autosave: the world and the creatures in it land in one transaction every minute
// of play, on pause (the game's and the application's), on focus loss and before the menu; the
// pause screen's Save line and button say how the last one went.
#include "scenes/WorldAutosave.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "editing/EditorWorld.h"
#include "engine/core/Debug.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/prefs/PrefsCommitHook.h"
#include "engine/prefs/PrefsTestAccess.h"

namespace {

class WorldAutosaveTest : public ::testing::Test {
public:
    void SetUp() override {
        world.Build();
        autosave = &world.player->Add<WorldAutosave>();
        autosave->builder = world.builder;
        autosave->alsoSave = [this] { world.prefs->SetInt("CountInWorld", ++creatureSaves); };
        line = &world.player->Add<engine::Text>();
        button = &world.player->Add<engine::Button>();
        button->text = "Save";
        autosave->line = line;
        autosave->button = button;
        engine::PrefsCommitHook::Set([this](const engine::Prefs&) { ++commits; });
        world.Frames(1);
    }
    void TearDown() override { engine::PrefsCommitHook::Set({}); }

    void LoadingEnds() {
        SceneState::current.load_end = SceneState::current.load_blocks = true;
        world.Frames(1);
    }

    EditorWorld world;
    WorldAutosave* autosave = nullptr;
    engine::Text* line = nullptr;
    engine::Button* button = nullptr;
    int commits = 0;
    int creatureSaves = 0;
};

TEST_F(WorldAutosaveTest, PauseFocusLossAndLeavingSaveTheWorldAndItsCreaturesInOneTransaction) {
    struct Case { const char* what; std::function<void(WorldAutosaveTest&)> act; bool saves; };
    const Case cases[] = {
        {"back from the background", [](WorldAutosaveTest& t) { t.world.loop.BroadcastPauseChanged(false); }, false},
        {"focus back", [](WorldAutosaveTest& t) { t.world.loop.BroadcastFocusChanged(true); }, false},
        {"sent to the background", [](WorldAutosaveTest& t) { t.world.loop.BroadcastPauseChanged(true); }, true},
        {"focus lost", [](WorldAutosaveTest& t) { t.world.loop.BroadcastFocusChanged(false); }, true},
        {"the pause screen opens", [](WorldAutosaveTest& t) { t.world.player->Notify("OnPause"); }, true},
        {"the Save button", [](WorldAutosaveTest& t) { t.autosave->PressSave(); }, true},
        {"leaving for the menu", [](WorldAutosaveTest& t) { t.autosave->SaveNow(); }, true},
    };
    LoadingEnds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.prefs->DeleteAll();
        commits = 0;
        c.act(*this);
        EXPECT_EQ(commits, c.saves ? 1 : 0);   // one commit holds all of it
        EXPECT_EQ(world.prefs->HasKey("PP"), c.saves);
        EXPECT_EQ(world.prefs->HasKey("CountInWorld"), c.saves);
    }
}

TEST_F(WorldAutosaveTest, NothingIsWrittenWhileTheWorldLoads) {
    world.loop.BroadcastPauseChanged(true);
    world.loop.BroadcastFocusChanged(false);
    EXPECT_EQ(commits, 0);
    EXPECT_FALSE(world.prefs->HasKey("PP"));
}

TEST_F(WorldAutosaveTest, EveryMinuteOfPlayButNotWhilePaused) {
    LoadingEnds();
    world.loop.RunFrames(118, 0.5f);   // 59 s
    EXPECT_EQ(commits, 0);
    world.loop.RunFrames(4, 0.5f);     // 61 s
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(world.prefs->HasKey("PP"));
    engine::Time::timeScale = 0.0f;    // the pause stops the clock of play
    world.loop.RunFrames(300, 0.5f);
    EXPECT_EQ(commits, 1);
    engine::Time::timeScale = 1.0f;
    world.loop.RunFrames(122, 0.5f);
    EXPECT_EQ(commits, 2);
}

TEST_F(WorldAutosaveTest, TheSaveLineSaysHowLongAgoAndTheButtonSaysSaved) {
    LoadingEnds();
    EXPECT_EQ(WorldAutosave::SavedLine(autosave->SecondsSinceSave()), "Not saved yet");
    autosave->PressSave();
    EXPECT_EQ(button->text, "Saved");
    EXPECT_EQ(line->text, "Saved 0 s ago");
    engine::Time::timeScale = 0.0f;   // paused: the line's seconds are real ones and run on
    world.loop.RunFrames(25, 0.5f);
    EXPECT_EQ(line->text, "Saved 12 s ago");
    world.player->Notify("OnResume");
    EXPECT_EQ(button->text, "Save");
    engine::Time::timeScale = 1.0f;
}

TEST(WorldAutosaveLine, SecondsThenMinutes) {
    struct Case { std::optional<float> seconds; const char* line; };
    for (const Case& c : {Case{std::nullopt, "Not saved yet"}, {0.0f, "Saved 0 s ago"}, {12.7f, "Saved 12 s ago"},
                          {119.9f, "Saved 119 s ago"}, {120.0f, "Saved 2 min ago"}, {3599.0f, "Saved 59 min ago"}}) {
        EXPECT_EQ(WorldAutosave::SavedLine(c.seconds), c.line);
    }
}

// The store refuses the save half-way: nothing of it lands, and the line says so in place of the
// time of the last one; the button does not claim it saved.
TEST_F(WorldAutosaveTest, ASaveTheStoreRefusesIsSaidAndLandsNothing) {
    LoadingEnds();
    ASSERT_EQ(sqlite3_exec(engine::PrefsTestAccess::Connection(*world.prefs),
                           "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.prefs WHEN NEW.key = 'CountInWorld' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::Debug::Capture log;
    autosave->PressSave();
    EXPECT_EQ(commits, 0);
    EXPECT_FALSE(world.prefs->HasKey("PP"));   // the world's part went with the refused count
    EXPECT_EQ(button->text, "Save");
    EXPECT_NE(line->text.find("could not be saved"), std::string::npos) << line->text;
    EXPECT_TRUE(world.builder->lastSaveFailed);
}

}  // namespace
