// Where the widgets of an object and of everything under it go on a screen held upright (taller
// than wide, as a phone in the hand): moved by `shift` reference pixels from where they were made
// to sit on a screen held sideways. The reference turns with the screen (Canvas), so a group made
// for the bottom middle of a wide screen would otherwise lie on the joystick of an upright one.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Widget.h"

namespace engine {

class UprightLayout : public Component {
public:
    Vector2 shift{0.0f, 0.0f};
    Vector2 uprightSize{0.0f, 0.0f};   // when not zero, the size of the object's own widgets upright

    static bool Upright();   // the screen is taller than wide

    void OnFirstFrame() override { Apply(); }
    void OnFrame() override { Apply(); }
    void Apply();

private:
    struct Made {
        Ref<Widget> widget;
        Vector2 position, size;
    };
    void Collect(Transform& at);
    std::vector<Made> made_;
    bool collected_ = false;
};

}  // namespace engine
