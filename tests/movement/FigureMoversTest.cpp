/*
 * Runs two figure movers frame by frame and checks position, facing and animator values. One walks
 * by scripted stick input; the other follows the player until told that the player is inside its
 * trigger. That second rule is tested twice, first by calling the trigger methods by hand and then
 * through sphere colliders and the physics hooks. Expected positions come from speed times frame
 * length, so changing either means working them out again.
 */
#include "MovementWorld.h"

#include "movement/JoystickMove.h"
#include "movement/ParameterAnimator.h"
#include "movement/TestMove.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

using engine::Vector3;

// Five frames of 0.05 make 0.25 seconds. Full stick left gives x = -1 and half stick up gives y =
// 0.5, which is 4 units a second at full stick. The script centres the stick from frame 5, so the
// next two frames add nothing.
TEST(JoystickMove, WalksWithTheStickAndMirrorsToFaceItsWay) {
    MovementWorld world;
    engine::SceneObject& figure = world.scene().CreateObject("Figure");
    ParameterAnimator& animator = figure.Add<ParameterAnimator>();
    JoystickMove& mover = figure.Add<JoystickMove>();
    world.input.SetAxis(0, "Horizontal", -1.0f).SetAxis(0, "Vertical", 0.5f)
        .SetAxis(5, "Horizontal", 0.0f).SetAxis(5, "Vertical", 0.0f);
    world.loop.RunFrames(5, 0.05f);
    EXPECT_FALSE(mover.is_right);
    EXPECT_EQ(figure.transform().LocalScale().x, -1.0f);
    EXPECT_EQ(animator.GetInteger("Walk"), 1);
    // It moves along its own axes as turned, not as mirrored: left is still world -x.
    EXPECT_NEAR(figure.transform().Position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(figure.transform().Position().y, 0.5f, 1e-4f);
    world.loop.RunFrames(2, 0.05f);
    EXPECT_EQ(animator.GetInteger("Walk"), 0);
    EXPECT_NEAR(figure.transform().Position().x, -1.0f, 1e-4f);   // stands
}

TEST(TestMove, FollowsThePlayerOnItsOwnLevelUntilThePlayerIsInside) {
    MovementWorld world;
    engine::SceneObject& player = world.scene().CreateObject("Player");
    player.tag = "Player";
    player.transform().SetPosition({10.0f, 7.0f, 0.0f});
    engine::SceneObject& figure = world.scene().CreateObject("Figure");
    ParameterAnimator& animator = figure.Add<ParameterAnimator>();
    TestMove& follower = figure.Add<TestMove>();
    // The player is already found once Add returns, so it has to be created and tagged before the
    // follower is added.
    ASSERT_EQ(follower.player, &player);

    world.loop.RunFrames(10, 0.1f);   // 0.5 a frame
    // Ten frames of 0.5 give x = 5. The player's height of 7 is ignored, so y stays 0.
    EXPECT_NEAR(figure.transform().Position().x, 5.0f, 1e-4f);
    EXPECT_EQ(figure.transform().Position().y, 0.0f);
    EXPECT_EQ(animator.GetInteger("Chopper"), 3);

    engine::SceneObject& stranger = world.scene().CreateObject("Stranger");
    follower.PlayerTriggerStay(stranger);
    EXPECT_FALSE(follower.out_trigger);
    // Despite its name, out_trigger turns true while the player is inside, and that is what holds
    // the figure.
    follower.PlayerTriggerStay(player);
    world.loop.RunFrames(4, 0.1f);
    EXPECT_NEAR(figure.transform().Position().x, 5.0f, 1e-4f);
    EXPECT_EQ(animator.GetInteger("Chopper"), 0);

    follower.PlayerTriggerExit(player);
    world.loop.RunFrames(2, 0.1f);
    EXPECT_NEAR(figure.transform().Position().x, 6.0f, 1e-4f);
}

// The same rule through the physics: the player's body inside the figure's trigger volume holds it;
// a body without the "Player" tag does not, and the player walking out of it lets it follow again.
TEST(TestMove, ItsOwnTriggerVolumeHoldsItWhileThePlayerStandsInside) {
    MovementWorld world;
    engine::PhysicsWorld physics;
    world.loop.AddHooks(physics);
    engine::SceneObject& player = world.scene().CreateObject("Player");
    player.tag = "Player";
    player.transform().SetPosition({12.0f, 0.0f, 0.0f});
    player.Add<engine::SphereCollider>().radius = 0.5f;
    engine::SceneObject& stranger = world.scene().CreateObject("Stranger");
    stranger.transform().SetPosition({-1.0f, 0.0f, 0.0f});
    stranger.Add<engine::SphereCollider>().radius = 0.5f;
    engine::SceneObject& figure = world.scene().CreateObject("Figure");
    figure.Add<ParameterAnimator>();
    auto& volume = figure.Add<engine::SphereCollider>();
    volume.trigger = true;
    // Contact starts when the centres are 1.5 + 0.5 = 2 apart, so with the player at 12 the figure
    // should stop near x = 10.
    volume.radius = 1.5f;
    TestMove& follower = figure.Add<TestMove>();

    world.loop.RunFrames(4, 0.1f);   // the stranger is inside the volume from the start
    EXPECT_FALSE(follower.out_trigger);
    EXPECT_NEAR(figure.transform().Position().x, 2.0f, 1e-3f) << "0.5 a frame toward the player";
    // From x = 2 the figure needs about 16 frames to reach 10, so 30 leave time for it to stop and
    // stay held.
    world.loop.RunFrames(30, 0.1f);
    EXPECT_TRUE(follower.out_trigger);
    const float held = figure.transform().Position().x;
    EXPECT_GT(held, 9.5f);
    EXPECT_LE(held, 10.5f) << "it stops once the player is in its volume (2 apart), a step later at most";
    world.loop.RunFrames(6, 0.1f);
    EXPECT_EQ(figure.transform().Position().x, held);

    // The figure is near 10, so a player at 20 is far beyond the contact distance of 2 and the
    // hold must end.
    player.transform().SetPosition({20.0f, 0.0f, 0.0f});
    world.loop.RunFrames(2, 0.1f);
    EXPECT_FALSE(follower.out_trigger);
    EXPECT_GT(figure.transform().Position().x, held) << "it follows again";
}
