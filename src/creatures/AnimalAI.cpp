/*
 * Runs one wild creature as a small state machine kept in lT: wandering, watching the player, or
 * held still for a catch. Each frame acts on the current state and then updates the minimap
 * marker, while the encounter callbacks and the catch calls switch the state. Two endless routines
 * run alongside, one drawing new headings and one removing a creature that nobody sees. The
 * player's catch flow is reached through the player reference, which stays empty until the first
 * encounter, so code that uses the flow has to accept null. A life ends either in DestroyQuibbet
 * or at the end of scaleTR, and both set gone_.
 */
#include "creatures/AnimalAI.h"

#include "creatures/MapRay.h"
#include "creatures/Serial.h"
#include "creatures/SpawnController.h"
#include "creatures/Species.h"
#include "creatures/TeloLookAt.h"
#include "creatures/Visible.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshDrawer.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterMotor.h"
#include "state/SceneState.h"
#include "voxel/Map.h"

using engine::Maths;
using engine::Vector3;

namespace {

// Null in gives null out, so calls can be chained down the panel without a check at each level.
engine::SceneObject* FirstChild(engine::SceneObject* object) {
    if (!object || object->transform().childCount() == 0) return nullptr;
    return &object->transform().GetChild(0).object();
}

}  // namespace

// Goes from the panel to its first child, the frame, and on to the frame's first child. The lookup
// is by position, so putting another child in front of either one breaks it.
engine::SceneObject* AnimalAI::PortraitObject() const { return FirstChild(FirstChild(info.get())); }
engine::SceneObject* AnimalAI::OddsObject() const { return FirstChild(PortraitObject()); }

void AnimalAI::OnFirstFrame() {
    // The minimap marker: the portrait, lying flat, twice its size.
    if (engine::MeshDrawer* marker = map_canvas_img.get()) {
        // A marker without a parent acts as its own holder, so MarkerStep still has an object to
        // turn.
        engine::Transform* holder = marker->transform().parent();
        map_canvas = holder ? &holder->object() : &marker->object();
        markerMaterial_.mainTexture = portrait.texture;
        markerMaterial_.transparent = true;   // the picture's clear background shows the land beneath
        marker->SetMaterial(&markerMaterial_);
        marker->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    }
    // The panel faces the player by turning its back to it, so it is mirrored to read right.
    if (engine::SceneObject* panel = info.get()) {
        // The sign flips on each run, so this must happen once per panel; a second pass would undo
        // the mirroring.
        Vector3 scale = panel->transform().LocalScale();
        scale.x = -scale.x;
        panel->transform().SetLocalScale(scale);
        lkat = panel->Get<TeloLookAt>();
    }
    engine::SceneObject* portraitObject = PortraitObject();
    if (portraitObject)
        if (auto* image = portraitObject->Get<engine::Image>()) image->sprite = portrait;
    motor = Get<CharacterMotor>();
    if (motor) motor->moveSpeed = kMoveSpeed;

    // Without a label for this stage the panel keeps the text it was built with.
    if (engine::SceneObject* odds = OddsObject())
        if (auto* text = odds->Get<engine::Text>())
            if (auto label = Species::OddsLabel(evolve, superEvolve)) text->text = *label;
    if (portraitObject) {
        engine::SceneObject& icon = object().scene().CreateObject("EvolveImage", &portraitObject->transform());
        icon.transform().SetLocalRotation(Maths::Identity());
        icon.transform().SetLocalPosition(kStageIconPosition);
        icon.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        auto& image = icon.Add<engine::Image>();
        image.size = kStageIconSize;   // the icon pictures carry their black outline
        image.sprite = GetEvolveSprite();
    }
    anim = object().GetInChildren<engine::Animator>();

    StartRoutine(change_dir());
    lT = lifeTime::exploring;
    StartRoutine(life_TIME());
}

void AnimalAI::OnFrame() {
    Povedenie();
    MarkerStep();
}

