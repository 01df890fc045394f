/*
 * Checks how a WorldPanel draws the widgets of a canvas standing in the world: their size by
 * distance, their place on the screen, and when they are hidden. The panel does its work once a
 * frame, after the frame, by rewriting the size and enabled state of the widgets below it, so a
 * test changes the world, runs a frame and then reads the widgets. The scene, the screen size, the
 * time and SceneState are shared by the whole process, so tests set the ones they depend on before
 * they start.
 */
#include <gtest/gtest.h>

#include "creatures/WorldPanel.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "state/SceneState.h"
#include "voxel/BlockSet.h"
#include "voxel/Cube.h"
#include "voxel/Map.h"

namespace {

// A panel one unit wide (scale 1: a block) straight ahead of the camera at `distance`: how wide
// its image is drawn, in reference pixels.
float DrawnWidth(float distance) {
    // Each call starts from an empty scene, so the camera and panel of an earlier call cannot
    // affect this one and widths for different distances can be compared.
    engine::SceneLoader::Reset();
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::Scene& scene = engine::SceneLoader::GetActiveScene();
    engine::SceneObject& eye = scene.CreateObject("Eye");
    eye.tag = "MainCamera";
    eye.Add<engine::Camera>();
    engine::SceneObject& panel = scene.CreateObject("Panel");
    panel.transform().SetPosition({0.0f, 0.0f, distance});
    panel.Add<engine::Canvas>();
    auto& image = scene.CreateObject("Picture", &panel.transform()).Add<engine::Image>();
    image.size = {1.0f, 1.0f};
    auto& world = panel.Add<WorldPanel>();
    // Called directly instead of through a Loop, so the panel is laid out exactly once. It
    // overwrites image.size, which until now held the size in world units, with the drawn size.
    world.OnAfterFrame();
    // Read before the reset, because the image belongs to the scene that the reset empties.
    const float width = image.size.x;
    engine::SceneLoader::Reset();
    return width;
}

TEST(WorldPanel, ShrinksWithDistanceButStopsGrowingNearerThanItsNearestSize) {
    const float far = DrawnWidth(20.0f);
    const float atLimit = DrawnWidth(WorldPanel::kNearestSize);
    // Drawn width goes as one over distance, so the ratio of the widths is the inverse ratio of
    // the distances. Nearer than the limit the width must stay as it is at the limit, within a
    // tenth of a percent.
    EXPECT_NEAR(atLimit / far, 20.0f / WorldPanel::kNearestSize, 0.01f);
    for (float near : {4.0f, 2.0f, 1.0f, 0.5f}) EXPECT_NEAR(DrawnWidth(near), atLimit, atLimit * 0.001f) << near;
}

// While no player's camera looks (the map view has switched it off) nothing of the world is labelled.
TEST(WorldPanel, ItsWidgetsHideWhileNoMainCameraLooksAndComeBackWithIt) {
    engine::SceneLoader::Reset();
    engine::Time::Reset();
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::Camera* camera = nullptr;
    engine::Text* label = nullptr;
    engine::SceneLoader::GetActiveScene().Build([&](engine::Scene& s) {
        engine::SceneObject& eye = s.CreateObject("Eye");
        eye.tag = "MainCamera";
        camera = &eye.Add<engine::Camera>();
        engine::SceneObject& panel = s.CreateObject("Panel");
        panel.transform().SetPosition({0.0f, 0.0f, 5.0f});
        panel.Add<engine::Canvas>();
        panel.Add<WorldPanel>();
        label = &s.CreateObject("Label", &panel.transform()).Add<engine::Text>();
    });
    engine::Loop loop;
    struct Case { bool cameraOn; bool shown; };
    // The third case repeats the first on purpose: it shows that the panel turns its widgets back
    // on after having hidden them.
    for (auto [cameraOn, shown] : {Case{true, true}, {false, false}, {true, true}}) {
        SCOPED_TRACE(cameraOn);
        camera->enabled = cameraOn;
        loop.Frame(0.02f);
        EXPECT_EQ(label->enabled, shown);
    }
    engine::SceneLoader::Reset();
}

// A creature standing in the world with its panel over it (a frame and a line of odds), the
// camera at the origin looking along +z, and a map where a wall may hide it.
class PanelOnACreature : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        SceneState::Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        blocks.Add(&stone);
        blocks.OnActivated();
        engine::Scene& s = engine::SceneLoader::GetActiveScene();
        map = &s.CreateObject("World").Add<Map>(&blocks);
        engine::SceneObject& eye = s.CreateObject("Eye");
        eye.tag = "MainCamera";
        eye.Add<engine::Camera>();
        creature = &s.CreateObject("Creature");
        engine::SceneObject& info = s.CreateObject("Info", &creature->transform());
        info.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        // Widgets are sized in canvas units, and this scale turns them into world units: the frame
        // of 740 by 330 becomes 2.22 by 0.99 blocks, hung 1.5 above the creature's feet.
        info.transform().SetLocalScale(engine::Vector3(0.003f));
        info.Add<engine::Canvas>().sortingOrder = -1;
        info.Add<WorldPanel>();
        frame = &s.CreateObject("Frame", &info.transform()).Add<engine::Image>();
        frame->size = {740.0f, 330.0f};
        odds = &s.CreateObject("Odds", &info.transform()).Add<engine::Text>();
        odds->size = {460.0f, 90.0f};
        odds->fontSize = 38.0f;
        odds->text = "Chance to catch: 40%";
    }
    // The scene has to go here, while the fixture's members still exist: the map in it was given a
    // pointer to blocks, which is destroyed after TearDown.
    void TearDown() override {
        engine::SceneLoader::Reset();
        SceneState::Reset();
    }
    // Moves the creature and runs one frame, so the widgets read afterwards match the new place.
    // Screen size or other settings must be changed before the call to count in that frame.
    void StandAt(engine::Vector3 feet) {
        creature->transform().SetPosition(feet);
        loop.Frame(0.02f);
    }
    Cube stone{"Stone"};
    BlockSet blocks;
    Map* map = nullptr;
    engine::SceneObject* creature = nullptr;
    engine::Image* frame = nullptr;
    engine::Text* odds = nullptr;
    engine::Loop loop;
};

