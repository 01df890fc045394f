// What the catch needs in the world, as templates and parts: the ball model (teal above, cream
// below, a gold band), the catching camera, the thrown world ball, the parts of
// a creature's catching view (the catching ball with its body and trigger, and the idle ball), the
// sparkle and aura effects, and the companion of each species.
//
// The physics of the catching ball is tuned so that a normal upward swipe (about a third of the
// screen's height) lands it on the creature at the catching viewpoint's distance, a short flick
// falls short and a long one flies over; see the swipe tuning test.
#pragma once

#include <array>
#include <memory>

#include "creatures/Species.h"
#include "engine/core/Scene.h"
#include "engine/gui/Sprite.h"
#include "engine/render/Mesh.h"

namespace CatchingContent {

constexpr float kCatchingBallMass = 1.9f;
constexpr float kCatchingBallDrag = 0.0f;
constexpr float kCatchingBallRadius = 0.12f;   // its solid body: it bounces off blocks
constexpr float kCatchingBallReach = 0.2f;     // its trigger: what counts as touching a creature
constexpr float kWorldBallMass = 1.0f;
constexpr float kWorldBallRadius = 0.15f;
constexpr float kCatchingFieldOfView = 60.0f;
constexpr float kCompanionSpeed = 5.0f;        // the player walks at 6

std::shared_ptr<engine::Mesh> BallMesh();   // a unit-diameter ball
engine::Sprite BallIcon();                  // the ball for the counters and buttons, with an outline
engine::Template CatchingCamera();
engine::Template WorldBall();
// Adds the catching view to a creature's catching viewpoint object.
void AddCatchingView(engine::Scene& scene, engine::SceneObject& viewpoint);
engine::Template Sparkle();
engine::Template Aura();
engine::Template Companion(int species);   // an empty template for an index that is no species
std::array<engine::Template, Species::kCount> AllCompanions();

}  // namespace CatchingContent
