// The block editor brings a saved player back: high above the saved place while the world loads,
// then exactly there.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "state/SceneState.h"
#include "editing/Builder.h"

namespace {

class BuilderStartTest : public ::testing::Test {
protected:
    // The loader, the clock and the scene state are shared by the whole process, so they are put
    // back before each test. The second test also calls this by hand between its cases.
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        SceneState::Reset();
        Builder::player_save_pos = {1.0f, 2.0f, 3.0f};   // left over from an earlier scene
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        SceneState::Reset();
    }

    // The player as the scene places it in a new world, with its start-up component.
    engine::SceneObject& MakePlayer() {
        // Filled in by the callback, which has run by the time Build returns; the reference handed
        // back belongs to the active scene and lasts no longer than it.
        engine::SceneObject* made = nullptr;
        engine::SceneLoader::GetActiveScene().Build([&](engine::Scene& scene) {
            made = &scene.CreateObject("Player");
            // This height matters to both tests: it is where a saved player waits, and the whole
            // position is the fallback when no save can be read.
            made->transform().SetPosition({0.0f, 100.0f, 0.0f});
            made->Add<Builder>();
        });
        return *made;
    }
    void Frames(int count) { loop.RunFrames(count, 0.02f); }

    engine::ScopedCurrentPrefs prefs;
    engine::Loop loop;
};

}  // namespace

TEST_F(BuilderStartTest, ASavedPlayerWaitsHighAboveItsPlaceUntilLoadingEndsThenStandsThere) {
    prefs->SetString("PP", R"({"player_pos":{"x":-20.5,"y":63.0,"z":40.25}})");
    engine::SceneObject& player = MakePlayer();
    EXPECT_EQ(Builder::player_save_pos, engine::Vector3(-20.5f, 63.0f, 40.25f));
    // x and z come from the save but y is still the scene's 100. The saved 63 is held in
    // player_save_pos until loading ends.
    EXPECT_EQ(player.transform().Position(), engine::Vector3(-20.5f, 100.0f, 40.25f));

    Frames(5);
    EXPECT_EQ(player.transform().Position().y, 100.0f);   // nothing moves it but loading's end
    SceneState::current.load_blocks = true;
    Frames(1);
    EXPECT_EQ(player.transform().Position(), engine::Vector3(-20.5f, 63.0f, 40.25f));
}

TEST_F(BuilderStartTest, WithoutAUsableSaveThePlayerStaysWhereTheScenePutItAndTheWorldLoadsAtTheOrigin) {
    struct Case { const char* name; const char* saved; bool warned; };
    // The last case is valid JSON with usable y and z, so it shows that one bad field rejects the
    // whole position instead of leaving a mix such as (0, 1, 2).
    for (auto [name, saved, warned] : {Case{"no save", nullptr, false},
                                       {"not JSON", "{player_pos:", true},
                                       {"a string for a number", R"({"player_pos":{"x":"far","y":1,"z":2}})", true}}) {
        SCOPED_TRACE(name);
        // gtest runs SetUp once per test, not per case. Calling it here puts (1, 2, 3) back into
        // player_save_pos, so the fallback must really be written in each round.
        SetUp();
        prefs->DeleteAll();
        if (saved) prefs->SetString("PP", saved);
        std::string said;
        engine::SceneObject* made = nullptr;
        {
            engine::Debug::Capture log;
            made = &MakePlayer();
            // The text is copied out because the capture ends with this block, before the checks
            // below read it.
            for (const auto& line : log.lines()) said += line.text + '\n';
        }
        engine::SceneObject& player = *made;
        EXPECT_EQ(Builder::player_save_pos, engine::Vector3(0.0f, 100.0f, 0.0f));
        SceneState::current.load_blocks = true;
        Frames(2);
        EXPECT_EQ(player.transform().Position(), engine::Vector3(0.0f, 100.0f, 0.0f));
        // A missing save is an ordinary first start and stays silent; a save that is there but
        // unreadable must be reported.
        EXPECT_EQ(said.find("could not read") != std::string::npos, warned);
        TearDown();
    }
}
