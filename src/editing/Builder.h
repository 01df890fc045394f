// The player's block editor: every frame it outlines the block under the screen centre, removes it
// on pointer button 0 and places the selected block in front of it on button 1 (facing the
// player), recording each change in the edit list of the chunk it falls in. It also brings the
// player back to the saved position at the start, and saves the world, goes back to the menu or
// starts a new world for the pause screen's buttons.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"
#include "state/PosPlayer.h"
#include "state/SceneState.h"
#include "voxel/BlockDirection.h"
#include "voxel/Vector3i.h"

class Block;
class BlockSet;
class Map;

namespace engine {
class Broadcast;
class Camera;
}  // namespace engine

class Builder : public engine::Component {
public:
    static constexpr float kReach = 10.0f;
    static constexpr float kHoldHeight = SceneState::kHoldHeight;

    // The highlight: the scene's template, and the instance made of it at creation.
    engine::Template cursorTemplate;
    engine::Ref<engine::SceneObject> cursor;
    engine::Ref<engine::Camera> cameraTrans;   // the camera among the player's children: rays start at it
    // Whether a unit block at this cell would touch the player's body. The movement code's
    // collider test, wired by the scene (this code sits below it); none refuses nothing.
    std::function<bool(engine::Vector3 blockPos)> characterCollider;
    engine::Ref<Map> map;
    const Block* selectedBlock = nullptr;   // none until chosen in the picker
    PosPlayer pp;
    std::string json_string;                 // the last player position written
    engine::Ref<BlockSet> bs;
    static inline engine::Vector3& player_save_pos = SceneState::current.player_save_pos;
    engine::Ref<engine::SceneObject> world_gen;   // holds the WorldGenerator; found in the scene when unset
    static inline engine::Broadcast& save_all_blocks = SceneState::current.save_all_blocks;

    // Runs before the menu loads: the game scene saves the world and the creatures in it there.
    std::function<void()> zapis;
    // What a place with no block chosen does besides saying so: the scene opens the picker.
    std::function<void()> chooseBlock;
    static constexpr const char* kChooseFirst = "Choose a block first";
    // A mouse press edits only when the input stack gives it to the world: while the window holds
    // the pointer, so the click that captures it digs nothing. On a touch screen the dig and place
    // buttons call RemoveBlock / PlaceBlock.
    // Set by the block picker while its window is open: clicks then select, never edit.
    bool picking = false;

    // How the last save went, for the pause screen to show.
    bool lastSaveFailed = false;
    std::string lastSaveMessage;

    void OnCreate() override;
    void OnFrame() override;

    std::optional<Vector3i> GetCursor(bool inside) const;
    static BlockDirection GetDirection(engine::Vector3 dir);
    static int DirectionSerialize(BlockDirection block_dir);
    static BlockDirection DirectionDEserialize(int direction);
    void SetSelectedBlock(const Block* block) { selectedBlock = block; }
    const Block* GetSelectedBlock() const { return selectedBlock; }

    // The edits of one press, also for on-screen buttons. True when the world changed. Refused:
    // nothing in reach, the bottom layer (nothing lies below it), a cell the player's body
    // touches, no block selected, beyond the world's border or top.
    bool RemoveBlock();
    bool PlaceBlock();

    engine::Routine blocks_LOADING();   // waits for the end of loading, then puts the player at the saved place

    // Trees, then every chunk's edits, then the player's position, in one transaction. While the
    // world still loads, the saved position is kept. The game scene's autosave calls it on the
    // application's pause, on focus loss, every minute and before the menu, inside its own
    // transaction with the creatures in the world.
    bool Save_butt();
    void menuSave();           // back to the menu, after `zapis` (the game scene saves the world there)
    void New_World_button();   // every key deleted but the two volumes, then a new world

private:
    void RecordEdit(Vector3i cell, const std::string& name, bool placed, BlockDirection dir);
    void UpdateHighlight();
    bool bottomSaid = false;
};
