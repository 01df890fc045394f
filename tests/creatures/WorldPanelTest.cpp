/*
 * Checks how WorldPanel sizes the widgets under it by distance and hides them when no main camera
 * looks. One test measures an image's width by calling the panel's after-frame step directly; the
 * other runs whole frames and switches the camera off and on. Both use the shared active scene and
 * screen size, so the scene is reset before and after.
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

namespace {

// A panel one unit wide (scale 1: a block) straight ahead of the camera at `distance`: how wide
// its image is drawn, in reference pixels.
float DrawnWidth(float distance) {
    // Without a fresh scene the eye and panel of the previous measurement would still be there.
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
    // No loop runs here, so the step is called by hand; it replaces the 1 by 1 size with the drawn
    // one.
    world.OnAfterFrame();
    const float width = image.size.x;
    engine::SceneLoader::Reset();
    return width;
}

TEST(WorldPanel, ShrinksWithDistanceButStopsGrowingNearerThanItsNearestSize) {
    const float far = DrawnWidth(20.0f);
    const float atLimit = DrawnWidth(WorldPanel::kNearestSize);
    // Width falls as one over distance, so the two widths stand in the inverse ratio of their
    // distances.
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
    // One scene goes through the cases in order: the third shows that the hiding is undone, which
    // a fresh scene could not.
    for (auto [cameraOn, shown] : {Case{true, true}, {false, false}, {true, true}}) {
        SCOPED_TRACE(cameraOn);
        camera->enabled = cameraOn;
        loop.Frame(0.02f);
        EXPECT_EQ(label->enabled, shown);
    }
    engine::SceneLoader::Reset();
}

}  // namespace