void AnimalAI::Povedenie() {
    // The height is read on one frame in 60, about once a second at 60 frames a second.
    if (engine::Time::frameCount % kHeightCheckFrames == 0 && transform().Position().y <= kLowestY)
        DestroyQuibbet();   // in any state; the rest of the step still runs

    switch (lT) {
        case lifeTime::lookAtPlayer: {
            ShowInfo(true);
            Move(Vector3(0.0f));
            if (motor) motor->apply_jumping_inMotor = false;
            if (!player) break;
            const Vector3 target = player->LocalPosition();
            // The point aimed at has the panel's own height, so the line to it is level and the
            // panel doesn't tilt.
            if (lkat && info) lkat->LookAt({target.x, info->transform().Position().y, target.z});
            const Vector3 along = target - transform().Position();
            // A zero-length vector gives no direction to look along, so the turn is skipped when
            // the two positions coincide.
            if (glm::length(along) > 1e-4f) {
                const engine::Quaternion look = Maths::LookRotation(along);
                // Covers about half of the remaining turn each frame: 80 degrees left become
                // roughly 40, then 20.
                transform().SetRotation(Maths::Lerp(transform().Rotation(), look, 0.5f));
            }
            // Keeps only the heading. A player standing higher or lower would otherwise pitch the
            // whole creature.
            transform().SetAngles({0.0f, transform().Angles().y, 0.0f});
            break;
        }
        case lifeTime::exploring: {
            ShowInfo(false);
            if (motor) motor->apply_jumping_inMotor = true;
            const Vector3 now = transform().Angles();
            const engine::Quaternion target = Maths::Euler(now.x, randomAngle, now.z);
            // Closes about 0.3 of the gap per frame, and the walk below uses the forward direction
            // after this turn, so a new heading is reached along a curve.
            transform().SetRotation(Maths::Lerp(transform().Rotation(), target, 0.3f));
            Move(transform().forward());
            break;
        }
        case lifeTime::catching:
            ShowInfo(false);
            if (motor) motor->apply_jumping_inMotor = false;
            Move(Vector3(0.0f));
            break;
    }
}

// The marker lies flat and faces up the map: its heading follows the creature's rotation only
// through the quaternion's y, which keeps it within about a degree.
void AnimalAI::MarkerStep() {
    engine::SceneObject* holder = map_canvas.get();
    if (!holder) return;
    const engine::Quaternion q = transform().Rotation();
    holder->transform().SetAngles({-90.0f, 180.0f - q.y, 0.0f});
    if (engine::MeshDrawer* marker = map_canvas_img.get()) marker->enabled = SceneState::current.map_is_open;
}

void AnimalAI::ShowInfo(bool shown) {
    engine::SceneObject* panel = info.get();
    // The states call this every frame, so the panel is switched only when its setting really
    // changes.
    if (panel && panel->IsOnSelf() != shown) panel->SetOn(shown);
}

void AnimalAI::Move(Vector3 dir) {
    if (motor) motor->inputMoveDirection = Maths::ClampMagnitude(dir, 1.0f);
    // The flag is true only for an exactly zero direction, which is what the two standing states
    // pass.
    if (anim) anim->SetBool(hash_okolo, dir == Vector3(0.0f));
}

engine::Routine AnimalAI::change_dir() {
    for (;;) {
        randomAngle = engine::Random::Range(0.0f, 360.0f);
        co_await engine::WaitSeconds{kHeadingSeconds};
    }
}

engine::Routine AnimalAI::life_TIME() {
    co_await engine::WaitSeconds{kFirstLifeSeconds};
    for (;;) {
        // Only this moment counts: a creature seen at 95 s but not at 100 s is removed. One
        // without a tracker counts as unseen, and one that is watching the player or being caught
        // is spared.
        const bool seen = cr_ && cr_->visible;
        if (!seen && lT == lifeTime::exploring) DestroyQuibbet();
        co_await engine::WaitSeconds{kLifeCheckSeconds};
    }
}

void AnimalAI::DestroyQuibbet() {
    // The fall check and the lifetime check can both get here, so the spawner is told only on the
    // first call.
    if (gone_) return;
    gone_ = true;
    // A creature that falls out of the world in the middle of its catch (or of its capture)
    // ends that catch, so nothing waits for it.
    if (lT == lifeTime::catching)
        if (CatchFlow* flow = Flow()) flow->CatchTargetLost(*this);
    if (sc) sc->DeleteFromWorld(nameQuibbet);
    Destroy(object());
}

void AnimalAI::OnRemoved() {
    if (CatchFlow* flow = Flow()) flow->RemoveAtListAnimal(*this);
}

void AnimalAI::SetActive_Deactive(bool on) { object().SetOn(on); }

const engine::Sprite& AnimalAI::GetEvolveSprite() const {
    return SceneState::current.sprites_evolve[static_cast<std::size_t>(Species::StageOf(evolve, superEvolve))];
}

bool AnimalAI::IsVisible(engine::Sprite* sprite) const {
    const bool seen = cr_ && cr_->visible;
    // The output is written either way, with an empty sprite when the creature is out of sight;
    // null means the caller wants only the answer.
    if (sprite) *sprite = seen ? portrait : engine::Sprite{};
    return seen;
}

CatchFlow* AnimalAI::Flow() const {
    engine::Transform* at = player.get();
    return at ? at->object().Get<CatchFlow>() : nullptr;
}

