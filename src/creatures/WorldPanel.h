// A panel of widgets that stands in the world: its widgets are laid out by their transforms in
// the panel's own units (the panel's scale turns units into blocks, a negative x mirrors it) and
// drawn where the main camera sees those points, sized by their distance. It is drawn only in the
// clear world view (not through the pause screen, the bag, the picker, the catching view or the
// map), only while its creature (the panel's parent) is in sight rather than behind blocks, never
// with text smaller than the HUD's (it grows instead) and always whole on the screen. A widget
// behind the camera is not drawn. Runs after every frame's movement, so the panel sits on its
// creature; its canvas lies under the screen's own widgets.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Widget.h"

class Map;

class WorldPanel : public engine::Component {
public:
    static constexpr float kNearestSize = 5.0f;   // blocks: nearer, the panel keeps this size
    static constexpr float kSmallestText = 24.0f; // reference pixels, as the HUD's smallest
    static constexpr float kCreatureMiddle = 0.6f;   // blocks above the creature's feet: what must be seen

    engine::Ref<Map> map;   // what may hide the creature; the scene's map when not given

    void OnFirstFrame() override;
    void OnAfterFrame() override;

private:
    struct Authored {
        engine::Ref<engine::Widget> widget;
        engine::Vector2 size;
        float fontSize;
    };
    struct Placed {
        engine::Widget* widget;
        Authored* authored;
        engine::Vector2 centre;   // screen pixels from the bottom-left
        engine::Vector2 size;     // screen pixels
        float textPixels;
    };
    Authored& Remember(engine::Widget& widget);
    void Collect(engine::Transform& at);
    void Hide();
    bool CreatureInSight(const engine::Vector3& eye) const;

    std::vector<Authored> authored_;
    std::vector<engine::Widget*> widgets_;
    std::vector<Placed> placed_;
};
