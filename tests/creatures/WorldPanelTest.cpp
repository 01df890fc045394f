// A creature's info panel in the world: drawn where the player's camera sees it, and not at all
// while no player's camera looks (the map view has switched it off).
#include "creatures/WorldPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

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
    for (auto [cameraOn, shown] : {Case{true, true}, {false, false}, {true, true}}) {
        SCOPED_TRACE(cameraOn);
        camera->enabled = cameraOn;
        loop.Frame(0.02f);
        EXPECT_EQ(label->enabled, shown);
    }
    engine::SceneLoader::Reset();
}
