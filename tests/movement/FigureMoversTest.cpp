#include "MovementWorld.h"

#include "movement/JoystickMove.h"
#include "movement/ParameterAnimator.h"
#include "movement/TestMove.h"

#include <gtest/gtest.h>

using engine::Vector3;

TEST(JoystickMove, WalksWithTheStickAndMirrorsToFaceItsWay) {
    MovementWorld world;
    engine::GameObject& figure = world.scene().CreateGameObject("Figure");
    ParameterAnimator& animator = figure.AddComponent<ParameterAnimator>();
    JoystickMove& mover = figure.AddComponent<JoystickMove>();
    world.input.SetAxis(0, "Horizontal", -1.0f).SetAxis(0, "Vertical", 0.5f)
        .SetAxis(5, "Horizontal", 0.0f).SetAxis(5, "Vertical", 0.0f);
    world.loop.RunFrames(5, 0.05f);
    EXPECT_FALSE(mover.is_right);
    EXPECT_EQ(figure.transform().localScale().x, -1.0f);
    EXPECT_EQ(animator.GetInteger("Walk"), 1);
    // It moves along its own axes as turned, not as mirrored: left is still world -x.
    EXPECT_NEAR(figure.transform().position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(figure.transform().position().y, 0.5f, 1e-4f);
    world.loop.RunFrames(2, 0.05f);
    EXPECT_EQ(animator.GetInteger("Walk"), 0);
    EXPECT_NEAR(figure.transform().position().x, -1.0f, 1e-4f);   // stands
}

TEST(TestMove, FollowsThePlayerOnItsOwnLevelUntilThePlayerIsInside) {
    MovementWorld world;
    engine::GameObject& player = world.scene().CreateGameObject("Player");
    player.tag = "Player";
    player.transform().SetPosition({10.0f, 7.0f, 0.0f});
    engine::GameObject& figure = world.scene().CreateGameObject("Figure");
    ParameterAnimator& animator = figure.AddComponent<ParameterAnimator>();
    TestMove& follower = figure.AddComponent<TestMove>();
    ASSERT_EQ(follower.player, &player);

    world.loop.RunFrames(10, 0.1f);   // 0.5 a frame
    EXPECT_NEAR(figure.transform().position().x, 5.0f, 1e-4f);
    EXPECT_EQ(figure.transform().position().y, 0.0f);
    EXPECT_EQ(animator.GetInteger("Chopper"), 3);

    engine::GameObject& stranger = world.scene().CreateGameObject("Stranger");
    follower.PlayerTriggerStay(stranger);
    EXPECT_FALSE(follower.out_trigger);
    follower.PlayerTriggerStay(player);
    world.loop.RunFrames(4, 0.1f);
    EXPECT_NEAR(figure.transform().position().x, 5.0f, 1e-4f);
    EXPECT_EQ(animator.GetInteger("Chopper"), 0);

    follower.PlayerTriggerExit(player);
    world.loop.RunFrames(2, 0.1f);
    EXPECT_NEAR(figure.transform().position().x, 6.0f, 1e-4f);
}
