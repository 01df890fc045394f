/*
 * Checks how a capsule, tested as a lower and an upper sphere, is pushed out of unit cubes centred
 * on whole-number cells. Most tests place blocks in a fresh MovementWorld, put a collider at a
 * feet position and call Move, then read the corrected position and the ground data that the
 * contacts left behind. Others call the contact functions directly to pin down ties, limits and
 * the closest point. The StepUpRequest tests follow a side effect of a contact: a request to
 * climb, kept in a static flag for the player and in the motor for a creature.
 */
#include "MovementWorld.h"

#include "engine/input/InputFeed.h"
#include "movement/BlockCharacterCollision.h"
#include "movement/MapCharacterCollision.h"

#include <gtest/gtest.h>

using engine::Vector3;

namespace {

constexpr float kEps = 1e-5f;

// Compares axis by axis, so eps bounds each component and not the distance. An eps of zero demands
// exact equality.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace

TEST(BlockCollision, MovesFreelyWhereNoSolidCellIsInRange) {
    MovementWorld world;
    world.Set({0, 0, 0}, &world.water);   // not solid: passed through
    CharacterCollider& c = world.AddCapsule({0.0f, 0.2f, 0.0f}, 1.8f, 0.3f);
    c.Move({0.25f, -0.5f, 0.125f});
    ExpectNear(c.transform().Position(), {0.25f, -0.3f, 0.125f}, 0.0f);
    ExpectNear(c.GetDeltaPosition(), {0.25f, -0.5f, 0.125f}, 0.0f);
    EXPECT_EQ(c.groundNormal, Vector3(0.0f));
    EXPECT_FALSE(c.IsGrounded());
}

// The cube at the origin has its top face at 0.5. The move takes the feet from 0.55 to 0.45 and
// the push adds 0.05, so GetDeltaPosition reports -0.05 and not the requested -0.1.
TEST(BlockCollision, WorkedExampleLandsTheFeetOnTheTopFace) {
    MovementWorld world;
    world.Set({0, 0, 0}, &world.stone);
    CharacterCollider& c = world.AddCapsule({0.0f, 0.55f, 0.0f}, 1.8f, 0.3f);
    c.Move({0.0f, -0.1f, 0.0f});   // the feet would end at 0.45, 0.05 inside the cube
    ExpectNear(c.transform().Position(), {0.0f, 0.5f, 0.0f});
    ExpectNear(c.groundNormal, {0.0f, 1.0f, 0.0f});
    ExpectNear(c.groundPoint, {0.0f, 0.45f, 0.0f});   // the sphere's deepest point, before the push
    EXPECT_TRUE(c.IsGrounded());
    ExpectNear(c.GetDeltaPosition(), {0.0f, -0.05f, 0.0f});   // what was actually moved
}

// Creatures made from templates while the game runs get no world handed over: they find it.
TEST(BlockCollision, ACharacterFindsTheWorldOfItsSceneAtCreation) {
    MovementWorld world;
    engine::SceneObject& worldObject = world.scene().CreateObject("World");
    // This map is a component in the scene, unlike the fixture's own map member. It has to exist
    // before the player is created, because the collider and the controller look for it at that
    // moment.
    Map& sceneMap = worldObject.Add<Map>(&world.blockSet);
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z) sceneMap.SetBlock(&world.stone, x, 0, z);
    sceneMap.SetBlock(&world.water, 0, 1, 0);
    engine::SceneObject& player = world.scene().Create(
        [](engine::Scene& s) -> engine::SceneObject& {
            engine::SceneObject& o = s.CreateObject("Player");
            o.Add<CharacterInputController>();
            PlayerCapsule{}.ApplyTo(o.Add<CharacterCollider>());
            o.Add<CharacterMotor>();
            o.Add<CharacterMotorSwimming>();
            return o;
        },
        {0.0f, 0.55f, 0.0f}, engine::Quaternion(1, 0, 0, 0));
    CharacterCollider& c = *player.Get<CharacterCollider>();
    EXPECT_EQ(c.map, &sceneMap);
    EXPECT_EQ(player.Get<CharacterInputController>()->map, &sceneMap);
    c.Move({0.0f, -0.1f, 0.0f});
    EXPECT_NEAR(c.transform().Position().y, 0.5f, kEps);
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_TRUE(player.Get<CharacterInputController>()->IsInWater());   // 0.86 up: y = 1
}

