/*
 * Checks that an engine::Ref reads as null once its object or component is gone, be it destroyed,
 * which takes effect at the end of the frame, or unloaded with its scene.
 */
#include "EngineFixture.h"
#include "engine/core/Ref.h"

namespace {
struct Pickup : engine::Component {};
}  // namespace

class Refs : public EngineTest {};

TEST_F(Refs, ReadAsNothingOnceTheObjectIsGone) {
    auto& pack = scene().CreateObject("pack");
    auto& pickup = pack.Add<Pickup>();
    engine::Ref<engine::SceneObject> object = pack;
    engine::Ref<Pickup> component = pickup;
    pickup.Destroy(pack);
    EXPECT_EQ(object.get(), &pack);   // still there for the rest of the frame
    loop.Frame(0.25f);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_FALSE(component);
}

TEST_F(Refs, ReadAsNothingOnceTheComponentIsGoneOrTheSceneUnloaded) {
    auto& pack = scene().CreateObject("pack");
    engine::Ref<Pickup> first = pack.Add<Pickup>();
    engine::Ref<Pickup> second = pack.Add<Pickup>();
    engine::Ref<engine::SceneObject> object = pack;
    // Only one of two components of the same type goes, so a Ref has to follow that very
    // component, not its type or its object.
    scene().Destroy(*first);
    loop.Frame(0.25f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    engine::SceneLoader::Reset();
    EXPECT_FALSE(second);
    EXPECT_FALSE(object);
    EXPECT_FALSE(engine::Ref<Pickup>());
}
