// The game scene loaded twice in one process, with objects that come and go every frame and hold
// references to each other and to the player, as the creatures, balls and the companion will. Run
// under AddressSanitizer: nothing of the first scene may be reached after it is gone.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "meshing/ChunkRenderer.h"
#include "scenes/ModelsScene.h"
#include "state/SceneState.h"
#include "state/WorldSave.h"
#include "voxel/Map.h"

namespace {

// Lives a few frames, reading the player and its neighbour every frame, then removes itself.
class Wanderer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<Wanderer> neighbour;
    int framesLeft = 3;
    float lastHeight = 0.0f;

    void OnFrame() override {
        if (engine::SceneObject* p = player.get()) lastHeight = p->transform().Position().y;
        if (Wanderer* n = neighbour.get()) n->lastHeight = lastHeight;
        if (--framesLeft == 0) object().scene().Destroy(object());
    }
};

// Makes a wanderer every frame, each holding the one made before, and destroys the previous one
// in the middle of the frame, after others have already read it.
class WandererSpawner : public engine::Component {
public:
    engine::Ref<Wanderer> last;

    void OnFrame() override {
        engine::Scene& scene = object().scene();
        Wanderer& made = scene.CreateObject("Wanderer").Add<Wanderer>();
        made.player = scene.FindTagged("Player");
        made.neighbour = last;
        if (Wanderer* previous = last.get()) scene.Destroy(previous->object());
        last = made;
        SceneState::current.save_all_blocks.Add(made, [&made] { made.lastHeight = -1.0f; });
    }
};

class SceneReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        engine::InputFeed::Reset();
        engine::Random::Seed(5);
        prefs->SetInt("StartSize", 1);   // five columns: quick to load
        ModelsScene::Register();
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
    }
    void LoadScene() {
        engine::SceneLoader::Load(ModelsScene::kName);
        engine::SceneLoader::LoadPendingScene();
        engine::Scene& scene = engine::SceneLoader::GetActiveScene();
        spawner = scene.CreateObject("Spawner").Add<WandererSpawner>();
    }
    bool RunUntilLoaded() {
        for (int i = 0; i < 3000 && !SceneState::current.load_end; ++i) loop.Frame(0.02f);
        return SceneState::current.load_end;
    }
    static ChunkRenderer* AnyRenderer() {
        std::vector<ChunkRenderer*> all = engine::SceneLoader::GetActiveScene().FindAll<ChunkRenderer>();
        return all.empty() ? nullptr : all.front();
    }

    engine::ScopedCurrentPrefs prefs;
    engine::Loop loop;
    engine::Ref<WandererSpawner> spawner;
};

TEST_F(SceneReloadTest, NothingOfTheFirstSceneIsReachedFromTheSecond) {
    LoadScene();
    ASSERT_TRUE(RunUntilLoaded());
    for (int i = 0; i < 30; ++i) loop.Frame(0.02f);
    engine::Ref<Wanderer> oldWanderer = spawner->last;
    engine::Ref<ChunkRenderer> oldRenderer = AnyRenderer();
    ASSERT_TRUE(oldWanderer);
    ASSERT_TRUE(oldRenderer);
    oldRenderer->AddNewBlock({"Stone", {0.0f, 70.0f, 0.0f}, true, 1});
    SceneState::current.save_all_blocks.Raise();   // reaches the live renderers and wanderers only
    EXPECT_TRUE(prefs->HasKey(oldRenderer->object().name));

    // The reload is asked for in the middle of a frame, as the pause screen's buttons do.
    engine::SceneLoader::Load(ModelsScene::kName);
    loop.Frame(0.02f);
    EXPECT_FALSE(oldWanderer);
    EXPECT_FALSE(oldRenderer);
    EXPECT_FALSE(SceneState::current.load_end);          // the new scene starts from the beginning
    // The new scene's map (for the edits of columns it gave back) and its renderers join when made
    // (its first frame may already build some): none of the first scene's is left among them.
    engine::Scene& next = engine::SceneLoader::GetActiveScene();
    EXPECT_EQ(SceneState::current.save_all_blocks.size(),
              next.FindAll<ChunkRenderer>().size() + next.FindAll<Map>().size());

    engine::Scene& scene = engine::SceneLoader::GetActiveScene();
    spawner = scene.CreateObject("Spawner").Add<WandererSpawner>();
    ASSERT_TRUE(RunUntilLoaded());
    for (int i = 0; i < 30; ++i) loop.Frame(0.02f);
    EXPECT_GT(SceneState::current.save_all_blocks.size(), 0u);
    SceneState::current.save_all_blocks.Raise();
    ASSERT_TRUE(spawner->last);
    EXPECT_EQ(spawner->last->lastHeight, -1.0f);
}

}  // namespace
