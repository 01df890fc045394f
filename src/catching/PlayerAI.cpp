/*
 * Runs the player's side of a catch. Each frame the list of creatures in range is cleaned and
 * searched for one on screen, and a press tells that creature to start. The flight routine moves a
 * new camera to the viewpoint it is given and hands it to the CatchingCam there. StopCatching
 * breaks off a catch and finishes in EndCatching, which restores the world view and clears the
 * catch state. The catch, map and banner values are references into SceneState, so other
 * components such as the world throw see them change at once.
 */
#include "catching/PlayerAI.h"

#include <algorithm>

#include "bag/Bag.h"
#include "config/GameInput.h"
#include "catching/BallCatching.h"
#include "catching/CatchingCam.h"
#include "config/GameSounds.h"
#include "creatures/AnimalAI.h"
#include "creatures/QuibbetPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/input/Input.h"
#include "engine/input/InputStack.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

using engine::Maths;
using engine::Vector3;

void PlayerAI::OnCreate() {
    anim_map = false;
    map_is_open = false;
    StartRoutine(waitInt());
    catchIsGoing = false;
    // The map view's controls go through here from now on.
    engine::Ref<PlayerAI> self = *this;
    // SceneState can keep these callbacks after the player is gone, so each holds a Ref and does
    // nothing once it is empty.
    SceneState::current.mapButton = [self](bool is_what) { if (PlayerAI* p = self.get()) p->MapButton(is_what); };
    SceneState::current.onMap = [self](bool open_close) { if (PlayerAI* p = self.get()) p->OnMap(open_close); };
    SceneState::current.startWaitFind = [self] { if (PlayerAI* p = self.get()) p->StartWaitFind(); };
    time_to_banner = kBannerSeconds;
}

void PlayerAI::OnFrame() { CheckCatch(); }

// References to destroyed creatures test false; dropping them first lets CheckCatch treat an empty
// list as nobody in range.
void PlayerAI::PruneList() {
    std::erase_if(animals_in_colliderNow, [](const engine::Ref<AnimalAI>& a) { return !a; });
}

// Removing first keeps each creature in the list once: with A, B listed, adding A again gives B,
// A.
void PlayerAI::AddInListAnimal(AnimalAI& bot) {
    RemoveAtListAnimal(bot);
    animals_in_colliderNow.emplace_back(&bot);
}

void PlayerAI::RemoveAtListAnimal(AnimalAI& bot) {
    std::erase_if(animals_in_colliderNow, [&bot](const engine::Ref<AnimalAI>& a) { return a.get() == &bot; });
}

// Runs each frame, so the object is switched only when its state differs.
void PlayerAI::ShowPrompt(bool shown) {
    if (engine::SceneObject* prompt = startCatchImage.get(); prompt && prompt->IsOnSelf() != shown) prompt->SetOn(shown);
}

void PlayerAI::SetSptireToImageAnimal(const engine::Sprite& sp2) {
    engine::Image* image = animalQuibbetImage.get();
    if (!image) return;
    if (image->sprite.texture == sp2.texture && image->sprite.textureRect == sp2.textureRect) return;
    image->sprite = sp2;
}

// IsVisible is both the test and the source of the portrait, which it writes to sp. The first hit
// in list order wins, so of several creatures on screen the earliest arrival is offered. i_list
// gets its index, or -1 together with a false result.
bool PlayerAI::CheckLastAnimalInList(int& i_list) {
    sp = {};
    for (std::size_t i = 0; i < animals_in_colliderNow.size(); ++i) {
        AnimalAI* bot = animals_in_colliderNow[i].get();
        if (!bot || !bot->IsVisible(&sp)) continue;
        SetSptireToImageAnimal(sp);
        ShowPrompt(true);
        i_list = static_cast<int>(i);
        return true;
    }
    i_list = -1;
    ShowPrompt(false);
    return false;
}

void PlayerAI::CheckCatch() {
    // Taken every frame, even with no creature in range, so an old press can't start a catch
    // later.
    const bool button = std::exchange(catchButton_, false);
    PruneList();
    if (animals_in_colliderNow.empty()) {
        ShowPrompt(false);
        return;
    }
    int i = -1;
    // The prompt is brought up to date here, before the pause and state tests, so those stop only
    // the start of a catch.
    if (!CheckLastAnimalInList(i)) return;
    // Only from the world view: not while paused, while a catch is under way, in the bag or on the map.
    const SceneState& state = SceneState::current;
    if (engine::Time::timeScale <= 0.0f || state.catchIsGoing || state.bag_open || state.map_is_open) return;
    const bool key = engine::Input::Pressed(GameInput::kCatchKey) && engine::InputStack::KeysReach(engine::LayerLevel::Controls);
    if (!key && !button) return;
    Bag* owner = bag.get();
    if (owner && owner->GetBallsCount() > 0) {
        if (engine::Canvas* controls = controls_canvas.get()) controls->enabled = false;
        if (engine::Canvas* catching = owner->Catch_can.get()) catching->enabled = true;
        if (engine::SceneObject* body = not_full_telo.get()) body->SetOn(false);
        animals_in_colliderNow[static_cast<std::size_t>(i)]->StartCatching();
    } else if (owner) {
        if (engine::SceneObject* panel = owner->panel_NotEnoughBallsInWorld.get()) panel->SetOn(true);
    }
}

