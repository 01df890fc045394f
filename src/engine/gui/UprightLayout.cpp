/*
 * Switches a group of widgets between their recorded places and their upright ones, working from
 * the recorded values each time, so repeated calls never add the shift twice.
 */
#include "engine/gui/UprightLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"

namespace engine {

bool UprightLayout::Upright() { return Screen::height > Screen::width; }

void UprightLayout::Collect(Transform& at) {
    for (Widget* widget : at.object().GetAll<Widget>()) made_.push_back({widget, widget->position, widget->size});
    for (Transform* child : at.children()) Collect(*child);
}

void UprightLayout::Apply() {
    // Recorded once, before the first move; widgets added under the object later are not handled.
    if (!collected_) {
        Collect(transform());
        collected_ = true;
    }
    const bool upright = Upright();
    for (const Made& made : made_) {
        Widget* widget = made.widget.get();
        if (!widget) continue;
        widget->position = upright ? made.position + shift : made.position;
        // Widgets on child objects are shifted too but keep their recorded size.
        const bool own = &widget->object() == &object();
        widget->size = upright && own && uprightSize != Vector2{0.0f, 0.0f} ? uprightSize : made.size;
    }
}

}  // namespace engine
