// The mouse pointer on the desktop: free while the world loads, held by the window (hidden, the
// mouse turning the view) once loading ends or when the player clicks in the window, and given
// back with Escape or when the window loses focus. While the block picker is open the pointer
// stays free: its clicks choose blocks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InventoryGUI;

class PointerLock : public engine::Component {
public:
    void OnCreate() override;
    void OnFrame() override;
    void OnFocusChanged(bool focused) override;
    void OnRemoved() override;

    engine::Ref<InventoryGUI> picker;

    static void Lock();
    static void Release();

private:
    bool lockedAtLoadEnd = false;
};
