// A block's preview tile in the picker: the tile of its atlas texture, and whether the pointer
// event of the pass is a press inside it.
#include <gtest/gtest.h>

#include <memory>

#include "editing/GuiPreviewPainter.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "meshing/MeshWorld.h"

using engine::EventType;
using engine::GUI;
using engine::GuiCall;
using engine::Rect;

namespace {

// Copies out of the recorded GUI calls those of one kind, in the order they were made, so a test
// can count one kind without caring about the others.
std::vector<GuiCall> CallsOf(GuiCall::Kind kind) {
    std::vector<GuiCall> found;
    for (const GuiCall& call : GUI::calls())
        if (call.kind == kind) found.push_back(call);
    return found;
}

}  // namespace

TEST(BlockPreview, DrawsTheAtlasTileAndAnswersOnlyAClickInsideItsRectangle) {
    MeshBlocks blocks;
    blocks.materials[0].mainTexture = std::make_shared<engine::Texture2D>(4, 4);
    Cube bare("Bare");   // no atlas
    const Block& stone = *blocks.blockSet.GetBlock("Stone");
    // Never handed to a block: being alive is enough for DrawPreview to find it, so it has to stay
    // in scope for the whole loop.
    GuiPreviewPainter painter;
    struct Case { EventType type; engine::Vector2 at; bool pressed; };
    // The rectangle spans 10 to 30 both ways, so (15, 15) is inside and x = 45 is past its right
    // edge. Only the release of the button counts as a press.
    for (auto [type, at, pressed] : {Case{EventType::MouseUp, {15, 15}, true},
                                     Case{EventType::MouseUp, {45, 15}, false},
                                     Case{EventType::MouseDown, {15, 15}, false},
                                     Case{EventType::MouseDrag, {15, 15}, false},
                                     Case{EventType::Repaint, {15, 15}, false}}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Starts the call list afresh, so that the counts below belong to this case alone.
        GUI::BeginFrame();
        engine::Event::SetCurrent({type, at, {0, 0}, 0, at});
        EXPECT_EQ(stone.DrawPreview({10, 10, 20, 20}), pressed);
        EXPECT_EQ(bare.DrawPreview({10, 10, 20, 20}), pressed);   // nothing drawn, the press still told
        // Two previews were asked for and one texture call came out: the one for stone.
        ASSERT_EQ(CallsOf(GuiCall::Kind::Texture).size(), 1u);
        EXPECT_EQ(CallsOf(GuiCall::Kind::Texture)[0].rect, (Rect{10, 10, 20, 20}));
    }
}

TEST(BlockPreview, WithoutAPainterNothingIsDrawnAndNoPressIsTold) {
    MeshBlocks blocks;
    GUI::BeginFrame();
    engine::Event::SetCurrent({EventType::MouseUp, {15, 15}, {0, 0}, 0, {15, 15}});
    // Guards the precondition: a painter still registered from elsewhere would make the checks
    // below meaningless.
    ASSERT_EQ(PreviewPainter::Current(), nullptr);
    EXPECT_FALSE(blocks.blockSet.GetBlock("Stone")->DrawPreview({10, 10, 20, 20}));
    EXPECT_TRUE(GUI::calls().empty());
}