void PlayerAI::StartCatching(engine::Transform& camlose) { move_cam_WinAndCatch(camlose); }

// Raising the number first makes an earlier flight that is still waiting find a mismatch at its
// next step and end.
void PlayerAI::move_cam_WinAndCatch(engine::Transform& camlose) { StartRoutine(Flight(&camlose, ++flight_)); }

// The viewpoint comes as a Ref because its creature may vanish between steps; the loop fetches it
// again after each wait.
engine::Routine PlayerAI::Flight(engine::Ref<engine::Transform> camlose, int flight) {
    Bag* owner = bag.get();
    if (engine::Canvas* controls = controls_canvas.get()) controls->enabled = false;
    if (owner)
        if (engine::Canvas* catching = owner->Catch_can.get()) catching->enabled = true;
    // Must be set before the early exit below: StopCatching does nothing while it is false, and
    // the controls would stay off and the body hidden.
    catchIsGoing = true;
    if (engine::SceneObject* body = not_full_telo.get()) body->SetOn(false);
    engine::Transform* from = cam_now.get();
    engine::Transform* target = camlose.get();
    if (!target || !camera_Catch) {
        StopCatching();
        co_return;
    }
    catching_ = target->object().GetInParent<AnimalAI>();
    arrived_ = false;
    flightSteps_ = 0;
    const Vector3 start = from ? from->Position() : target->Position();
    const engine::Quaternion turn = from ? from->Rotation() : target->Rotation();
    engine::SceneObject& made = object().scene().Create(camera_Catch, start, turn);
    made.transform().SetParent(nullptr, true);
    // Kept in the member so that StopCatching can destroy the camera in mid-flight.
    flightCamera_ = made;
    engine::Ref<engine::SceneObject> camera = made;

    for (;;) {
        if (flight != flight_) co_return;   // aborted: StopCatching cleaned up
        target = camlose.get();
        engine::SceneObject* cam = camera.get();
        if (!target || !cam) {
            StopCatching();
            co_return;
        }
        engine::Transform& t = cam->transform();
        const Vector3 goal = target->Position();
        const Vector3 d = goal - t.Position();
        if (glm::dot(d, d) < kArrived) break;
        // Aims for nine tenths of the remaining way but moves at most 0.1 a step. From 1 unit away
        // it goes 0.1 at a time until 0.1 is left; then the cap no longer bites and the steps
        // leave 0.01, 0.001 and so on.
        t.SetPosition(Maths::MoveTowards(t.Position(), Maths::Lerp(t.Position(), goal, kApproach), kStepDistance));
        // The turn has no cap: a tenth of it is left after one step and a hundredth after two, so
        // the camera faces the right way long before a distant flight ends.
        t.SetRotation(Maths::Slerp(t.Rotation(), target->Rotation(), kApproach));
        ++flightSteps_;
        co_await engine::WaitSeconds{kStepSeconds};
    }
    // Within a hundred-thousandth of a unit: it now stands exactly at the viewpoint.
    engine::SceneObject* cam = camera.get();
    // Camera and target were both checked in the pass that left the loop, with no wait since, so
    // neither is tested again.
    cam->transform().SetPosition(target->Position());
    cam->transform().SetRotation(target->Rotation());
    if (engine::SceneObject* body = not_full_telo.get()) body->SetOn(false);
    cc_last = target->object().Get<CatchingCam>();
    arrived_ = true;
    if (CatchingCam* view = cc_last.get()) view->Initialize(cam, owner);
}

// The leave control works at any moment of the catch: during the flight the camera has not reached
// the catching view yet, so the abort ends the flight and lets the creature go itself.
void PlayerAI::StopCatching() {
    // EndCatching clears this flag, so a second call for the same catch returns here.
    if (!catchIsGoing) return;
    ++flight_;
    // cc_last may still point to the view of an earlier catch, so it counts only once this flight
    // has arrived.
    CatchingCam* view = arrived_ ? cc_last.get() : nullptr;
    BallCatching* ball = nullptr;
    if (view)
        if (engine::SceneObject* b = view->ball_rg.get()) ball = b->Get<BallCatching>();
    if (ball) {
        // GetStopGS also sends the creature back to wandering, so only the other branch calls the
        // creature's own StopCatching. Its entries are tested one by one before use.
        const auto gs = ball->GetStopGS();
        if (gs[1]) object().scene().Destroy(*gs[1]);
        if (gs[0])
            if (CatchingCam* cam = gs[0]->Get<CatchingCam>()) cam->enabled = false;
        if (gs[2]) gs[2]->SetOn(false);
        ball->object().SetOn(false);
    } else {
        if (AnimalAI* bot = catching_.get()) bot->StopCatching();
        if (view) view->enabled = false;
    }
    if (engine::SceneObject* cam = flightCamera_.get()) object().scene().Destroy(*cam);
    EndCatching();
}

