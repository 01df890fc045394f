// The menu from the keyboard: the controls of each page are stops that Up and Down (or Tab and
// Shift+Tab) walk, skipping the hidden and the greyed; Enter or Space presses the button in focus
// or steps the dropdown to its next option, Left and Right step the dropdown; Escape presses a
// panel's back button (through the input stack: Escape is the panel canvas's while it is the
// topmost screen). The page worked is the last one added that is shown (a panel over the page),
// and nothing is worked while a modal screen that is not one of the pages (an advertisement) lies
// over them. A frame of four bars marks the control in focus.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Dropdown;
class Image;
class SceneObject;
class Widget;
}  // namespace engine

class MenuKeys : public engine::Component {
public:
    struct Stop {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Dropdown> dropdown;
        bool preferred = false;   // where the focus goes first, when it can
    };
    struct Page {
        engine::Ref<engine::SceneObject> root;
        std::vector<Stop> stops;
        engine::Ref<engine::Button> back;
        std::vector<engine::Ref<engine::Image>> ring;   // four bars in the page's canvas
        int focus = -1;
    };
    std::vector<Page> pages;

    void OnFirstFrame() override;   // Escape on each panel's canvas presses its back button
    void OnFrame() override;

    engine::Widget* Focused() const;   // on the page worked now; nothing when none

private:
    Page* Worked();
    bool Usable(const Stop& stop) const;
    void Move(Page& page, int step);
    void Press(Page& page);
    void PlaceRing(Page& page);
    bool SomethingElseOnTop(const Page& page) const;
};
