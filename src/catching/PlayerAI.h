// The player's catch flow. It keeps the creatures in encounter range (each once, the latest arrival
// last), shows the prompt with the portrait of the first one that is on screen, starts a catch on
// the catch key "/" (or the prompt's catch button) when there is a ball, flies the catching camera
// to the creature's catching viewpoint and hands over to its catching view, and brings the world
// view back when the catch ends: by a capture, by the leave control (at any moment, the flight
// included), or because the creature is gone. Beside that it keeps the advertisement cadence timer,
// the find-creatures cool-down, the switch to the map view and the companion's "close" flag.
#pragma once

#include <vector>

#include "creatures/CatchLinks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/gui/Sprite.h"
#include "state/SceneState.h"

class AnimalAI;
class Bag;
class CatchingCam;

namespace engine {
class Button;
class Canvas;
class Image;
class Transform;
}  // namespace engine

class PlayerAI : public engine::Component, public CatchFlow {
public:
    static constexpr float kStepSeconds = 0.01f;
    static constexpr float kStepDistance = 0.1f;
    static constexpr float kApproach = 0.9f;
    static constexpr float kArrived = 1e-10f;   // squared distance
    static constexpr float kBannerSeconds = 60.0f;
    static constexpr float kFindSeconds = 20.0f;

    static inline engine::Ref<engine::SceneObject>& quibbet_player = SceneState::current.quibbet_player;
    static inline bool& map_is_open = SceneState::current.map_is_open;
    engine::Ref<engine::SceneObject> camera_player;
    engine::Ref<engine::SceneObject> camera_map;
    engine::Ref<engine::Canvas> controls_canvas;
    engine::Ref<engine::Canvas> map_canvas;
    engine::Ref<engine::SceneObject> rukaa_;
    static inline bool& anim_map = SceneState::current.anim_map;
    engine::Ref<engine::Image> catched_image;
    static inline bool& catchIsGoing = SceneState::current.catchIsGoing;
    engine::Ref<Bag> bag;
    engine::Ref<engine::SceneObject> not_full_telo;
    engine::Template camera_Catch;
    engine::Ref<engine::Transform> cam_now;
    engine::Ref<CatchingCam> cc_last;
    std::vector<engine::Ref<AnimalAI>> animals_in_colliderNow;
    engine::Ref<engine::SceneObject> startCatchImage;
    engine::Ref<engine::Image> animalQuibbetImage;
    static inline float& time_to_banner = SceneState::current.time_to_banner;
    engine::Ref<engine::Button> findQuibbets;
    engine::Sprite sp;

    void OnCreate() override;
    void OnFrame() override;

    // CatchFlow
    std::weak_ptr<const bool> lifeline() const override { return Component::lifeline(); }
    void AddInListAnimal(AnimalAI& bot) override;
    void RemoveAtListAnimal(AnimalAI& bot) override;
    void move_cam_WinAndCatch(engine::Transform& camlose) override;
    void EndCatching() override;
    void ShowCatchedImage(const engine::Sprite& portrait) override;
    void CatchTargetLost(AnimalAI& bot) override;

    bool CheckLastAnimalInList(int& i_list);
    void SetSptireToImageAnimal(const engine::Sprite& sp2);
    void CheckCatch();
    void StartCatching(engine::Transform& camlose);
    void StopCatching();
    void StartWaitFind();
    engine::Routine WaitFind();
    engine::Routine waitInt();
    void MapButton(bool is_what);
    void AnimEnd();
    void OnMap(bool open_close);

    // The on-screen catch control: the same as the catch key in the next frame.
    void CatchButton() { catchButton_ = true; }
    // The companion's collider stays in, or leaves, the player's own range.
    void CompanionStay(engine::Collider& other);
    void CompanionLeft(engine::Collider& other);

    AnimalAI* Catching() const { return catching_.get(); }   // the creature of this catch
    bool Arrived() const { return arrived_; }                 // the camera reached its viewpoint
    engine::SceneObject* FlightCamera() const { return flightCamera_.get(); }
    int flightSteps() const { return flightSteps_; }

private:
    engine::Routine Flight(engine::Ref<engine::Transform> camlose, int flight);
    void ShowPrompt(bool shown);
    void PruneList();

    engine::Ref<AnimalAI> catching_;
    engine::Ref<engine::SceneObject> flightCamera_;
    int flight_ = 0;        // each flight's number: an abort ends the one under way
    bool arrived_ = false;
    bool catchButton_ = false;
    int flightSteps_ = 0;
};
