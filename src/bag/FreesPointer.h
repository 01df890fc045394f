// On a dialog's object: while the dialog is shown the pointer stays free, so a mouse can press its
// buttons as a finger does.
#pragma once

#include "engine/core/Component.h"
#include "state/SceneState.h"

class FreesPointer : public engine::Component {
public:
    void OnActivated() override {
        if (!holding_) ++SceneState::current.pointerHolders;
        holding_ = true;
    }
    void OnDeactivated() override {
        if (holding_) --SceneState::current.pointerHolders;
        holding_ = false;
    }

private:
    bool holding_ = false;
};
