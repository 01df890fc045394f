#include "scenes/UnderwaterView.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "voxel/Map.h"

using engine::RenderSettings;

void UnderwaterView::Awake() { camera = GetComponent<engine::Camera>(); }

// After every update, so the eye is where this frame leaves it.
void UnderwaterView::LateUpdate() {
    if (!map || !camera) return;
    const engine::Vector3 eye = transform().position();
    using engine::Mathf;
    const bool inWater = map->GetBlock(Mathf::RoundToInt(eye.x), Mathf::RoundToInt(eye.y), Mathf::RoundToInt(eye.z)).IsFluid();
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

void UnderwaterView::OnDestroy() { Surface(); }

void UnderwaterView::Surface() {
    if (!underwater_) return;
    underwater_ = false;
    RenderSettings::skyColor = airSky;
    RenderSettings::fogStart = airFogStart;
    if (camera) camera->farClipPlane = airFar;
}
