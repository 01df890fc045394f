#include <gtest/gtest.h>

#include "creatures/WorldPanel.h"
#include "engine/core/SceneLoader.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

// A panel one unit wide (scale 1: a block) straight ahead of the camera at `distance`: how wide
// its image is drawn, in reference pixels.
float DrawnWidth(float distance) {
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
    world.OnAfterFrame();
    const float width = image.size.x;
    engine::SceneLoader::Reset();
    return width;
}

TEST(WorldPanel, ShrinksWithDistanceButStopsGrowingNearerThanItsNearestSize) {
    const float far = DrawnWidth(20.0f);
    const float atLimit = DrawnWidth(WorldPanel::kNearestSize);
    EXPECT_NEAR(atLimit / far, 20.0f / WorldPanel::kNearestSize, 0.01f);
    for (float near : {4.0f, 2.0f, 1.0f, 0.5f}) EXPECT_NEAR(DrawnWidth(near), atLimit, atLimit * 0.001f) << near;
}

}  // namespace
