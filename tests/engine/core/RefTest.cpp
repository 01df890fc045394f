#include "EngineFixture.h"
#include "engine/core/Ref.h"

namespace {
struct Pickup : engine::Component {};
}  // namespace

class Refs : public EngineTest {};

TEST_F(Refs, ReadAsNothingOnceTheObjectIsGone) {
    auto& pack = scene().CreateGameObject("pack");
    auto& pickup = pack.AddComponent<Pickup>();
    engine::Ref<engine::GameObject> object = pack;
    engine::Ref<Pickup> component = pickup;
    pickup.Destroy(pack);
    EXPECT_EQ(object.get(), &pack);   // still there for the rest of the frame
    loop.Frame(0.25f);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_FALSE(component);
}

TEST_F(Refs, ReadAsNothingOnceTheComponentIsGoneOrTheSceneUnloaded) {
    auto& pack = scene().CreateGameObject("pack");
    engine::Ref<Pickup> first = pack.AddComponent<Pickup>();
    engine::Ref<Pickup> second = pack.AddComponent<Pickup>();
    engine::Ref<engine::GameObject> object = pack;
    scene().Destroy(*first);
    loop.Frame(0.25f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    engine::SceneManager::Reset();
    EXPECT_FALSE(second);
    EXPECT_FALSE(object);
    EXPECT_FALSE(engine::Ref<Pickup>());
}