void AnimalAI::EncounterEntered(engine::Collider& other) {
    // During a catch the range events are ignored, so crossing the edge can't pull the creature
    // out of its catching state.
    if (!other.object().HasTag(player_st) || lT == lifeTime::catching) return;
    // Remembered even when another catch is going on, though the creature is then neither listed
    // nor made to watch.
    player = &other.transform();
    if (SceneState::current.catchIsGoing) return;
    if (CatchFlow* flow = Flow()) flow->AddInListAnimal(*this);
    lT = lifeTime::lookAtPlayer;
    if (motor) motor->apply_jumping_inMotor = false;
    ShowInfo(true);
}

void AnimalAI::EncounterLeft(engine::Collider& other) {
    if (!other.object().HasTag(player_st) || lT == lifeTime::catching) return;
    if (CatchFlow* flow = other.object().Get<CatchFlow>()) flow->RemoveAtListAnimal(*this);
    lT = lifeTime::exploring;
}

void AnimalAI::StartCatching() {
    // The catching state in Povedenie never sets the rotation, so this routine has the turning to
    // itself.
    StartRoutine(rotate());
    lT = lifeTime::catching;
    if (motor) motor->enabled = false;
    if (engine::Transform* view = cam_lose.get()) {
        if (CatchTarget* ball = view->object().GetInChildren<CatchTarget>(true)) ball->SetTarget(this);
        if (CatchFlow* flow = Flow()) flow->move_cam_WinAndCatch(*view);
    }
}

void AnimalAI::StopCatching() {
    lT = lifeTime::exploring;
    if (motor) motor->enabled = true;
}

// Turns the creature until its catching viewpoint looks at it through open air, one degree a
// step; in a pit or a cave no heading may be free, so one full turn is the most it tries.
engine::Routine AnimalAI::rotate() {
    rotateSteps_ = 0;
    const Map* world = CharacterCollider::FindSceneMap(object().scene());
    // The map of the creature's own collider takes precedence over the one found in the scene.
    if (auto* collider = Get<CharacterCollider>(); collider && collider->map) world = collider->map.get();
    while (rotateSteps_ < kMostRotateSteps) {
        engine::Transform* view = cam_lose.get();
        if (!view || !world) co_return;
        // The viewpoint's local z, its offset from the creature, serves as the length of the ray.
        if (!MapRay::HitsSolid(*world, view->Position(), view->forward(), view->LocalPosition().z)) co_return;
        transform().Rotate(Vector3(0.0f, 1.0f, 0.0f), 1.0f, engine::Space::Self);
        ++rotateSteps_;
        co_await engine::WaitSeconds{0.01f};
    }
}

void AnimalAI::Catched(engine::SceneObject* balls, engine::SceneObject* camera) { StartRoutine(scaleTR(balls, camera)); }

// The arguments are Refs because the routine waits between steps, and the ball or camera may be
// destroyed meanwhile; each is looked up again before use.
engine::Routine AnimalAI::scaleTR(engine::Ref<engine::SceneObject> balls, engine::Ref<engine::SceneObject> camera) {
    engine::Ref<engine::SceneObject> effect;
    if (CreatureBag* owner = bag.get())
        if (const engine::Template* aura = owner->Aura(); aura && *aura)
            effect = &object().scene().Create(*aura, transform().Position(), Maths::Euler(-90.0f, 0.0f, 0.0f));
    // From scale 1 down to 0.2 at 0.4 a second takes about 2 s. Only x is tested, while all three
    // axes lose the same amount.
    while (transform().LocalScale().x > 0.2f) {
        const float shrink = engine::Time::frameTime * 0.5f * 0.8f;   // 0.4 a second
        transform().SetLocalScale(transform().LocalScale() - Vector3(shrink));
        co_await engine::WaitSeconds{0.01f};
    }
    CatchFlow* flow = Flow();
    if (Serial().Is_zindle_exist(nameQuibbet)) {
        if (flow) flow->ShowCatchedImage(portrait);   // the moment of the catch, then the bag's entry
        if (CreatureBag* owner = bag.get()) owner->SetNextInv(nameQuibbet);
    }
    engine::Scene& scene = object().scene();
    if (engine::SceneObject* b = balls.get()) scene.Destroy(*b);
    if (engine::SceneObject* c = camera.get()) scene.Destroy(*c);
    if (engine::SceneObject* e = effect.get()) scene.Destroy(*e);
    if (flow) flow->EndCatching();
    if (sc) sc->ThisQuibbetIsCatched(nameQuibbet);
    // Set by hand because this ending bypasses DestroyQuibbet: a later call there returns at once
    // instead of reporting a lost catch or a second removal.
    gone_ = true;
    Destroy(object());
}