// The start height is 0.45 - dy, so every case ends with the feet at 0.45 and has the same
// overlap. What differs is the sign of dy, which shows that grounding depends on the direction of
// the move and not on the contact alone.
TEST(BlockCollision, OnlyDownwardMovesRecordGround) {
    struct Case { float dy; bool grounded; };
    for (auto [dy, grounded] : {Case{-0.05f, true}, {0.0f, false}, {0.04f, false}}) {
        SCOPED_TRACE(dy);
        MovementWorld world;
        world.Floor();
        world.Fill({1, 1, -1}, {1, 1, 1}, &world.stone);   // a wall touched from the side too
        CharacterCollider& c = world.AddCapsule({0.25f, 0.45f - dy, 0.0f}, 1.8f, 0.3f);
        c.Move({0.0f, dy, 0.0f});   // ends 0.05 inside the floor and 0.05 into the wall
        EXPECT_EQ(c.IsGrounded(), grounded);
        EXPECT_NEAR(c.transform().Position().y, 0.5f, kEps);   // pushed out either way
    }
}

TEST(BlockCollision, GroundNeedsANormalSteeperThanOneThousandth) {
    MovementWorld world;
    CharacterCollider& c = world.AddCapsule({0.0f, 5.0f, 0.0f}, 1.8f, 0.3f);
    // OnCollision is called without a Move here, so the downward movement it needs for recording
    // ground is set by hand.
    c.deltaPosition = {0.0f, -0.1f, 0.0f};
    // The normal's y is 0.001 and this still does not count as ground: the limit itself is
    // excluded.
    c.OnCollision({1, 2, 3}, glm::normalize(Vector3(1.0f, 0.0f, 0.0f)) + Vector3(0.0f, 0.001f, 0.0f));
    EXPECT_FALSE(c.IsGrounded());
    // Here y is about 0.707. The next normal has about 0.447 and leaves the record alone, while
    // the last one has 1 and replaces it, so the most upright normal wins whatever the order of
    // contacts.
    c.OnCollision({4, 5, 6}, glm::normalize(Vector3(1.0f, 1.0f, 0.0f)));
    c.OnCollision({7, 8, 9}, glm::normalize(Vector3(2.0f, 1.0f, 0.0f)));   // flatter: ignored
    EXPECT_EQ(c.groundPoint, Vector3(4, 5, 6));
    c.OnCollision({0, 1, 0}, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(c.groundPoint, Vector3(0, 1, 0));
    EXPECT_EQ(c.groundNormal, Vector3(0, 1, 0));
}

TEST(BlockCollision, EqualDepthsResolveTheFirstCellInScanOrder) {
    MovementWorld world;
    world.Set({1, 1, 0}, &world.stone);
    world.Set({-1, 1, 0}, &world.stone);
    world.Set({0, 1, 1}, &world.stone);
    // Radius 0.6 reaches 0.1 into each of the three neighbours of the cell the capsule stands in.
    CharacterCollider& c = world.AddCapsule({0.0f, 0.5f, 0.0f}, 1.2f, 0.6f);
    const std::optional<Contact> contact = MapCharacterCollision::GetClosestContact(world.map, c);
    ASSERT_TRUE(contact.has_value());
    ExpectNear(contact->a, {-0.5f, 1.1f, 0.0f});   // cell x = -1 is met before x = 0 and x = 1
    ExpectNear(contact->delta(), {0.1f, 0.0f, 0.0f});
}

// The move ends at (0.25, 0.45, 0.3), where the sphere reaches x = 0.55 and z = 0.6 past wall
// faces at 0.5. Each pass resolves one contact, so three surfaces need three passes: z goes back
// by 0.1, x and y by 0.05 each.
TEST(BlockCollision, DeepestContactWinsAndThreePassesClearACorner) {
    MovementWorld world;
    world.Floor();
    world.Fill({1, 1, -2}, {1, 3, 2}, &world.stone);
    world.Fill({-2, 1, 1}, {2, 3, 1}, &world.stone);
    CharacterCollider& c = world.AddCapsule({0.0f, 0.55f, 0.0f}, 1.8f, 0.3f);
    c.Move({0.25f, -0.1f, 0.3f});   // 0.05 into the floor and one wall, 0.1 into the other
    ExpectNear(c.transform().Position(), {0.2f, 0.5f, 0.2f});
    EXPECT_TRUE(c.IsGrounded());
}

// With the centre inside the cube, the clamped closest point is the centre itself, which leaves no
// direction to push along. The upper centre at 1.3 is 0.8 above the top face and out of reach.
TEST(BlockCollision, ASphereCentreInsideACubeGetsNoPushFromIt) {
    MovementWorld world;
    world.Set({0, 0, 0}, &world.stone);
    CharacterCollider& c = world.AddCapsule({0.0f, -0.2f, 0.0f}, 1.8f, 0.3f);   // lower centre at 0.1
    EXPECT_FALSE(MapCharacterCollision::GetClosestContact(world.map, c).has_value());
}

TEST(BlockCollision, ACreatureUnderAPlacedBlockStillStandsOnTheFloor) {
    MovementWorld world;
    world.Floor();
    CharacterCollider& creature = world.AddCreature({0.0f, 0.5f, 0.0f});   // centres at 0.9 and 1.1
    world.Set({0, 1, 0}, &world.stone);   // placed right through it: no push from that block
    world.Steps(50);
    EXPECT_NEAR(creature.transform().Position().y, 0.5f, 1e-4f);
    EXPECT_EQ(creature.transform().Position().x, 0.0f);
    EXPECT_TRUE(creature.IsGrounded());
}

// The head at 1.7 is 0.2 above the block's bottom face, so the feet go from -0.1 to -0.3. A zero
// move is enough to resolve an overlap that already exists.
TEST(BlockCollision, TheUpperSphereTouchesBlocksAtHeadHeight) {
    MovementWorld world;
    world.Set({0, 2, 0}, &world.stone);   // bottom face at 1.5
    CharacterCollider& c = world.AddCapsule({0.0f, -0.1f, 0.0f}, 1.8f, 0.3f);   // head at 1.7
    c.Move({0.0f, 0.0f, 0.0f});
    ExpectNear(c.transform().Position(), {0.0f, -0.3f, 0.0f});
    EXPECT_FALSE(c.IsGrounded());
}

// Each coordinate is clamped on its own to the block centre plus or minus 0.5. That gives a face
// point, a corner, or the point itself when it lies inside.
TEST(BlockCollision, ClosestPointClampsIntoTheCube) {
    struct Case { Vector3 point, closest; };
    for (auto [point, closest] : {Case{{0.2f, 3.0f, -0.1f}, {0.2f, 0.5f, -0.1f}},
                                  {{-2.0f, -2.0f, 2.0f}, {-0.5f, -0.5f, 0.5f}},
                                  {{0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}}}) {
        const Contact c = BlockCharacterCollision::GetClosestPoint({0.0f, 0.0f, 0.0f}, point);
        ExpectNear(c.a, closest, 0.0f);
        ExpectNear(c.b, point, 0.0f);
    }
    ExpectNear(BlockCharacterCollision::GetClosestPoint({3.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}).a,
               {2.5f, 0.5f, 0.0f}, 0.0f);
}

// Both centres coincide at y = 0.5. A face at 0.5 is exactly one radius away and counts; moving
// the block by 0.0625 leaves a gap. These values are exact in binary, so rounding cannot blur the
// limit.
TEST(BlockCollision, TouchingAtExactlyTheRadiusIsAContact) {
    MovementWorld world;
    CharacterCollider& c = world.AddCapsule({0.0f, 0.0f, 0.0f}, 1.0f, 0.5f);
    EXPECT_TRUE(BlockCharacterCollision::GetContactBlockCharacter({1.0f, 0.5f, 0.0f}, {0, 0, 0}, c));
    EXPECT_FALSE(BlockCharacterCollision::GetContactBlockCharacter({1.0625f, 0.5f, 0.0f}, {0, 0, 0}, c));
}

// The block's near face is at x = 0.2 and the radius is 0.3, so all five cases are contacts. What
// decides the request is a stick axis off zero, in either direction, together with a block centre
// above the feet.
TEST(StepUpRequest, PlayerAsksOnlyWhilePushingAStick) {
    struct Case { float horizontal, vertical; float blockY; bool asks; };
    for (auto [horizontal, vertical, blockY, asks] :
         {Case{1.0f, 0.0f, 0.5f, true}, {0.0f, -0.5f, 0.5f, true}, {0.0f, 0.0f, 0.5f, false},
          {1.0f, 0.0f, -0.5f, false},      // the floor under the feet is no step
          {1.0f, 0.0f, -0.1f, false}}) {   // middle level with the feet: not above them
        SCOPED_TRACE(testing::Message() << horizontal << " " << vertical << " " << blockY);
        MovementWorld world;
        const Vector3 feet(0.0f, -0.1f, 0.0f);
        CharacterCollider& c = world.AddCapsule(feet, 1.8f, 0.3f, true);
        engine::InputFeed::SetAxis("Horizontal", horizontal);
        engine::InputFeed::SetAxis("Vertical", vertical);
        // This is also the block editor's overlap test of a candidate block beside the player.
        EXPECT_TRUE(BlockCharacterCollision::GetContactBlockCharacter({0.7f, blockY, 0.0f}, feet, c));
        // The flag is static and outlives a world. The silent cases come after the asking ones, so
        // they also show that no request leaks from one round into the next.
        EXPECT_EQ(CharacterInputController::auto_jump, asks);
    }
}

TEST(StepUpRequest, CreatureAsksItsMotorWhateverTheInput) {
    MovementWorld world;
    world.Floor();
    world.Set({1, 1, 0}, &world.stone);
    CharacterCollider& creature = world.AddCreature({0.05f, 0.5f, 0.0f});
    ASSERT_NE(creature.motor, nullptr);
    creature.Move({0.0f, -0.01f, 0.0f});   // the floor alone: no request
    EXPECT_FALSE(creature.motor->juump);
    // The first move leaves the creature's side at 0.45, short of the wall face at 0.5. This one
    // brings it to 0.55, and the request lands in the motor while the player's flag stays clear.
    creature.Move({0.1f, -0.01f, 0.0f});
    EXPECT_TRUE(creature.motor->juump);
    EXPECT_FALSE(CharacterInputController::auto_jump);
}

TEST(StepUpRequest, NoContactNoRequest) {
    MovementWorld world;
    CharacterCollider& c = world.AddCapsule({0.0f, 0.0f, 0.0f}, 1.8f, 0.3f, true);
    engine::InputFeed::SetAxis("Horizontal", 1.0f);
    // The stick is pushed, so only distance can hold the request back: the block's bottom is at
    // 2.5 and the head at 1.8.
    EXPECT_FALSE(BlockCharacterCollision::GetContactBlockCharacter({0.0f, 3.0f, 0.0f}, {0, 0, 0}, c));
    EXPECT_FALSE(CharacterInputController::auto_jump);
}
