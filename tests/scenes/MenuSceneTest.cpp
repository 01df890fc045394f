// The main menu played headless as a player would: presses of the pointer (a mouse or a finger)
// on the drawn buttons through the GUI pass, keys, and what lands in the store, the browser and
// the advertising client. The game scene is a stand-in here, except where the real one is asked
// to go back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/GameInput.h"
#include "config/Settings.h"
#include "engine/ads/LocalAdService.h"
#include "engine/ads/ScriptedAdService.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameRate.h"
#include "engine/core/Loop.h"
#include "engine/core/OpenAddress.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Dropdown.h"
#include "engine/gui/GuiPass.h"
#include "engine/gui/Image.h"
#include "engine/gui/KeyHints.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/prefs/AsReader.h"
#include "engine/prefs/TempFolder.h"
#include "engine/render/Screen.h"
#include "scenes/GameMain.h"
#include "scenes/MenuScene.h"
#include "scenes/ModelsScene.h"

using engine::Key;

namespace {

// Every key a played world leaves in the store.
const std::vector<std::string> kWorldKeys = {"Trees", "PP", "(0 4 1)", "First", "First1", "First2", "Quibbets",
                                             "Count", "CountInWorld", "Balls", "Pers", "PlayerFar", "Shadow"};

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        engine::InputFeed::Reset();
        engine::FrameRate::target = 0;
        Settings::Current() = Settings{};
        Settings::Current().storePagePrefix = "https://shop.test/page?app=";
        Settings::Current().bundleId = "org.test.cubes";
        Settings::Current().privacyPolicyAddress = "https://policy.test/cubes";
        Settings::Current().adsGameId = "4242";
        SetScreen(1280, 720);
        MenuScene::Register();
        engine::SceneLoader::Register(ModelsScene::kName, [](engine::Scene& scene) { scene.CreateObject("World stand-in"); });
        loop.AddHooks(gui);
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
        engine::FrameRate::target = 0;
        Settings::Current() = Settings{};
    }

    static void SetScreen(int w, int h) {
        engine::Screen::width = w;
        engine::Screen::height = h;
    }
    void OpenMenu() {
        engine::SceneLoader::Load(MenuScene::kName);
        engine::SceneLoader::LoadPendingScene();
        Frames(2);
    }
    std::string SceneName() { return engine::SceneLoader::GetActiveScene().name(); }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine::InputFeed::BeginFrame();
            loop.Frame(seconds);
        }
    }
    template <class W = engine::Button>
    W* Shown(const char* name) {
        engine::SceneObject* object = engine::SceneLoader::GetActiveScene().Find(name);
        return object ? object->Get<W>() : nullptr;
    }
    // Presses where the widget is drawn, then lets go, a frame each: what the mouse and a finger do.
    void PressAt(engine::Rect r) {
        const engine::Vector2 at{r.x + r.width / 2, static_cast<float>(engine::Screen::height) - (r.y + r.height / 2)};
        engine::InputFeed::BeginFrame();
        engine::InputFeed::MovePointer(at);
        engine::InputFeed::PressMouseButton(0);
        loop.Frame(1.0f / 60.0f);
        engine::InputFeed::BeginFrame();
        engine::InputFeed::ReleaseMouseButton(0);
        loop.Frame(1.0f / 60.0f);
    }
    template <class W = engine::Button>
    void Press(const char* name) {
        W* widget = Shown<W>(name);
        ASSERT_TRUE(widget) << name << " is not shown";
        PressAt(widget->screenRect());
    }
    // The size choice shows its options side by side: a press on the one wanted.
    void ChooseSize(int option) {
        auto* sizes = Shown<engine::Dropdown>(MenuScene::kWorldSize);
        ASSERT_TRUE(sizes);
        const engine::Rect r = sizes->screenRect();
        const float width = r.width / static_cast<float>(sizes->options.size());
        PressAt({r.x + width * static_cast<float>(option), r.y, width, r.height});
    }
    void Tap(Key key, bool ctrlShift = false) {
        engine::InputFeed::BeginFrame();
        if (ctrlShift) {
            engine::InputFeed::PressKey(Key::LeftControl);
            engine::InputFeed::PressKey(Key::LeftShift);
        }
        engine::InputFeed::PressKey(key);
        loop.Frame(1.0f / 60.0f);
        engine::InputFeed::BeginFrame();
        engine::InputFeed::ReleaseKey(key);
        if (ctrlShift) {
            engine::InputFeed::ReleaseKey(Key::LeftControl);
            engine::InputFeed::ReleaseKey(Key::LeftShift);
        }
        loop.Frame(1.0f / 60.0f);
    }
    void SaveAWorld() {
        for (const std::string& key : kWorldKeys) prefs->SetString(key, "{}");
    }
    bool Shows(const char* name) { return engine::SceneLoader::GetActiveScene().Find(name) != nullptr; }

    engine::ScopedCurrentPrefs prefs;
    engine::ScopedAddressOpener browser;
    engine::ScopedAdvertising<engine::ScriptedAdService> ads;
    engine::Loop loop;
    engine::GuiPass gui;
};

}  // namespace

