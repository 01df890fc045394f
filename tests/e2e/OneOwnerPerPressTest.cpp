// Presses and keys in the whole game scene, as the mouse and keyboard make them: each goes to one
// owner. A click on the pause screen's New world does not also answer its question, the free
// mouse works the on-screen buttons without the window taking it back, and Escape on a playing
// advertisement skips it without pausing the game under it.
#include <gtest/gtest.h>

#include "EditingGame.h"
#include "engine/ads/Advertising.h"
#include "engine/ads/LocalAdService.h"
#include "engine/ads/PlaceholderVideo.h"
#include "engine/gui/Button.h"

namespace {

using engine::Vector3;

class OneOwnerPerPress : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        ASSERT_TRUE(game.Load());
        ASSERT_TRUE(engine::Input::cursorLocked);   // the player looks around from the start
    }
    engine::Button* Shown(const char* name) {
        engine::SceneObject* object = game.scene().Find(name);
        return object && object->IsOn() ? object->Get<engine::Button>() : nullptr;
    }
    // The pointer at the middle of the named button; pressed there and released a frame later, or
    // both within one frame.
    void ClickOn(const char* name, bool withinOneFrame = false) {
        engine::Button* button = Shown(name);
        ASSERT_TRUE(button) << name << " is not shown";
        const engine::Rect r = button->screenRect();
        const engine::Vector2 at{r.x + r.width / 2, static_cast<float>(engine::Screen::height) - (r.y + r.height / 2)};
        game.input.MovePointer(game.frame, at).PressMouseButton(game.frame, 0);
        game.input.ReleaseMouseButton(game.frame + (withinOneFrame ? 0 : 1), 0);
        game.Frames(3);
    }
    void Tap(engine::Key key) {
        game.input.TapKey(game.frame, key);
        game.Frames(2);
    }

    EditingGame game;
};

Vector3 Centre(Vector3i cell) { return {float(cell.x), float(cell.y), float(cell.z)}; }

}  // namespace

// The click on New world brings up "Yes, start a new world" in its place; that click must not
// also press it, however short. Only a press of its own throws the world away.
TEST_F(OneOwnerPerPress, NewWorldOnThePauseScreenAsksAgainAndOnlyASecondPressAnswers) {
    for (bool withinOneFrame : {false, true}) {
        SCOPED_TRACE(withinOneFrame);
        Tap(engine::Key::Escape);
        ASSERT_EQ(engine::Time::timeScale, 0.0f);
        engine::SceneObject* player = &game.player();
        ClickOn("New world", withinOneFrame);
        EXPECT_TRUE(Shown("Yes, start a new world"));
        EXPECT_FALSE(Shown("New world"));
        EXPECT_EQ(&game.player(), player);   // the same scene: nothing was thrown away
        Tap(engine::Key::Escape);             // resumed; the next pause asks afresh
        ASSERT_EQ(engine::Time::timeScale, 1.0f);
    }
    Tap(engine::Key::Escape);
    ClickOn("New world");
    engine::SceneObject* player = &game.player();
    ClickOn("Yes, start a new world");
    game.Frames(2);
    EXPECT_NE(game.scene().Find(ModelsScene::kPlayer), player);   // a new world is being built
}

// Tab frees the mouse to work the on-screen buttons as a finger does: Dig digs, Blocks opens the
// picker, and neither makes the window take the mouse back, so nothing digs behind them.
TEST_F(OneOwnerPerPress, AfterTabTheButtonsWorkAndTheWindowLeavesTheMouseFree) {
    const std::optional<Vector3i> spot = game.FlatGround(0, 0);
    ASSERT_TRUE(spot);
    game.StandAt(Centre(*spot) + Vector3(0.0f, 0.5f, 0.0f));
    const Vector3i dug = *spot + Vector3i(0, 0, 2);
    game.Aim(Centre(dug) + Vector3(0.0f, 0.5f, 0.0f));
    Tap(engine::Key::Tab);
    ASSERT_FALSE(engine::Input::cursorLocked);
    for (bool withinOneFrame : {false, true}) {
        SCOPED_TRACE(withinOneFrame);
        game.map().SetBlockAndRecompute(BlockData(game.Type("Stone")), dug);
        ClickOn("Dig", withinOneFrame);
        EXPECT_TRUE(game.map().GetBlock(dug).IsEmpty());   // the button dug
        EXPECT_FALSE(engine::Input::cursorLocked);          // and the mouse stayed free
    }
    const Vector3i below = dug - Vector3i(0, 1, 0);
    game.Aim(Centre(below) + Vector3(0.0f, 0.5f, 0.0f));
    ClickOn("Blocks");
    EXPECT_TRUE(game.picker().show);
    EXPECT_FALSE(game.map().GetBlock(below).IsEmpty());   // the press on Blocks dug nothing
    EXPECT_FALSE(engine::Input::cursorLocked);
}

// A free mouse's click in the world takes the pointer back and does nothing else, also when the
// press and the release fall in one frame.
TEST_F(OneOwnerPerPress, TheClickThatTakesThePointerDigsNothingEvenWithinOneFrame) {
    const std::optional<Vector3i> spot = game.FlatGround(0, 0);
    ASSERT_TRUE(spot);
    game.StandAt(Centre(*spot) + Vector3(0.0f, 0.5f, 0.0f));
    const Vector3i cell = *spot + Vector3i(0, 0, 2);
    game.Aim(Centre(cell) + Vector3(0.0f, 0.5f, 0.0f));
    Tap(engine::Key::Tab);
    const engine::Vector2 middle{engine::Screen::width * 0.5f, engine::Screen::height * 0.5f};
    game.input.MovePointer(game.frame, middle).TapMouseButton(game.frame, 0);
    game.Frames(2);
    EXPECT_TRUE(engine::Input::cursorLocked);
    EXPECT_FALSE(game.map().GetBlock(cell).IsEmpty());
}

// Escape on a playing advertisement is the advertisement's alone: before its 5 seconds it does
// nothing, after them it skips; the game under it never pauses.
TEST_F(OneOwnerPerPress, EscapeOnAPlayingAdvertisementNeverAlsoPauses) {
    auto* local = dynamic_cast<engine::LocalAdService*>(&engine::Advertising::Current());
    ASSERT_TRUE(local);
    if (!local->IsInitialized()) local->Initialize("0000000", true);
    std::vector<engine::ShowResult> heard;
    local->Show(*local->GetPlacementContent("video"), [&heard](engine::ShowResult r) { heard.push_back(r); });
    ASSERT_TRUE(local->playing());
    game.Frames(1);
    EXPECT_FALSE(engine::Input::cursorLocked);   // the video is worked by presses
    Tap(engine::Key::Escape);
    EXPECT_TRUE(local->playing());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    game.Frames(static_cast<int>(engine::PlaceholderVideo::kSkipAfter / engine::Time::stepTime) + 5);
    Tap(engine::Key::Escape);
    game.Frames(2);
    EXPECT_EQ(heard, std::vector<engine::ShowResult>{engine::ShowResult::Skipped});
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("Resume"));   // no pause screen under it
    EXPECT_TRUE(engine::Input::cursorLocked);   // back to looking around
}
