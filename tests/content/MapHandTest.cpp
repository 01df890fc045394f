// The hand that raises the map, built as the game scene builds it under the world camera: where
// it rests and where it holds the map in the view, and how its states follow the bool "Map".
#include "content/MapHand.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/Screen.h"
#include "state/SceneState.h"
#include "ui/MapAnimEndStart.h"

namespace {

class MapHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        SceneState::Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::SceneLoader::GetActiveScene().Build([&](engine::Scene& s) {
            engine::SceneObject& eye = s.CreateObject("Eye");
            eye.transform().SetPosition({3.0f, 70.0f, -8.0f});
            camera = &eye.Add<engine::Camera>();
            camera->fieldOfView = 70.0f;
            hand = &MapHand::Build(s, eye.transform()).animator;
        });
        model = engine::SceneLoader::GetActiveScene().Find("Model");
        loop.Frame(0.01f);
    }
    void TearDown() override { engine::SceneLoader::Reset(); }
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += 0.01f) loop.Frame(0.01f);
    }
    engine::Vector3 OnScreen() const { return camera->WorldToViewportPoint(model->transform().Position()); }

    engine::Loop loop;
    engine::Camera* camera = nullptr;
    engine::Animator* hand = nullptr;
    engine::SceneObject* model = nullptr;
};

}  // namespace

TEST_F(MapHandTest, RestsBelowTheViewAndHoldsTheMapUpAtTheLowerRightAfter085Seconds) {
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->Get<engine::MeshDrawer>(), nullptr);
    EXPECT_EQ(hand->currentState(), "NON");
    const float resting = OnScreen().y;
    EXPECT_LT(resting, -0.1f);   // below the bottom of the view

    SceneState::current.anim_map = true;
    hand->SetBool("Map", true);
    loop.Frame(0.01f);
    EXPECT_EQ(hand->currentState(), MapHand::kOpening);
    EXPECT_TRUE(hand->Get<MapAnimEndStart>()->openPending());   // leaving "NON" started the wait
    RunFor(0.4f);
    const float halfWay = OnScreen().y;
    EXPECT_GT(halfWay, resting);   // on its way up
    RunFor(0.5f);
    const engine::Vector3 held = OnScreen();
    EXPECT_GT(held.y, halfWay);
    EXPECT_GT(held.x, 0.5f);   // right of the middle
    EXPECT_LT(held.x, 1.0f);
    EXPECT_GT(held.y, 0.0f);   // in the lower half
    EXPECT_LT(held.y, 0.5f);
    EXPECT_GT(held.z, camera->nearClipPlane);

    hand->SetBool("Map", false);
    loop.Frame(0.01f);
    EXPECT_EQ(hand->currentState(), "MapClose");
    EXPECT_TRUE(SceneState::current.anim_map);
    RunFor(MapHand::kLowerSeconds + 0.03f);
    EXPECT_EQ(hand->currentState(), "NON");
    EXPECT_FALSE(SceneState::current.anim_map);   // leaving "MapClose" ended the animation
    EXPECT_LT(OnScreen().y, -0.1f);
}
