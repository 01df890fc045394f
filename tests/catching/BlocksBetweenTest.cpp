// Which blocks hide a creature from its catching view: when a catch starts the creature turns
// until its catching viewpoint sees it through open air. A solid block on the way hides it (stone,
// leaves, a cactus); a plant (flowers, tall grass: the crossed shapes) and water do not, so the
// creature stays as it stands.
#include "catching/CatchWorld.h"

#include "voxel/Cactus.h"
#include "voxel/Cross.h"
#include "voxel/Fluid.h"

namespace {

class BlocksBetween : public CatchWorld {
protected:
    void SetUp() override {
        CatchWorld::SetUp();
        for (Block* block : std::initializer_list<Block*>{&flower, &grass, &water, &cactus, &leaves}) blockSet.Add(block);
        blockSet.OnActivated();
        Build();
    }
    Cross flower{"Flower"}, grass{"Grass"};
    Fluid water{"Water"};
    Cactus cactus{"Cactus"};
    Cube leaves{"Leaves"};
};

}  // namespace

TEST_F(BlocksBetween, OnlySolidBlocksHideTheCreatureFromItsCatchingView) {
    struct Case { const Block* block; bool hides; };
    const Case cases[] = {{nullptr, false}, {&flower, false}, {&grass, false}, {&water, false},
                          {&stone, true}, {&leaves, true}, {&cactus, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block ? c.block->GetName() : "air");
        AnimalAI& ai = Creature(SpeciesTallerThan(0.8f, 0), {0.0f, kFeet, 5.0f});
        Frames(3);
        const engine::Transform& view = *ai.cam_lose;
        const engine::Vector3 half = view.Position() + view.forward() * (view.LocalPosition().z * 0.5f);
        const Vector3i cell{engine::Maths::RoundToInt(half.x), engine::Maths::RoundToInt(half.y), engine::Maths::RoundToInt(half.z)};
        ASSERT_TRUE(map->GetBlock(cell).IsEmpty());
        if (c.block) map->SetBlock(c.block, cell);
        const engine::Quaternion facing = ai.transform().Rotation();
        TapKey(engine::Key::Slash);
        ASSERT_TRUE(SceneState::current.catchIsGoing);
        Frames(3);
        EXPECT_EQ(ai.rotateSteps() > 0, c.hides);
        EXPECT_EQ(engine::Maths::Angle(ai.transform().Rotation(), facing) > 0.5f, c.hides);
        flow->StopCatching();
        scene().Destroy(ai.object());
        map->SetBlock(nullptr, cell);
        Frames(2);
    }
}
