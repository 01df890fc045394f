#include "creatures/QuibbetPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "movement/CharacterMotor.h"
#include "voxel/Map.h"

using engine::Maths;
using engine::Vector3;

void QuibbetPlayer::OnFirstFrame() {
    transform().SetLocalScale(Vector3(0.0f));
    quibbet_Is_ready = false;
    anima_ = object().GetInChildren<engine::Animator>();
    SetOkolo(true);
    okolo_player = false;
    SceneState::current.quibbet_player = object();
    motor = Get<CharacterMotor>();
    TargetMove_Player();
    aura_destro = MakeAura();
    StartRoutine(scale_Start());
    Move(Vector3(0.0f));
}

engine::SceneObject* QuibbetPlayer::MakeAura() {
    CreatureBag* owner = bag.get();
    const engine::Template* aura = owner ? owner->Aura() : nullptr;
    if (!aura || !*aura) return nullptr;
    return &object().scene().Create(*aura, transform().Position(), Maths::Euler(-90.0f, 0.0f, 0.0f));
}

void QuibbetPlayer::SetOkolo(bool value) {
    if (engine::Animator* a = anima_.get()) a->SetBool(hash_okolo, value);
}

void QuibbetPlayer::LookAtPlayer() {
    const Vector3 along = vc_player - transform().Position();
    if (glm::length(along) > 1e-4f) transform().SetRotation(Maths::LookRotation(along));
}

void QuibbetPlayer::OnFrame() {
    if (!okolo_player) {
        TargetMove_Player();
        return;
    }
    SetOkolo(true);
    if (engine::SceneObject* p = player.get()) {
        const Vector3 at = p->transform().Position();
        vc_player = {at.x, transform().Position().y, at.z};
        LookAtPlayer();
    }
    Move(Vector3(0.0f));
}

// The companion walks straight ahead and turns towards the player only every 30 frames (twice a
// second at 60 frames a second), which is also when it checks whether it fell too far behind.
void QuibbetPlayer::TargetMove_Player() {
    SetOkolo(false);
    engine::SceneObject* p = player.get();
    if (p) {
        const Vector3 at = p->transform().Position();
        vc_player = {at.x, transform().Position().y, at.z};
        if (engine::Time::frameCount % kCheckFrames == 0) {
            if (glm::distance(at, transform().Position()) > kTeleportDistance) Teleport();
            LookAtPlayer();
        }
    }
    Move(transform().forward());
}

// Next to the player, on the top block of a column within 3 blocks. Cells are centred on integer
// coordinates, so the column that holds a point is found by rounding it to the nearest integer;
// truncating would pick a neighbour for every point past a half and could put the companion inside
// a taller column beside the one it stands over.
void QuibbetPlayer::Teleport() {
    engine::SceneObject* p = player.get();
    const Map* world = map.get();
    if (!p || !world) return;
    const Vector3 at = p->transform().Position();
    const engine::Vector2 point = engine::Vector2(at.x, at.z) + engine::Random::insideUnitCircle() * kTeleportRadius;
    const int top = world->GetMaxY(Maths::RoundToInt(point.x), Maths::RoundToInt(point.y));
    if (top == 0) return;   // nothing built there yet: tried again at the next check
    transform().SetPosition({point.x, static_cast<float>(top) + kAboveTop, point.y});
    ++teleports_;
}

void QuibbetPlayer::Move(Vector3 dir) {
    if (CharacterMotor* m = motor.get()) m->inputMoveDirection = Maths::ClampMagnitude(dir, 1.0f);
}

engine::Routine QuibbetPlayer::scale_Start() {
    quibbet_Is_ready = false;
    while (transform().LocalScale().x < start_scale_) {
        Move(Vector3(0.0f));
        transform().SetLocalScale(transform().LocalScale() + Vector3(engine::Time::frameTime * kGrowPerSecond));
        okolo_player = true;
        SetOkolo(true);
        co_await engine::WaitSeconds{kStepSeconds};
    }
    okolo_player = false;
    transform().SetLocalScale(Vector3(start_scale_));
    if (engine::SceneObject* effect = aura_destro.get()) object().scene().Destroy(*effect);
    quibbet_Is_ready = true;
}

engine::Routine QuibbetPlayer::scaleTR() {
    quibbet_Is_ready = false;
    const float s = transform().LocalScale().x;
    while (transform().LocalScale().x > s / 5.0f) {
        Move(Vector3(0.0f));
        transform().SetLocalScale(transform().LocalScale() - Vector3(s * engine::Time::frameTime * kShrinkPerSecond));
        okolo_player = true;
        SetOkolo(true);
        co_await engine::WaitSeconds{kStepSeconds};
    }
    if (SceneState::current.quibbet_player == &object()) SceneState::current.quibbet_player.reset();
    if (engine::SceneObject* effect = aura_destro.get()) object().scene().Destroy(*effect);
    Destroy(object());
}

void QuibbetPlayer::die() {
    StopRoutines();
    StartRoutine(scaleTR());
}

void QuibbetPlayer::OnVolumeEntered(engine::Collider& other) {
    if (!other.object().HasTag(ball) || !quibbet_Is_ready) return;
    engine::Scene& scene = object().scene();
    if (CreatureBag* owner = bag.get())
        if (const engine::Template* sparkle = owner->Sparcles(); sparkle && *sparkle)
            scene.Create(*sparkle, other.transform().Position(), Maths::Identity());
    scene.Destroy(other.object());
    if (engine::SceneObject* old = aura_destro.get()) scene.Destroy(*old);
    aura_destro = MakeAura();
    StopRoutines();
    StartRoutine(scaleTR());
}

void QuibbetPlayer::OnDeactivated() { SetOkolo(true); }

void QuibbetPlayer::OnRemoved() {
    // Gone however it went (a vanish, a scene unload): a new one may be summoned.
    if (SceneState::current.quibbet_player == &object()) SceneState::current.quibbet_player.reset();
}
