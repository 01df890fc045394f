// The player in the loaded game world, headless, driven through the input layer as the keyboard,
// mouse or on-screen controls drive it: walking where it faces, turning, jumping, swimming.
#include <gtest/gtest.h>

#include "GameTestStart.h"
#include "config/GameInput.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "voxel/Map.h"
#include "state/SceneState.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterMotorSwimming.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "scenes/ModelsScene.h"
#include "scenes/UnderwaterView.h"
#include "voxel/BlockSet.h"

namespace {

class PlayerInTheWorld : public ::testing::Test, public engine::FrameHooks {
protected:
    void SetUp() override {
        StartGameTest(5);
        prefs->SetFloat("First", 0.3717f);
        prefs->SetFloat("First1", 12.5f);
        prefs->SetFloat("First2", -33.25f);
        prefs->SetInt("StartSize", 1);
        loop.AddHooks(*this);
        ModelsScene::Register();
        engine::SceneLoader::Load(ModelsScene::kName);
        engine::SceneLoader::LoadPendingScene();
        for (int i = 0; i < 3000 && !SceneState::current.load_end; ++i) Frames(1);
        ASSERT_TRUE(SceneState::current.load_end);
        player = engine::SceneLoader::GetActiveScene().Find(ModelsScene::kPlayer);
        body = player->Get<CharacterCollider>();
        map = engine::SceneLoader::GetActiveScene().Find(ModelsScene::kWorld)->Get<Map>();
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
    }
    void ReadEvents() override { input.Feed(frame++); }
    void Frames(int count) { loop.RunFrames(count, engine::Time::stepTime); }   // one step each

    // A stone floor of 9 x 9 cells high in the air at the origin, the player standing on it.
    void StandOnAFloor(int y) {
        const Block* stone = map->GetBlockSet()->GetBlock("Stone");
        for (int x = -4; x <= 4; ++x)
            for (int z = -4; z <= 4; ++z) map->SetBlock(stone, x, y, z);
        player->transform().SetPosition({0.0f, y + 0.5f, 0.0f});
        Frames(5);
        ASSERT_TRUE(body->IsGrounded());
    }

    // Four layers of water (or of `block`) over the floor.
    void FillPool(const Block* block) {
        for (int x = -4; x <= 4; ++x)
            for (int y = 111; y <= 114; ++y)
                for (int z = -4; z <= 4; ++z) map->SetBlock(block, x, y, z);
    }
    const Block* water() const { return map->GetBlockSet()->GetBlock("Water"); }

    engine::ScopedCurrentPrefs prefs;
    engine::ScriptedInput input;
    engine::Loop loop;
    int frame = 0;
    engine::SceneObject* player = nullptr;
    CharacterCollider* body = nullptr;
    Map* map = nullptr;
};

}  // namespace

TEST_F(PlayerInTheWorld, WalksWhereItFacesAndTurnsWithTheLookAxis) {
    StandOnAFloor(110);
    input.SetAxis(frame, "Vertical", 1.0f).SetAxis(frame + 25, "Vertical", 0.0f);
    Frames(50);   // walking, then slowing to a stop
    const engine::Vector3 walked = player->transform().Position();
    EXPECT_GT(walked.z, 1.5f);   // forward is +z at the start
    EXPECT_NEAR(walked.x, 0.0f, 0.01f);

    // A look drag to the right turns the body a quarter round; forward is then +x.
    input.SetAxis(frame, "Mouse X", 90.0f / ModelsScene::kLookSensitivity).SetAxis(frame + 1, "Mouse X", 0.0f);
    Frames(30);
    input.SetAxis(frame, "Vertical", 1.0f).SetAxis(frame + 20, "Vertical", 0.0f);
    Frames(45);
    EXPECT_GT(player->transform().Position().x, walked.x + 1.5f);
    EXPECT_NEAR(player->transform().Position().z, walked.z, 0.1f);
}

TEST_F(PlayerInTheWorld, JumpsFromTheGroundAndLandsAgain) {
    StandOnAFloor(110);
    input.TapButton(frame, "Jump");
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        highest = std::max(highest, player->transform().Position().y - 110.5f);
    }
    EXPECT_GT(highest, 0.9f);   // over a one-block step
    EXPECT_LT(highest, 2.0f);
    EXPECT_TRUE(body->IsGrounded());
}

TEST_F(PlayerInTheWorld, SwimsInWaterAndRisesWithJump) {
    StandOnAFloor(110);
    FillPool(water());
    Frames(3);
    auto* swimming = player->Get<CharacterMotorSwimming>();
    EXPECT_TRUE(swimming->enabled);
    const float before = player->transform().Position().y;
    input.PressButton(frame, "Jump").ReleaseButton(frame + 30, "Jump");
    Frames(30);
    EXPECT_GT(player->transform().Position().y, before + 1.0f);
}

TEST_F(PlayerInTheWorld, WithTheEyeUnderWaterTheViewTurnsWaterBlueAndClosesInUntilItSurfaces) {
    engine::Camera& camera = *engine::Camera::main();
    const engine::Color sky = engine::RenderSettings::skyColor;
    const float far = camera.farClipPlane;
    StandOnAFloor(110);
    FillPool(water());
    Frames(1);
    EXPECT_EQ(engine::RenderSettings::skyColor, UnderwaterView::kWaterColor);
    EXPECT_FLOAT_EQ(camera.farClipPlane, UnderwaterView::kUnderwaterFar);

    FillPool(nullptr);   // the water drains away
    Frames(1);
    EXPECT_EQ(engine::RenderSettings::skyColor, sky);
    EXPECT_FLOAT_EQ(camera.farClipPlane, far);
}
