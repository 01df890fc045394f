#include "scenes/AmbientBed.h"

#include <algorithm>
#include <cmath>

#include "config/GameSounds.h"
#include "engine/audio/Sound.h"
#include "engine/math/Maths.h"
#include "voxel/Map.h"

namespace {

constexpr float kStillAir = 0.35f;   // the wind's level on the ground
constexpr int kWaterStep = 2;        // the search looks at every other cell: a pool is wider than that

// Cells to the nearest water within reach, sampled around the eye; none: kWaterReach.
float WaterDistance(const Map& map, Vector3i eye) {
    float nearest = static_cast<float>(AmbientBed::kWaterReach);
    for (int dy = -4; dy <= 1; dy += 1)
        for (int dz = -AmbientBed::kWaterReach; dz <= AmbientBed::kWaterReach; dz += kWaterStep)
            for (int dx = -AmbientBed::kWaterReach; dx <= AmbientBed::kWaterReach; dx += kWaterStep)
                if (map.GetBlock(eye.x + dx, eye.y + dy, eye.z + dz).IsFluid())
                    nearest = std::min(nearest, std::sqrt(static_cast<float>(dx * dx + dy * dy + dz * dz)));
    return nearest;
}

}  // namespace

AmbientBed::Levels AmbientBed::At(const Map& map, engine::Vector3 eye) {
    using engine::Maths;
    const Vector3i cell{Maths::RoundToInt(eye.x), Maths::RoundToInt(eye.y), Maths::RoundToInt(eye.z)};
    Levels levels;
    if (map.GetBlock(cell).IsFluid()) {
        levels.water = 1.0f;   // under water only the water is heard
        return levels;
    }
    const float height = std::clamp((eye.y - kCalmHeight) / (kWindyHeight - kCalmHeight), 0.0f, 1.0f);
    levels.wind = kStillAir + (1.0f - kStillAir) * height;
    levels.water = 1.0f - WaterDistance(map, cell) / static_cast<float>(kWaterReach);
    const bool openSky = map.GetMaxY(cell.x, cell.z) < cell.y;
    levels.birds = openSky ? 1.0f - height * 0.7f : 0.0f;
    return levels;
}

void AmbientBed::OnFrame() {
    if (!map || frames_++ % kFramesBetweenLooks != 0) return;
    const Levels levels = At(*map, transform().Position());
    engine::Sound::SetAmbient(GameSounds::kWind, levels.wind);
    engine::Sound::SetAmbient(GameSounds::kWater, levels.water);
    engine::Sound::SetAmbient(GameSounds::kBirds, levels.birds);
}

void AmbientBed::OnRemoved() {
    for (const std::string_view loop : GameSounds::kAmbient) engine::Sound::SetAmbient(loop, 0.0f);
}
