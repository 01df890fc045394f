// The mouse pointer on the desktop: free while the world loads, held by the window (hidden, the
// mouse turning the view) once loading ends or when the player clicks in the window, and given
// back with Escape or when the window loses focus.
#pragma once

#include "engine/core/Component.h"

class PointerLock : public engine::Component {
public:
    void OnCreate() override;
    void OnFrame() override;
    void OnFocusChanged(bool focused) override;
    void OnRemoved() override;

    static void Lock();
    static void Release();

private:
    bool lockedAtLoadEnd = false;
};
