/*
 * Frees a capsule from solid blocks by repeating one step: find the deepest contact at the current
 * position, move the capsule by its push, report it to the collider. The search starts afresh
 * after a push, because the move changes the other contacts, and the loop ends early once nothing
 * touches.
 */
#include "movement/MapCharacterCollision.h"

#include "movement/BlockCharacterCollision.h"
#include "movement/CharacterCollider.h"
#include "voxel/Map.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

using engine::Vector3;

void MapCharacterCollision::Collision(const Map& map, CharacterCollider& collider) {
    engine::Transform& transform = collider.transform();
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const std::optional<Contact> contact = GetClosestContact(map, collider);
        if (!contact) return;
        const Vector3 push = contact->delta();
        transform.SetPosition(transform.Position() + push);
        collider.OnCollision(contact->b, glm::normalize(push));
    }
}

std::optional<Contact> MapCharacterCollision::GetClosestContact(const Map& map, CharacterCollider& collider) {
    const Vector3 pos = collider.transform().Position();
    const float r = collider.radius;
    const float h = collider.height;
    // Whole cells around the capsule's box: x 2.5 with radius 0.3 gives 2 to 3. In y the position
    // is the capsule's foot, so the range runs from there up by the height.
    const int minX = static_cast<int>(std::floor(pos.x - r)), maxX = static_cast<int>(std::ceil(pos.x + r));
    const int minY = static_cast<int>(std::floor(pos.y)), maxY = static_cast<int>(std::ceil(pos.y + h));
    const int minZ = static_cast<int>(std::floor(pos.z - r)), maxZ = static_cast<int>(std::ceil(pos.z + r));

    std::optional<Contact> best;
    float bestSqrDistance = 0.0f;
    for (int x = minX; x <= maxX; ++x) {
        for (int y = minY; y <= maxY; ++y) {
            for (int z = minZ; z <= maxZ; ++z) {
                if (!map.GetBlock(x, y, z).IsSolid()) continue;
                const Vector3 blockPos(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                const std::optional<Contact> c = BlockCharacterCollision::GetContactBlockCharacter(blockPos, pos, collider);
                if (!c) continue;
                const float sqrDistance = c->sqrDistance();
                // Drops a push without length, which normalize in Collision could not turn into a
                // direction. The negated comparison also drops a NaN.
                if (!(std::sqrt(sqrDistance) > std::numeric_limits<float>::denorm_min())) continue;
                if (!best || sqrDistance > bestSqrDistance) {
                    best = c;
                    bestSqrDistance = sqrDistance;
                }
            }
        }
    }
    return best;
}
