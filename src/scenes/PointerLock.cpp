#include "scenes/PointerLock.h"

#include "engine/input/Input.h"
#include "meshing/WorldLoadState.h"

using engine::Input;

void PointerLock::Awake() { Release(); }

void PointerLock::Update() {
    if (!lockedAtLoadEnd && WorldLoadState::load_end) {
        lockedAtLoadEnd = true;
        Lock();
    }
    if (Input::GetKeyDown(engine::Key::Escape)) {
        Release();
        return;
    }
    // On the release of the click, not its press: the free pointer's press also works the
    // on-screen controls, and they must see it let go before the window takes the pointer.
    if (!Input::cursorLocked && Input::GetMouseButtonUp(0)) Lock();
}

void PointerLock::OnApplicationFocus(bool focused) {
    if (!focused) Release();
}

void PointerLock::OnDestroy() { Release(); }

void PointerLock::Lock() {
    Input::cursorLocked = true;
    Input::cursorVisible = false;
}

void PointerLock::Release() {
    Input::cursorLocked = false;
    Input::cursorVisible = true;
}
