#include "editing/Builder.h"

#include <cmath>

#include "config/GameSounds.h"
#include "editing/MapRayIntersection.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputStack.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "meshing/ChunkRenderer.h"
#include "state/SoundSettings.h"
#include "state/WorldSave.h"
#include "voxel/BlockSet.h"
#include "voxel/Chunk.h"
#include "voxel/Map.h"
#include "worldgen/WorldGenerator.h"

using engine::Input;
using engine::Vector3;

namespace {

constexpr const char* kGameScene = "models";
constexpr const char* kMenuScene = "Menu";

// Cells are centred on whole coordinates, as the rounding in GetCursor shows, so no half-block
// offset is added.
Vector3 ToFloats(Vector3i cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)};
}

bool Paused() { return engine::Time::timeScale <= 0.0f; }

}  // namespace

void Builder::OnCreate() {
    player_save_pos = {0.0f, kHoldHeight, 0.0f};
    if (std::optional<SavedPlace> saved = WorldSave::LoadPlayerPosition()) {
        const Vector3 at = saved->position;
        // High above the saved place, so the player comes down on the terrain built under it
        // rather than inside a hill; a place that is no place on the land is left at that: the
        // player comes down onto the surface, as in a new world.
        pp.player_pos = player_save_pos = saved->onSurface ? Vector3{at.x, kHoldHeight, at.z} : at;
        transform().SetPosition({at.x, kHoldHeight, at.z});
        if (!saved->onSurface) StartRoutine(blocks_LOADING());
    }
    if (!cameraTrans) cameraTrans = object().GetInChildren<engine::Camera>();
    if (!map) map = object().scene().FindFirst<Map>();
    if (cursorTemplate) {
        cursor = &object().scene().Create(cursorTemplate);
        cursor->SetOn(false);
    }
    if (map) bs = map->GetBlockSet();
}

engine::Routine Builder::blocks_LOADING() {
    // The position is read after the wait, so blocks_LOADING uses whatever player_save_pos holds
    // once loading has ended.
    co_await engine::WaitUntil{[] { return SceneState::current.load_blocks; }};
    transform().SetPosition(player_save_pos);
}

void Builder::OnFrame() {
    // Only presses the input stack gives the world: not on a button, the picker or the pause
    // screen, and not the click that takes the pointer. A finger's tap is the pointer of the
    // on-screen controls, not a dig: touch uses the buttons.
    if (!Paused() && !picking && !Input::PointerIsTouch()) {
        if (engine::InputStack::WorldPressed(0)) RemoveBlock();
        if (engine::InputStack::WorldPressed(1)) PlaceBlock();
    }
    UpdateHighlight();
}

void Builder::UpdateHighlight() {
    if (!cursor) return;
    const std::optional<Vector3i> c = GetCursor(true);
    cursor->SetOn(c.has_value());
    if (c) cursor->transform().SetPosition(ToFloats(*c));
}

// Follows the camera's view for up to kReach blocks. With `inside` it answers the cell that was
// hit, otherwise the cell in front of the face that was hit.
std::optional<Vector3i> Builder::GetCursor(bool inside) const {
    if (!map || !cameraTrans) return std::nullopt;
    const engine::Transform& eye = cameraTrans->transform();
    const engine::Ray ray{eye.Position(), eye.forward()};
    const std::optional<Vector3> hit = MapRayIntersection::Intersection(*map, ray, kReach);
    if (!hit) return std::nullopt;
    // A hit lies on a face, halfway between two cell centres, where rounding could go either way.
    // Looking along +x at block 5, the hit is at x = 4.5: a step forward gives 4.51 and cell 5, a
    // step back 4.49 and cell 4.
    const Vector3 p = inside ? *hit + ray.direction * 0.01f : *hit - ray.direction * 0.01f;
    using engine::Maths;
    return Vector3i{Maths::RoundToInt(p.x), Maths::RoundToInt(p.y), Maths::RoundToInt(p.z)};
}

// Picks the stronger horizontal axis and ignores y. A tie goes to z: (0.5, 0, -0.5) gives Z_MINUS,
// while (0.6, 0, -0.5) gives X_PLUS.
BlockDirection Builder::GetDirection(Vector3 dir) {
    if (std::fabs(dir.z) >= std::fabs(dir.x)) return dir.z >= 0.0f ? BlockDirection::Z_PLUS : BlockDirection::Z_MINUS;
    return dir.x >= 0.0f ? BlockDirection::X_PLUS : BlockDirection::X_MINUS;
}

