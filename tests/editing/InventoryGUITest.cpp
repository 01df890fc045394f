// The block picker: opened and closed with E (never while paused), rows of eight preview tiles,
// and a press on a tile choosing the block the editor places.
#include <gtest/gtest.h>

#include <memory>

#include "EditorWorld.h"
#include "editing/InventoryGUI.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPass.h"
#include "engine/input/InputStack.h"
#include "engine/render/Screen.h"

using engine::GUI;
using engine::GuiCall;
using engine::Input;
using engine::Rect;

namespace {

// Copies the recorded GUI calls of one kind, in the order they were drawn, so an index into the
// result is a drawing position: of the ten tiles, entry 7 ends the first row and entry 8 begins
// the second.
std::vector<GuiCall> CallsOf(GuiCall::Kind kind) {
    std::vector<GuiCall> found;
    for (const GuiCall& call : GUI::calls())
        if (call.kind == kind) found.push_back(call);
    return found;
}

// The world under the picker, as the pause manager is in the game: it takes what nothing above
// takes, and the player looks around with the pointer held.
struct WorldLayer : engine::InputLayer {
    WorldLayer() : InputLayer(engine::LayerLevel::World) {}
    bool LayerShown() const override { return true; }
    bool Covers(engine::Vector2) const override { return true; }
};

// A block set of ten types, with a texture on every atlas.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        for (int i = 0; i < 3; ++i) {
            world.blocks.materials[i].mainTexture = std::make_shared<engine::Texture2D>(4, 4);
            world.blocks.materials[i].mainTexture->name = "atlas " + std::to_string(i);
        }
        extra[0] = std::make_unique<Cube>("Sand");
        extra[1] = std::make_unique<Cube>("Snow");
        for (auto& block : extra) {
            block->SetAtlas(&world.blocks.solid);
            world.blocks.blockSet.Add(block.get());
        }
        world.blocks.blockSet.OnActivated();
        world.Build();
        picker = &world.player->Add<InventoryGUI>();
        world.loop.AddHooks(gui);
        engine::InputStack::HoldPointer();
        world.Frames(1);
    }
    void TearDown() override { world.loop.RemoveHooks(gui); }

    // The centre of tile `index` in screen pixels from the top-left.
    static engine::Vector2 TileCentre(int index) { return InventoryGUI::TileCentre(index); }
    void PressAt(engine::Vector2 screen) {
        world.input.MovePointer(world.frame, {screen.x, 720.0f - screen.y})
            .PressMouseButton(world.frame, 0)
            .ReleaseMouseButton(world.frame + 1, 0);
    }
    void Toggle() {
        world.input.TapKey(world.frame, engine::Key::E);
        world.Frames(1);
    }

    WorldLayer worldLayer;
    EditorWorld world;
    std::unique_ptr<Block> extra[2];
    engine::GuiPass gui;
    InventoryGUI* picker = nullptr;
};

}  // namespace

TEST_F(PickerTest, EOpensItWithAFreePointerAndClosesItWithTheWindowHoldingThePointer) {
    EXPECT_FALSE(picker->show);
    EXPECT_TRUE(CallsOf(GuiCall::Kind::Window).empty());
    Toggle();
    EXPECT_TRUE(picker->show);
    EXPECT_TRUE(Input::cursorVisible);
    EXPECT_FALSE(Input::cursorLocked);
    EXPECT_TRUE(world.builder->picking);
    world.Frames(1);
    const auto windows = CallsOf(GuiCall::Kind::Window);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].text, "Blocks");   // as the on-screen button that opens it
    // Eight 96-pixel cells across, three rows, the bottom row; centred.
    EXPECT_EQ(windows[0].rect, (Rect{248, 145, 784, 430}));
    Toggle();
    EXPECT_FALSE(picker->show);
    EXPECT_FALSE(Input::cursorVisible);
    EXPECT_TRUE(Input::cursorLocked);
    EXPECT_FALSE(world.builder->picking);
}

TEST_F(PickerTest, PausingClosesItAndEDoesNotOpenItWhilePaused) {
    Toggle();
    ASSERT_TRUE(picker->show);
    // Frames still run at a time scale of zero, so the picker closes without any key.
    engine::Time::timeScale = 0.0f;
    world.Frames(1);
    EXPECT_FALSE(picker->show);
    Toggle();
    EXPECT_FALSE(picker->show);
    engine::Time::timeScale = 1.0f;
    // One press is enough to open it, which shows that the press refused during the pause was not
    // kept for later.
    Toggle();
    EXPECT_TRUE(picker->show);
}

TEST_F(PickerTest, TenBlocksMakeTwoRowsOfEightCellsTheSecondWithTwoTiles) {
    Toggle();
    world.Frames(1);
    const auto tiles = CallsOf(GuiCall::Kind::Texture);
    ASSERT_EQ(tiles.size(), 10u);
    EXPECT_EQ(tiles[7].rect.y, tiles[0].rect.y);
    EXPECT_GT(tiles[8].rect.y, tiles[7].rect.y);
    EXPECT_EQ(tiles[8].rect.x, tiles[0].rect.x);
    EXPECT_EQ(tiles[3].text, "atlas 1");   // "Leaves" draws from its own atlas
    EXPECT_LT(tiles[0].rect.xMax(), tiles[1].rect.x);   // each tile a little inside its cell
    EXPECT_TRUE(CallsOf(GuiCall::Kind::Box).empty());   // nothing chosen yet
}

TEST_F(PickerTest, APressOnATileChoosesItsBlockAndTheChoiceIsMarked) {
    Toggle();
    PressAt(TileCentre(9));
    // One frame for the press, one for the release and one drawn with the choice already made.
    world.Frames(3);
    EXPECT_EQ(world.builder->GetSelectedBlock(), world.blocks.blockSet.GetBlock("Snow"));
    EXPECT_FALSE(Input::cursorLocked);
    const auto boxes = CallsOf(GuiCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].rect.Contains(TileCentre(9)));
    // Tile 12 is column 4 of the second row, where only columns 0 and 1 are filled.
    PressAt(TileCentre(12));   // an empty cell of the second row: the choice stays
    world.Frames(3);
    EXPECT_EQ(world.builder->GetSelectedBlock(), world.blocks.blockSet.GetBlock("Snow"));
}

// Opened by a place that had nothing to place, the picker's bottom line asks for a block.
TEST_F(PickerTest, OpenedToChooseTheBlockAPlaceWantedItAsksForOne) {
    picker->AskForBlock();
    world.Frames(1);
    const auto labels = CallsOf(GuiCall::Kind::Label);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().text.rfind(Builder::kChooseFirst, 0), 0u);
    EXPECT_TRUE(picker->show);
}
