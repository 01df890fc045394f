/*
 * Checks how the view turns with the mouse, how a chosen skin reaches the material and the
 * preferences, and how a camera faces its target. Each test builds its own MovementWorld, adds the
 * component to a scene object and prepares its state before running frames, then reads the result
 * from the transform, material or store. Scripted axis values are keyed by frame number and hold
 * until a later entry changes them.
 */
#include "MovementWorld.h"

#include "engine/math/Maths.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Material.h"
#include "movement/CameraTarget.h"
#include "movement/MouseLook.h"
#include "movement/PersChoose.h"

#include <gtest/gtest.h>

using engine::Maths;
using engine::Vector3;

namespace {

// Frames of 0.04 s: the ease factor 0.04 x 25 reaches the target within each frame.
void RunSettledFrames(MovementWorld& world, int count) { world.loop.RunFrames(count, 0.04f); }

float YawOf(const engine::Transform& t) { return Maths::EulerAngles(t.LocalRotation()).y; }
// Folds the angle into -180 to 180, so an Euler angle of 355 reads as -5, a view tilted up.
float PitchOf(const engine::Transform& t) { return Maths::DeltaAngle(0.0f, Maths::EulerAngles(t.LocalRotation()).x); }

}  // namespace

TEST(MouseLook, TurnsBySensitivityAndClampsThePitch) {
    MovementWorld world;
    MouseLook& look = world.scene().CreateObject("View").Add<MouseLook>();
    // One axis unit turns 5 degrees: frame 0 gives yaw 2 x 5 = 10 and pitch -5. The zeros stop the
    // held values, and frame 2 asks for -5 + 40 x 5 = 195.
    world.input.SetAxis(0, "Mouse X", 2.0f).SetAxis(0, "Mouse Y", 1.0f).SetAxis(1, "Mouse X", 0.0f)
        .SetAxis(1, "Mouse Y", 0.0f).SetAxis(2, "Mouse Y", -40.0f).SetAxis(3, "Mouse Y", 0.0f);
    RunSettledFrames(world, 1);
    EXPECT_NEAR(YawOf(look.transform()), 10.0f, 1e-3f);
    EXPECT_NEAR(PitchOf(look.transform()), -5.0f, 1e-3f);   // dragging up looks up
    RunSettledFrames(world, 3);
    EXPECT_FLOAT_EQ(look.angles.x, 90.0f);   // 195 asked, held at straight down
    EXPECT_NEAR(PitchOf(look.transform()), 90.0f, 1e-2f);
}

TEST(MouseLook, EachAxisSettingDrivesOnlyItsAngle) {
    struct Case { MouseLook::Axis axis; float yaw, pitch; };
    for (auto [axis, yaw, pitch] : {Case{MouseLook::Axis::Y, 15.0f, 0.0f}, {MouseLook::Axis::X, 0.0f, -10.0f}}) {
        SCOPED_TRACE(static_cast<int>(axis));
        MovementWorld world;
        MouseLook& look = world.scene().CreateObject("View").Add<MouseLook>();
        look.axis = axis;
        world.input.SetAxis(0, "Mouse X", 3.0f).SetAxis(0, "Mouse Y", 2.0f).SetAxis(1, "Mouse X", 0.0f)
            .SetAxis(1, "Mouse Y", 0.0f);
        RunSettledFrames(world, 2);
        EXPECT_NEAR(YawOf(look.transform()), yaw, 1e-3f);
        EXPECT_NEAR(PitchOf(look.transform()), pitch, 1e-3f);
    }
}

TEST(MouseLook, AViewStartingTiltedUpKeepsItsTilt) {
    MovementWorld world;
    engine::SceneObject& view = world.scene().CreateObject("View");
    // Tilted before MouseLook is added, since the component takes its starting angles from the
    // transform. Kept as 350 instead of -10, the pitch would be clamped to 90, straight down.
    view.transform().SetRotation(Maths::Euler(-10.0f, 0.0f, 0.0f));
    MouseLook& look = view.Add<MouseLook>();
    EXPECT_NEAR(look.angles.x, -10.0f, 1e-3f);
    RunSettledFrames(world, 1);
    EXPECT_NEAR(PitchOf(view.transform()), -10.0f, 1e-3f);
}

TEST(MouseLook, StandsStillWhileTheMapIsOpen) {
    MovementWorld world;
    MouseLook& look = world.scene().CreateObject("View").Add<MouseLook>();
    SceneState::current.map_is_open = true;
    world.input.SetAxis(0, "Mouse X", 4.0f);
    RunSettledFrames(world, 3);
    EXPECT_EQ(look.angles, engine::Vector2(0.0f));
    EXPECT_EQ(look.transform().LocalRotation(), Maths::Identity());
    SceneState::current.map_is_open = false;
    // The mouse still reads 4, so this frame alone gives 4 x 5 = 20; had the three frames under
    // the map been saved up, the yaw would be 80.
    RunSettledFrames(world, 1);
    EXPECT_NEAR(YawOf(look.transform()), 20.0f, 1e-3f);
}

TEST(PersChoose, ChoosingASkinShowsItsTextureAndStoresIt) {
    engine::ScopedCurrentPrefs prefs;
    MovementWorld world;
    engine::Material material;
    PersChoose& pers = world.scene().CreateObject("Player").Add<PersChoose>();
    pers.mat_pers = &material;
    for (auto& texture : pers.textures) texture = std::make_shared<engine::Texture2D>(1, 1);
    for (int skin : {0, 5}) {
        pers.SkinChoose(skin);
        RunSettledFrames(world, 1);
        EXPECT_EQ(material.mainTexture, pers.textures[skin]);
        // The fallback of -1 keeps a missing entry from passing for skin 0.
        EXPECT_EQ(prefs->GetInt("Pers", -1), skin);
        EXPECT_FALSE(pers.change_mat);
    }
    pers.SkinChoose(6);   // names no skin
    pers.SkinChoose(-1);
    RunSettledFrames(world, 1);
    EXPECT_EQ(pers.choosen_skin, 5);
    EXPECT_EQ(prefs->GetInt("Pers", -1), 5);
}

TEST(CameraTarget, LooksAtItsTargetAfterTheFrame) {
    MovementWorld world;
    engine::SceneObject& target = world.scene().CreateObject("Target");
    target.transform().SetPosition({5.0f, 0.0f, 0.0f});
    CameraTarget& camera = world.scene().CreateObject("Camera").Add<CameraTarget>();
    // Set after the component was added, so the target has to be picked up while the frame runs.
    camera.m_TargetOffset = &target.transform();
    RunSettledFrames(world, 1);
    const Vector3 forward = camera.transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}
