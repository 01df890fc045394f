// Pushes a capsule out of the world's solid blocks, deepest touch first, at most three times per
// move: enough for a floor, a wall and a corner, and a fixed cost however the character landed.
#pragma once

#include "movement/Contact.h"

#include <optional>

class CharacterCollider;
class Map;

class MapCharacterCollision {
public:
    static constexpr int kMaxPasses = 3;

    static void Collision(const Map& map, CharacterCollider& collider);

    // The deepest contact of the capsule with the map; among equal depths the first met scanning
    // x, then y, then z upward. A sphere centre already inside a cube has no direction to be
    // pushed in: that cube is skipped (the other cubes around still hold the character).
    static std::optional<Contact> GetClosestContact(const Map& map, CharacterCollider& collider);
};