TEST_F(Menu, AFreshInstallCannotContinueAsksForARatingAndStartsASmallWorld) {
    engine::Debug::Capture log;
    OpenMenu();
    EXPECT_EQ(ads->initializeCalls, 1);
    EXPECT_EQ(ads->gameId, "4242");
    EXPECT_FALSE(ads->testMode);
    EXPECT_TRUE(log.Contains("advertising client version scripted 1"));
    EXPECT_EQ(engine::FrameRate::target, 100);

    ASSERT_TRUE(Shown(MenuScene::kContinue));
    EXPECT_FALSE(Shown(MenuScene::kContinue)->interactable);
    EXPECT_TRUE(Shows(MenuScene::kRatePrompt));
    EXPECT_EQ(Shown<engine::Dropdown>(MenuScene::kWorldSize)->options,
              (std::vector<std::string>{"Small world", "Medium world", "Large world"}));
    Press(MenuScene::kContinue);   // greyed: nothing happens
    EXPECT_EQ(SceneName(), MenuScene::kName);

    Press(MenuScene::kNewWorld);
    EXPECT_EQ(SceneName(), ModelsScene::kName);
    EXPECT_EQ(prefs->GetInt("StartSize"), 3);
    EXPECT_TRUE(browser.opened.empty());
}

TEST_F(Menu, TheThirdSizeKeepsFiveAndTheRatingAcrossTheWipeAndNothingElse) {
    SaveAWorld();
    prefs->SetInt("Rate", 1);
    OpenMenu();
    EXPECT_TRUE(Shown(MenuScene::kContinue)->interactable);
    EXPECT_FALSE(Shows(MenuScene::kRatePrompt));
    ChooseSize(1);
    EXPECT_EQ(prefs->GetInt("StartSize"), 4);   // stored at once
    ChooseSize(2);
    EXPECT_EQ(Shown<engine::Dropdown>(MenuScene::kWorldSize)->value(), 2);
    EXPECT_EQ(prefs->GetInt("StartSize"), 5);
    Press(MenuScene::kNewWorld);
    EXPECT_EQ(SceneName(), ModelsScene::kName);
    EXPECT_EQ(prefs->GetInt("StartSize"), 5);
    EXPECT_EQ(prefs->GetInt("Rate"), 1);
    for (const std::string& key : kWorldKeys) EXPECT_FALSE(prefs->HasKey(key)) << key;
}

