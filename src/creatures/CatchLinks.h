// What a wild creature asks of the catch flow and the bag, which are built on top of the creatures:
// the player's catch component (`PlayerAI`) and the bag (`Bag`) implement these, and the scene
// hands them over. Until they exist a creature does without: nobody lists it, no catch starts.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/gui/Sprite.h"

class AnimalAI;

namespace engine {
class Transform;
}

// Implemented by `PlayerAI`, the component on the player's object; a creature finds it there.
class CatchFlow {
public:
    virtual ~CatchFlow() = default;
    virtual std::weak_ptr<const bool> lifeline() const = 0;   // the component's, for Ref

    // The player's list of creatures in range: a re-entered creature moves to the end.
    virtual void AddInListAnimal(AnimalAI& bot) = 0;
    virtual void RemoveAtListAnimal(AnimalAI& bot) = 0;
    // The catching camera's flight to the creature's catching viewpoint (`move_cam_WinAndCatch`).
    virtual void move_cam_WinAndCatch(engine::Transform& camlose) = 0;
    // The world view comes back after a capture.
    virtual void EndCatching() = 0;
    // The portrait of a newly caught creature (`catched_image`).
    virtual void ShowCatchedImage(const engine::Sprite& portrait) = 0;
    // The creature being caught is gone without a capture (it fell out of the world): the catch
    // must end as an abort does, so that nothing waits for it.
    virtual void CatchTargetLost(AnimalAI& bot) = 0;
};

// Implemented by `Bag`.
class CreatureBag {
public:
    virtual ~CreatureBag() = default;
    virtual std::weak_ptr<const bool> lifeline() const = 0;

    // A new bag slot after a catch. The name goes by reference: the browser build's compiler
    // (with WebAssembly tail calls) loses a by-value string_view on its way through the thunk of
    // a second base class, and the bag got an empty name, so a catch never showed in it there.
    virtual void SetNextInv(const std::string& name_quibbet) = 0;
    virtual const engine::Template* Aura() const = 0;             // the capture effect, if any
    virtual const engine::Template* Sparcles() const { return nullptr; }   // a ball's hit, if any
};

// Implemented by the catching ball under a creature's catching viewpoint (`BallCatching`): the
// creature being caught makes itself the ball's target (`aAiCheck`).
class CatchTarget {
public:
    virtual ~CatchTarget() = default;
    virtual void SetTarget(AnimalAI* bot) = 0;
};
