/*
 * Switches the sky colour, fog start and far plane when the eye crosses between air and fluid, and
 * puts the saved air values back on surfacing or removal.
 */
#include "scenes/UnderwaterView.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "voxel/Map.h"

using engine::RenderSettings;

void UnderwaterView::OnCreate() { camera = Get<engine::Camera>(); }

// After every update, so the eye is where this frame leaves it.
void UnderwaterView::OnAfterFrame() {
    if (!map || !camera) return;
    const engine::Vector3 eye = transform().Position();
    using engine::Maths;
    // Rounding puts an eye at height 11.6 in cell 12.
    const bool inWater = map->GetBlock(Maths::RoundToInt(eye.x), Maths::RoundToInt(eye.y), Maths::RoundToInt(eye.z)).IsFluid();
    // Staying under must not save again, or the water values would replace the air ones.
    if (inWater == underwater_) return;
    if (!inWater) {
        Surface();
        return;
    }
    underwater_ = true;
    airSky = RenderSettings::skyColor;
    airFar = camera->farClipPlane;
    airFogStart = RenderSettings::fogStart;
    RenderSettings::skyColor = kWaterColor;
    RenderSettings::fogStart = 0.0f;
    camera->farClipPlane = kUnderwaterFar;
}

void UnderwaterView::OnRemoved() { Surface(); }

void UnderwaterView::Surface() {
    // Without this, removal in the air would restore values that were never saved.
    if (!underwater_) return;
    underwater_ = false;
    RenderSettings::skyColor = airSky;
    RenderSettings::fogStart = airFogStart;
    if (camera) camera->farClipPlane = airFar;
}
