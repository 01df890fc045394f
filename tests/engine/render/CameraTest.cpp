/*
 * Checks the camera's conversions between world, viewport and screen, and how Camera::main() picks
 * a camera. Each test builds its own Scene, and the projection tests first set the static Screen
 * size, since pixel positions depend on it.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/math/Maths.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Camera, WorldRightAndUpAppearRightAndUpOnScreen) {
    Screen::width = 200;
    Screen::height = 100;
    Scene scene;
    Camera& camera = scene.CreateObject("eye").Add<Camera>();
    struct Case { Vector3 world; float x, y; };
    for (auto [world, x, y] : {Case{{0, 0, 10}, 0.5f, 0.5f}, Case{{3, 0, 10}, 0.75f, 0.5f},
                               Case{{0, 3, 10}, 0.5f, 0.75f}, Case{{-3, -3, 10}, 0.25f, 0.25f}}) {
        SCOPED_TRACE(world.x + 10 * world.y);
        const Vector3 v = camera.WorldToViewportPoint(world);
        // Reduces a coordinate to left, centre or right of 0.5, so 0.75 only means "right" and the
        // test does not depend on the field of view.
        auto side = [](float value) { return value > 0.5001f ? 1 : value < 0.4999f ? -1 : 0; };
        EXPECT_EQ(side(v.x), side(x));
        EXPECT_EQ(side(v.y), side(y));
        EXPECT_NEAR(v.z, 10.0f, 1e-4f);
    }
}

TEST(Camera, RayThroughTheCentreRunsAlongTheViewAndHitsWhatProjectsThere) {
    Screen::width = 200;
    Screen::height = 100;
    Scene scene;
    SceneObject& eye = scene.CreateObject("eye");
    eye.transform().SetPosition({1, 2, 3});
    eye.transform().SetRotation(Maths::Euler(20, 30, 0));
    Camera& camera = eye.Add<Camera>();

    const Ray centre = camera.ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_NEAR(glm::dot(centre.direction, eye.transform().forward()), 1.0f, 1e-4f);

    // A round trip: pixel (150, 20) becomes a ray, the point 7 units along it is projected back,
    // and the same pixel must result.
    const Vector3 target = camera.ScreenPointToRay({150, 20, 0}).GetPoint(7.0f);
    const Vector3 back = camera.WorldToScreenPoint(target);
    EXPECT_NEAR(back.x, 150.0f, 0.05f);
    EXPECT_NEAR(back.y, 20.0f, 0.05f);
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    Scene scene;
    Camera& other = scene.CreateObject("other").Add<Camera>();
    SceneObject& playerEye = scene.CreateObject("player eye");
    playerEye.tag = "MainCamera";
    Camera& player = playerEye.Add<Camera>();
    EXPECT_EQ(Camera::main(), &player);

    player.enabled = false;
    // An untagged camera is no substitute, even when it is the only enabled one.
    EXPECT_EQ(Camera::main(), nullptr);
    other.object().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &other);
}
