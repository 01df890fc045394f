// Who gets each press and key: the shown input layers, topmost first (advertisement > dialog >
// pause > bag, map, catching view, picker > on-screen controls > the world). A press goes to the
// topmost shown layer that covers its point; a modal layer takes every press beneath it, and keeps
// every key from the layers under it. Escape goes to the topmost layer that has a use for it (skip
// an advertisement, close a dialog, a panel or the map, pause), and a modal layer without one
// swallows it. The primary pointer's press keeps the owner it found until it is released.
//
// Whether the window holds the pointer for looking around is decided here and nowhere else: held
// while the player wants to look (HoldPointer: the game starts or resumes; FreePointer: Tab, the
// window lost focus), a world layer is shown and no layer that wants the pointer is. A press
// of the free mouse on the world takes the pointer and does nothing else; the world acts only on
// presses that came while the pointer was held.
//
// Route runs once a frame, when the frame's events are in (InputFeed::EndFrame, or the first
// question to the input layer after them): it settles who owns the frame's press, sends Escape to
// its owner and writes Input::cursorLocked and cursorVisible.
#pragma once

#include "engine/input/InputLayer.h"

#include <vector>

namespace engine {

class InputStack {
public:
    static std::vector<InputLayer*> ShownTopFirst();
    // The layer a press at this point (pixels from the bottom-left) goes to; nothing when no shown
    // layer takes it.
    static InputLayer* PointerOwner(Vector2 pointer);
    // The layer Escape goes to: the topmost with a use for it, or the modal layer that keeps it
    // from those beneath; nothing when no layer takes it.
    static InputLayer* EscapeOwner();
    // No shown modal layer lies above this level: its keys reach it.
    static bool KeysReach(LayerLevel level);
    // A shown layer above the on-screen controls, or a modal one, wants the pointer free.
    static bool PointerWanted();

    static void Route();
    static InputLayer* pressOwner();   // of the primary pointer's press now held or ended this frame
    // That press is the world's: no layer above the world took it (a swipe, a look drag).
    static bool PressIsWorlds();
    // The pointer button went down this frame for the world: the pointer was held when it came and
    // no layer above the world took it.
    static bool WorldPressed(int button);

    static void HoldPointer();   // the player looks around: the window holds the pointer when it may
    static void FreePointer();   // the player wants the mouse back (Tab, focus lost)
    static bool lookWanted();
    // Writes Input::cursorLocked and cursorVisible from the stack as it is now (Route does it each
    // frame; a screen that has just opened or closed may ask at once).
    static void DecidePointer();

    static void Reset();   // no press, the pointer not wanted for looking around
    static void Forget(const InputLayer& layer);   // a layer going away
    static void Add(InputLayer& layer);

private:
    static InputLayer* HeldPointerOwner();
};

}  // namespace engine
