// The menu's small parts on their own: the game's rate dialog, the alternative start control and
// the trigger that takes the player into the game scene.
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "engine/core/Loop.h"
#include "engine/core/OpenAddress.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "ui/CanvasRate.h"
#include "ui/MenuTest.h"
#include "ui/lOAD.h"

namespace {

// The fixture replaces what the menu parts reach outside themselves: the preferences, the address
// opener and the game scene. No frame loop belongs to it; a test that needs one makes its own.
class MenuParts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        // An empty scene under the game scene's name lets a load succeed without building the
        // world.
        engine::SceneLoader::Register("models", [](engine::Scene&) {});
        // The settings are shared by the whole process, so they start from defaults here and
        // return to them in TearDown.
        Settings::Current() = Settings{};
        Settings::Current().storePagePrefix = "https://shop.test/page?app=";
        Settings::Current().bundleId = "org.test.cubes";
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        Settings::Current() = Settings{};
    }
    // Asks for the active scene at every call, because a load replaces it; a reference kept from
    // before would be stale.
    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }

    engine::ScopedCurrentPrefs prefs;
    engine::ScopedAddressOpener browser;
};

}  // namespace

TEST_F(MenuParts, TheRateDialogOpensTheStorePageInTheLanguageAndRemembersTheAnswer) {
    engine::SceneObject& dialog = scene().CreateObject("Rate dialog");
    CanvasRate& rate = dialog.Add<CanvasRate>();
    rate.Bundle_Id = Settings::Current().bundleId;

    // Closing is no answer: the dialog hides, but no page opens and no "Rate" key is written.
    rate.OnCLose_Button();
    EXPECT_FALSE(dialog.IsOnSelf());
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_FALSE(prefs->HasKey("Rate"));

    dialog.SetOn(true);
    rate.OnRate_button();
    // The address is the prefix, the bundle id and then the language; this test chooses no
    // language and gets "ru".
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://shop.test/page?app=org.test.cubes&hl=ru"});
    EXPECT_EQ(prefs->GetInt("Rate"), 1);
    EXPECT_FALSE(dialog.IsOnSelf());
}

TEST_F(MenuParts, AStorePageThatCannotBeOpenedIsNoRatingAndTheDialogStays) {
    engine::SceneObject& dialog = scene().CreateObject("Rate dialog");
    CanvasRate& rate = dialog.Add<CanvasRate>();
    rate.Bundle_Id = Settings::Current().bundleId;
    // The opener still records the attempt but reports failure, so one address is listed while
    // "Rate" stays unset.
    browser.opens = false;
    rate.OnRate_button();
    EXPECT_EQ(browser.opened.size(), 1u);
    EXPECT_FALSE(prefs->HasKey("Rate"));
    EXPECT_TRUE(dialog.IsOnSelf());
}

TEST_F(MenuParts, TheAlternativeStartKeepsItsToggleAsShadowAndLoadsTheGame) {
    struct Case { int presses; int shadow; };
    // The toggle starts true and each press flips it, so 0, 1 and 2 presses store 1, 0 and 1.
    for (auto [presses, shadow] : {Case{0, 1}, Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(presses);
        MenuTest& start = scene().CreateObject("Start").Add<MenuTest>();
        EXPECT_TRUE(start.toogle_);
        for (int i = 0; i < presses; ++i) start.OnStart();
        start.On_load();
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(prefs->GetInt("Shadow", -1), shadow);
        // On_load leaves the load pending and no loop runs here, so the test carries it out. The
        // next round then creates its object in the newly loaded scene.
        ASSERT_TRUE(engine::SceneLoader::LoadPendingScene());
        EXPECT_EQ(scene().name(), "models");
    }
}

TEST_F(MenuParts, TheTriggerLoadsTheGameSceneForThePlayerOnly) {
    engine::Loop loop;
    engine::PhysicsWorld physics;
    loop.AddHooks(physics);
    engine::SceneObject& gate = scene().CreateObject("Gate");
    auto& volume = gate.Add<engine::BoxCollider>();
    volume.size = {2, 2, 2};
    volume.trigger = true;
    gate.Add<lOAD>();
    engine::SceneObject& walker = scene().CreateObject("Creature");
    walker.Add<engine::CapsuleCollider>().radius = 0.3f;
    walker.transform().SetPosition({5, 0, 0});
    // The box reaches 1 unit from the origin and the walker stands at 5 with radius 0.3, so this
    // frame runs with nobody inside.
    loop.Frame(0.02f);

    walker.transform().SetPosition({0, 0, 0});   // someone else walks in
    loop.Frame(0.02f);
    EXPECT_FALSE(engine::SceneLoader::loadPending());
    EXPECT_NE(scene().name(), "models");

    // The player is created at the origin, inside the box, where the walker still stands; the tag
    // is what sets it apart.
    engine::SceneObject& player = scene().CreateObject("Player");
    player.tag = "Player";
    player.Add<engine::CapsuleCollider>().radius = 0.3f;
    loop.Frame(0.02f);   // the player enters; the game scene comes at the end of the frame
    EXPECT_EQ(scene().name(), "models");
    // The physics world is destroyed before the loop, being declared after it, so it is unhooked
    // first.
    loop.RemoveHooks(physics);
}