// Losing some other creature leaves the catch alone. An empty catching_ counts as lost too, as its
// creature may already be destroyed; with no catch going, StopCatching returns at once.
void PlayerAI::CatchTargetLost(AnimalAI& bot) {
    if (catching_.get() == &bot || !catching_) StopCatching();
}

void PlayerAI::EndCatching() {
    if (engine::SceneObject* body = not_full_telo.get()) body->SetOn(true);
    Bag* owner = bag.get();
    if (engine::Canvas* controls = controls_canvas.get()) {
        if (engine::Transform* parent = controls->transform().parent()) parent->object().SetOn(true);
        controls->enabled = true;
    }
    if (owner)
        if (engine::Canvas* catching = owner->Catch_can.get()) catching->enabled = false;
    if (owner) owner->CheckInterstitialForCatching();
    catchIsGoing = false;
    arrived_ = false;
    catching_.reset();
    flightCamera_.reset();
}

void PlayerAI::ShowCatchedImage(const engine::Sprite& portrait) {
    engine::Image* image = catched_image.get();
    if (!image) return;
    image->sprite = portrait;
    image->object().SetOn(false);   // shown again from the start of its animation
    image->object().SetOn(true);
}

// Counts from 60 down to 0 in 60 waits and is held there by the clamp. The loop has no end of its
// own, so OnCreate starts it once; a second one would double the speed.
engine::Routine PlayerAI::waitInt() {
    for (;;) {
        co_await engine::WaitSeconds{1.0f};
        time_to_banner = Maths::Clamp(time_to_banner - 1.0f, 0.0f, kBannerSeconds);
    }
}

void PlayerAI::StartWaitFind() { StartRoutine(WaitFind()); }

engine::Routine PlayerAI::WaitFind() {
    if (engine::Button* b = findQuibbets.get()) b->interactable = false;
    co_await engine::WaitSeconds{kFindSeconds};
    // The button is fetched again because it may have gone during the 20 seconds.
    if (engine::Button* b = findQuibbets.get()) b->interactable = true;
}

void PlayerAI::MapButton(bool is_what) {
    if (engine::SceneObject* hand = rukaa_.get())
        if (auto* animator = hand->GetInChildren<engine::Animator>(true)) animator->SetBool("Map", is_what);
    if (is_what) GameSounds::Play(SoundEvent::MapRaise, transform().Position());
    // Set for raising and lowering alike; until AnimEnd clears it, GlimBallGo throws nothing.
    anim_map = true;
}

void PlayerAI::AnimEnd() { anim_map = false; }

// The map view switches its own cameras, canvases and marker (and places the map camera above
// the player's marker); without one in the scene this does the switch of the two cameras and
// canvases itself. Closing would force a garbage collection; ours frees as it goes.
void PlayerAI::OnMap(bool open_close) {
    // Set before the switch, so the flag is right whether the map view or the code below does the
    // work.
    map_is_open = open_close;
    if (SceneState::current.showMapView) {
        SceneState::current.showMapView(open_close);
        return;
    }
    auto cameraOf = [](const engine::Ref<engine::SceneObject>& holder) {
        engine::SceneObject* o = holder.get();
        return o ? o->Get<engine::Camera>() : nullptr;
    };
    // The two cameras get opposite values, as do the two canvases, so world and map are not shown
    // together.
    if (engine::Camera* world = cameraOf(camera_player)) world->enabled = !open_close;
    if (engine::Camera* top = cameraOf(camera_map)) top->enabled = open_close;
    if (engine::Canvas* controls = controls_canvas.get()) controls->enabled = !open_close;
    if (engine::Canvas* view = map_canvas.get()) view->enabled = open_close;
}

// Other colliders in the range are ignored. The flag is static, so there is one for all
// companions.
void PlayerAI::CompanionStay(engine::Collider& other) {
    if (other.object().Get<QuibbetPlayer>()) QuibbetPlayer::okolo_player = true;
}

void PlayerAI::CompanionLeft(engine::Collider& other) {
    if (other.object().Get<QuibbetPlayer>()) QuibbetPlayer::okolo_player = false;
}