TEST_F(PanelOnACreature, ItIsNotDrawnThroughTheBlocksThatHideTheCreature) {
    StandAt({0.0f, -1.0f, 8.0f});
    EXPECT_TRUE(frame->enabled);
    // The wall stands halfway to the creature at z = 8. With feet at y = -1 and the panel at 0.5,
    // the lines of sight cross z = 4 between y = -0.5 and 0.25, well inside the rows from -2 to 2.
    for (int y = -2; y <= 2; ++y)
        for (int x = -1; x <= 1; ++x) map->SetBlock(&stone, x, y, 4);   // a wall between
    loop.Frame(0.02f);
    EXPECT_FALSE(frame->enabled);
    EXPECT_FALSE(odds->enabled);
}

// Far off, its text stays as large as the HUD's smallest, on a phone held upright too; the panel
// grows with it.
TEST_F(PanelOnACreature, ItsTextIsNeverSmallerThanTheHudsAtAnyDistance) {
    struct Case { int width, height; float far; };
    for (auto [width, height, far] : {Case{1280, 720, 6.0f}, {1280, 720, 20.0f}, {1280, 720, 40.0f}, {1170, 2532, 6.0f},
                                      {1170, 2532, 30.0f}}) {
        SCOPED_TRACE(far);
        engine::Screen::width = width;
        engine::Screen::height = height;
        StandAt({0.0f, -1.0f, far});
        ASSERT_TRUE(odds->enabled);
        // The small allowance is for float rounding, as a far panel may sit exactly on the limit.
        // The frame must still be wider than the text, which fails if only the font is enlarged.
        EXPECT_GE(odds->fontSize, WorldPanel::kSmallestText - 1e-3f);
        EXPECT_GT(frame->size.x, odds->size.x);
    }
}

// Near the edge of the view it moves in rather than being cut.
TEST_F(PanelOnACreature, ItIsKeptWholeOnTheScreen) {
    // One place past each side and one past the top: with feet at 1.5 the panel's centre is at y =
    // 3, only 6 ahead, about 27 degrees up.
    for (engine::Vector3 feet : {engine::Vector3{4.0f, -1.0f, 6.0f}, {-4.0f, -1.0f, 6.0f}, {0.0f, 1.5f, 6.0f}}) {
        SCOPED_TRACE(feet.x);
        StandAt(feet);
        ASSERT_TRUE(frame->enabled);
        const engine::Rect r = frame->screenRect();
        // Half a pixel of slack on each edge allows for rounding when the panel is pushed right up
        // against the border.
        EXPECT_GE(r.x, -0.5f);
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.xMax(), 1280.5f);
        EXPECT_LE(r.yMax(), 720.5f);
    }
}

TEST_F(PanelOnACreature, ItShowsOnlyInTheClearWorldView) {
    StandAt({0.0f, -1.0f, 8.0f});
    struct Case { const char* over; bool* flag; };
    // Each flag is set alone and cleared before the next, so each is shown to hide the panel by
    // itself, and the panel to return once it is cleared.
    for (auto [over, flag] : {Case{"bag", &SceneState::current.bag_open}, {"catching", &SceneState::current.catchIsGoing},
                              {"picker", &SceneState::current.picker_open}}) {
        SCOPED_TRACE(over);
        *flag = true;
        loop.Frame(0.02f);
        EXPECT_FALSE(frame->enabled);
        *flag = false;
        loop.Frame(0.02f);
        EXPECT_TRUE(frame->enabled);
    }
    // A time scale of zero is the paused game; frames still run, so the panel gets its chance to
    // hide.
    engine::Time::timeScale = 0.0f;
    loop.Frame(0.02f);
    EXPECT_FALSE(frame->enabled);
    // Put back by hand because the time scale outlives the scene and TearDown does not reset it.
    engine::Time::timeScale = 1.0f;
}

}  // namespace