// The store cannot take the wipe when New world is pressed (it can be read but not written): the
// old world is not deleted, so no new one starts under its name. The player stays in the menu, the
// saved world whole and still to be continued.
TEST_F(Menu, AWipeThatCannotLandLeavesThePlayerInTheMenuWithTheWorldWhole) {
    TempFolder folder;
    {
        auto file = engine::Prefs::OpenFile(folder / "prefs.sqlite");
        for (const std::string& key : kWorldKeys) file->SetString(key, "{}");
    }
    const int status = AsReader(folder.path, [&] {
        engine::ScopedCurrentPrefs store(engine::Prefs::OpenFile(folder / "prefs.sqlite"));
        if (store->InMemory() || !store->ReadOnly()) return 1;
        OpenMenu();
        if (!Shown(MenuScene::kContinue)->interactable) return 2;
        engine::Debug::Capture log;
        Press(MenuScene::kNewWorld);
        if (SceneName() != MenuScene::kName) return 3;
        if (!log.Contains("no new world was started")) return 4;
        for (const std::string& key : kWorldKeys)
            if (!store->HasKey(key)) return 5;
        const engine::Button* again = Shown(MenuScene::kContinue);
        if (!again) return 6;   // the page is back, not an empty menu
        if (!again->interactable) return 7;
        return 0;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(Menu, BackFromAContinuedWorldAnUntouchedSizeIsTheSmallestAgain) {
    SaveAWorld();
    OpenMenu();
    ChooseSize(1);
    ChooseSize(2);
    Press(MenuScene::kContinue);
    EXPECT_EQ(SceneName(), ModelsScene::kName);
    EXPECT_EQ(prefs->GetInt("StartSize"), 5);
    for (const std::string& key : kWorldKeys) EXPECT_TRUE(prefs->HasKey(key)) << key;   // continuing wipes nothing

    OpenMenu();   // what the pause screen's Back to menu does
    EXPECT_EQ(Shown<engine::Dropdown>(MenuScene::kWorldSize)->value(), 0);   // it shows what it means
    EXPECT_EQ(prefs->GetInt("StartSize"), 5);
    Press(MenuScene::kNewWorld);
    EXPECT_EQ(prefs->GetInt("StartSize"), 3);
    EXPECT_EQ(ads->initializeCalls, 1);   // two visits of the menu, one start of the client
}

TEST_F(Menu, OnceRatedThePromptIsGoneForGoodAlsoAfterANewWorld) {
    OpenMenu();
    Press(MenuScene::kRate);
    ASSERT_TRUE(Shows(MenuScene::kWarning));
    Press(MenuScene::kBack);   // the word before the store page, and back: nothing opened
    EXPECT_FALSE(Shows(MenuScene::kWarning));
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_FALSE(prefs->HasKey("Rate"));

    Press(MenuScene::kRate);
    Press(MenuScene::kOpenStore);
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://shop.test/page?app=org.test.cubes"});
    EXPECT_EQ(prefs->GetInt("Rate"), 1);
    EXPECT_FALSE(Shows(MenuScene::kWarning));
    EXPECT_FALSE(Shows(MenuScene::kRatePrompt));

    Press(MenuScene::kNewWorld);
    OpenMenu();
    EXPECT_FALSE(Shows(MenuScene::kRatePrompt));
}

TEST_F(Menu, NotNowHidesThePromptForThisVisitOnly) {
    OpenMenu();
    Press(MenuScene::kNotNow);
    EXPECT_FALSE(Shows(MenuScene::kRatePrompt));
    EXPECT_TRUE(browser.opened.empty());
    OpenMenu();
    EXPECT_TRUE(Shows(MenuScene::kRatePrompt));
}

TEST_F(Menu, ThePrivacyPanelTogglesAndItsLinkOpensThePolicyAndClosesIt) {
    OpenMenu();
    Press(MenuScene::kPrivacyButton);
    ASSERT_TRUE(Shows(MenuScene::kPrivacyPanel));
    Press(MenuScene::kPrivacyClose);
    EXPECT_FALSE(Shows(MenuScene::kPrivacyPanel));
    Press(MenuScene::kPrivacyButton);
    ASSERT_TRUE(Shows(MenuScene::kPrivacyPanel));
    // The link lies over New world: the press is the panel's alone.
    Press(MenuScene::kPrivacyLink);
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://policy.test/cubes"});
    EXPECT_FALSE(Shows(MenuScene::kPrivacyPanel));
    Frames(2);
    EXPECT_EQ(SceneName(), MenuScene::kName);
}

TEST_F(Menu, TheKeysWalkTheButtonsStepTheSizeAndPress) {
    OpenMenu();
    Frames(1);
    // Continue is greyed, so the focus starts on New world.
    Tap(Key::UpArrow);     // the size
    Tap(Key::RightArrow);  // Medium
    EXPECT_EQ(prefs->GetInt("StartSize"), 4);
    Tap(Key::LeftArrow);
    Tap(Key::LeftArrow);   // round to Large
    EXPECT_EQ(prefs->GetInt("StartSize"), 5);
    Tap(Key::Tab);         // New world
    Tap(Key::Return);
    EXPECT_EQ(SceneName(), ModelsScene::kName);
    EXPECT_EQ(prefs->GetInt("StartSize"), 5);
}

TEST_F(Menu, EscapeClosesAPanelAndTheKeysThenWorkThePageAgain) {
    OpenMenu();
    Press(MenuScene::kPrivacyButton);
    Tap(Key::Return);   // the link has the panel's focus
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://policy.test/cubes"});
    Press(MenuScene::kPrivacyButton);
    Tap(Key::Escape);
    EXPECT_FALSE(Shows(MenuScene::kPrivacyPanel));
    EXPECT_EQ(SceneName(), MenuScene::kName);
}

// The menu held either way on a phone and on a desktop: everything on the screen, no two controls
// of a page over each other, and every control finger-sized.
TEST_F(Menu, EveryControlIsOnTheScreenApartAndFingerSizedInAnyWindow) {
    struct Case { int w, h; };
    for (auto [w, h] : {Case{1280, 720}, {390, 844}, {844, 390}, {1170, 2532}, {720, 1280}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        SetScreen(w, h);
        OpenMenu();
        for (const char* page : {MenuScene::kCanvas, MenuScene::kWarning, MenuScene::kPrivacyPanel}) {
            SCOPED_TRACE(page);
            if (std::string(page) == MenuScene::kWarning) Press(MenuScene::kRate);
            if (std::string(page) == MenuScene::kPrivacyPanel) {
                Press(MenuScene::kBack);
                Press(MenuScene::kPrivacyButton);
            }
            engine::SceneObject* root = engine::SceneLoader::GetActiveScene().Find(page);
            ASSERT_TRUE(root);
            std::vector<engine::Rect> controls;
            for (engine::Button* b : root->GetAllInChildren<engine::Button>()) controls.push_back(b->screenRect());
            for (engine::Dropdown* d : root->GetAllInChildren<engine::Dropdown>()) controls.push_back(d->screenRect());
            ASSERT_GE(controls.size(), 2u);
            const float shortSide = static_cast<float>(std::min(w, h));
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const engine::Rect r = controls[i];
                SCOPED_TRACE(i);
                EXPECT_GE(r.x, 0.0f);
                EXPECT_GE(r.y, 0.0f);
                EXPECT_LE(r.xMax(), static_cast<float>(w));
                EXPECT_LE(r.yMax(), static_cast<float>(h));
                EXPECT_GE(r.height, shortSide * 0.1f);   // 39 of a 390-wide phone's pixels
                for (std::size_t j = i + 1; j < controls.size(); ++j) EXPECT_FALSE(r.Overlaps(controls[j])) << j;
            }
            for (engine::Text* t : root->GetAllInChildren<engine::Text>()) {
                const engine::Rect r = t->screenRect();
                EXPECT_GE(r.x, 0.0f) << t->text;
                EXPECT_LE(r.xMax(), static_cast<float>(w)) << t->text;
                EXPECT_GE(r.y, 0.0f) << t->text;
                EXPECT_LE(r.yMax(), static_cast<float>(h)) << t->text;
            }
        }
    }
}

TEST_F(Menu, TheGameSceneCanGoBackToTheMenu) {
    engine::SceneLoader::Reset();
    GameInput::Install();
    RegisterGameScenes();
    ASSERT_TRUE(engine::SceneLoader::IsRegistered(MenuScene::kName));
    engine::SceneLoader::Load(ModelsScene::kName);
    engine::SceneLoader::LoadPendingScene();
    ASSERT_EQ(SceneName(), ModelsScene::kName);
    engine::SceneLoader::Load(MenuScene::kName);   // what Back to menu asks
    Frames(1);
    EXPECT_EQ(SceneName(), MenuScene::kName);
    EXPECT_TRUE(engine::Input::cursorVisible);
    EXPECT_FALSE(engine::Input::cursorLocked);
}

// The placeholder video tried from the menu with the keys, over the menu and deaf to it; a result
// that comes after the menu was left is dropped, never said to a menu that is gone.
class MenuWithTheLocalService : public Menu {
protected:
    engine::ScopedAdvertising<engine::LocalAdService> local;
};

// Escape over a panel with a video playing is the video's alone: it skips it, and the panel
// under it stays open until a second Escape closes it.
TEST_F(MenuWithTheLocalService, EscapeSkipsAVideoOverAPanelAndLeavesThePanelOpen) {
    engine::Debug::Capture log;
    OpenMenu();
    Press(MenuScene::kPrivacyButton);
    ASSERT_TRUE(Shows(MenuScene::kPrivacyPanel));
    Tap(Key::A, true);
    ASSERT_TRUE(local->playing());
    Frames(300, 0.02f);   // 6 s: it may be skipped
    Tap(Key::Escape);
    Frames(1);
    EXPECT_TRUE(log.Contains("advertisement finished: Skipped"));
    EXPECT_TRUE(Shows(MenuScene::kPrivacyPanel));
    Tap(Key::Escape);
    EXPECT_FALSE(Shows(MenuScene::kPrivacyPanel));
}

TEST_F(MenuWithTheLocalService, TheHiddenKeysPlayThePlaceholderAndItsResultIsLoggedOrDropped) {
    engine::Debug::Capture log;
    OpenMenu();
    EXPECT_TRUE(local->IsInitialized());
    EXPECT_EQ(local->gameId(), "4242");
    Tap(Key::A, true);
    ASSERT_TRUE(local->playing());
    EXPECT_FLOAT_EQ(local->playing()->length(), 15.0f);
    Press(MenuScene::kNewWorld);   // under the video: nothing
    Tap(Key::Return);              // the menu's keys are the video's now
    EXPECT_EQ(SceneName(), MenuScene::kName);
    Frames(300, 0.02f);            // 6 s
    Tap(Key::Escape);
    Frames(1);
    EXPECT_TRUE(log.Contains("advertisement finished: Skipped"));
    EXPECT_EQ(SceneName(), MenuScene::kName);

    Tap(Key::I, true);
    ASSERT_TRUE(local->playing());
    EXPECT_FLOAT_EQ(local->playing()->length(), 8.0f);
    Frames(500, 0.02f);            // to the end
    ASSERT_TRUE(local->playing()->Close());
    engine::SceneLoader::Load(ModelsScene::kName);   // the menu is left before the result is said
    engine::SceneLoader::LoadPendingScene();
    Frames(3);
    EXPECT_FALSE(log.Contains("advertisement finished: Finished"));
}

// The yellow frame says where Enter goes: it shows while a keyboard is in use, never on a phone.
TEST_F(Menu, TheFocusFrameShowsOnlyWhileAKeyboardIsInUse) {
    for (auto [keys, bars] : {std::pair{true, 4}, {false, 0}}) {
        SCOPED_TRACE(keys);
        engine::KeyHints::shown = keys;
        OpenMenu();
        const engine::Scene& scene = engine::SceneLoader::GetActiveScene();
        int shown = 0;
        for (std::size_t i = 0; i < scene.objectCount(); ++i)
            if (const engine::SceneObject& o = scene.objectAt(i); o.name == "Focus" && o.IsOn())
                if (const auto* bar = o.Get<engine::Image>(); bar && bar->enabled) ++shown;
        EXPECT_EQ(shown, bars);
    }
    engine::KeyHints::shown = true;
}
