/*
 * Counts strideLeft_ down by the horizontal length of each grounded move and plays a step when it
 * runs out; a landing sets it back to half a stride, heard or not.
 */
#include "movement/BodySounds.h"

#include <cmath>

#include "config/GameSounds.h"
#include "engine/math/Maths.h"
#include "movement/CharacterCollider.h"
#include "voxel/Map.h"

namespace {

constexpr float kBelowFeet = 0.6f;   // feet stand on a block's top, half a cell above its centre

}  // namespace

std::string BodySounds::BlockUnderfoot(const CharacterCollider& body) {
    const Map* map = body.map.get();
    if (!map) return {};
    const engine::Vector3 feet = body.transform().Position();
    using engine::Maths;
    // Cells are centred on whole numbers: feet at 10.5 give 9.9, which rounds to 10, the block
    // whose top they stand on.
    const BlockData block =
        map->GetBlock(Maths::RoundToInt(feet.x), Maths::RoundToInt(feet.y - kBelowFeet), Maths::RoundToInt(feet.z));
    return block.IsEmpty() ? std::string() : block.GetBlock()->GetName();
}

void BodySounds::Moved(const CharacterCollider& body, bool groundedBefore, float fallSpeed) {
    const engine::Vector3 position = body.transform().Position();
    if (!body.IsGrounded()) return;
    if (!groundedBefore) {
        strideLeft_ = kStride * 0.5f;
        if (fallSpeed >= kLandingSpeed) GameSounds::Play(SoundEvent::Land, position, BlockUnderfoot(body));
        return;
    }
    strideLeft_ -= std::hypot(body.deltaPosition.x, body.deltaPosition.z);
    if (strideLeft_ > 0.0f) return;
    // Added rather than assigned, so the overshoot counts toward the next step: -0.3 becomes 1.6.
    strideLeft_ += kStride;
    GameSounds::Play(SoundEvent::Step, position, BlockUnderfoot(body));
}