// Opposite directions are each other's negatives. These numbers go into the recorded edits, so
// DirectionDEserialize has to agree with them; -10 is left for a value outside the four.
int Builder::DirectionSerialize(BlockDirection block_dir) {
    switch (block_dir) {
        case BlockDirection::Z_PLUS: return 1;
        case BlockDirection::X_PLUS: return 2;
        case BlockDirection::Z_MINUS: return -1;
        case BlockDirection::X_MINUS: return -2;
    }
    return -10;
}

BlockDirection Builder::DirectionDEserialize(int direction) { return ChunkRenderer::DirectionDEserialize(direction); }

bool Builder::RemoveBlock() {
    const std::optional<Vector3i> c = GetCursor(true);
    if (!c || !map) return false;
    if (c->y <= 0) {
        // Nothing lies below the bottom layer: taking it away would drop the player out of the world.
        if (!std::exchange(bottomSaid, true)) engine::Debug::Log("The bottom layer of the world cannot be removed.");
        return false;
    }
    const BlockData removed = map->GetBlock(*c);
    const std::string name = removed.IsEmpty() ? std::string() : removed.GetBlock()->GetName();
    const BlockDirection dir = GetDirection(-transform().forward());
    map->SetBlockAndRecompute(BlockData{}, *c);
    GameSounds::Play(SoundEvent::Dig, ToFloats(*c), name);
    RecordEdit(*c, name, false, dir);
    return true;
}

bool Builder::PlaceBlock() {
    if (!selectedBlock) {   // nothing to place yet: the picker comes up to choose it
        SceneState::Say(kChooseFirst);
        if (chooseBlock) chooseBlock();
        return false;
    }
    const std::optional<Vector3i> c = GetCursor(false);
    if (!c || !map) return false;
    const Vector3 pos = ToFloats(*c);
    if (!WorldSave::InsideWorld(pos) || c->y >= WorldSave::kWorldTop) return false;
    if (characterCollider && characterCollider(pos)) return false;   // it would stand in the player
    const BlockDirection dir = GetDirection(-transform().forward());
    map->SetBlockAndRecompute(BlockData(selectedBlock, dir), *c);
    GameSounds::Play(SoundEvent::Place, pos, selectedBlock->GetName());
    RecordEdit(*c, selectedBlock->GetName(), true, dir);
    return true;
}

// Expects a map, which both callers have checked. The cast relies on the chunk's renderer being a
// ChunkRenderer.
void Builder::RecordEdit(Vector3i cell, const std::string& name, bool placed, BlockDirection dir) {
    Chunk* chunk = map->GetChunk(Chunk::ToChunkPosition(cell));   // arithmetic shift: -1 is in chunk -1
    if (!chunk) return;
    auto* renderer = static_cast<ChunkRenderer*>(chunk->GetChunkRendererInstance());
    const BlocksInfo info{name, ToFloats(cell), placed, DirectionSerialize(dir)};
    if (renderer) {
        renderer->AddNewBlock(info);
    } else {
        chunk->GetEdits().List().push_back(info);   // a map shown by nothing still keeps its edits
    }
}

bool Builder::Save_butt() {
    // The assigned object is tried first, then the whole scene. With no generator the trees are
    // skipped and the rest is still saved.
    WorldGenerator* generator = world_gen ? world_gen->Get<WorldGenerator>() : nullptr;
    if (!generator) generator = object().scene().FindFirst<WorldGenerator>();
    // Until loading ends the player hangs above the saved place: that is not where they are.
    const bool placed = SceneState::current.load_blocks;
    // The steps run inside SaveWorld, so a refused write fails the save as a whole and the result
    // covers all three.
    const bool saved = WorldSave::SaveWorld([&] {
        if (generator) generator->Save_trees();
        save_all_blocks.Raise();
        if (placed) {
            pp.player_pos = transform().Position();
            json_string = WorldSave::SavePlayerPosition(pp.player_pos);
        }
    });
    lastSaveFailed = !saved;
    if (saved) {
        // Cleared so that the message of an earlier failure does not outlive a good save.
        lastSaveMessage.clear();
    } else {
        lastSaveMessage = "The world could not be saved: the preferences store refused the writes. "
                          "The last save is kept as it was.";
        engine::Debug::LogWarning(lastSaveMessage);
    }
    return saved;
}

void Builder::menuSave() {
    // Called before the scene change is requested, while this scene's creatures can still be
    // recorded.
    if (zapis) zapis();
    // Until the main menu exists the game scene stands in for it.
    engine::SceneLoader::Load(engine::SceneLoader::IsRegistered(kMenuScene) ? kMenuScene : kGameScene);
}

void Builder::New_World_button() {
    if (!WorldSave::WipeAllBut({SoundSettings::kSoundVolume, SoundSettings::kAmbientVolume}))
        engine::Debug::LogWarning("The saved world could not be deleted; the new world starts from it.");
    engine::SceneLoader::Load(kGameScene);
}
