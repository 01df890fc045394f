#include "scenes/PointerLock.h"

#include "editing/InventoryGUI.h"
#include "engine/input/Input.h"
#include "state/SceneState.h"

using engine::Input;

void PointerLock::OnCreate() { Release(); }

void PointerLock::OnFrame() {
    if (picker && picker->show) return;   // the picker holds the pointer free
    if (!lockedAtLoadEnd && SceneState::current.load_end) {
        lockedAtLoadEnd = true;
        Lock();
    }
    if (Input::Pressed(engine::Key::Escape)) {
        Release();
        return;
    }
    // On the release of the click, not its press: the free pointer's press also works the
    // on-screen controls, and they must see it let go before the window takes the pointer.
    if (!Input::cursorLocked && Input::MouseReleased(0)) Lock();
}

void PointerLock::OnFocusChanged(bool focused) {
    if (!focused) Release();
}

void PointerLock::OnRemoved() { Release(); }

void PointerLock::Lock() {
    Input::cursorLocked = true;
    Input::cursorVisible = false;
}

void PointerLock::Release() {
    Input::cursorLocked = false;
    Input::cursorVisible = true;
}
