// Where the bag screen's parts go for the screen it is on: the slots in as many columns and rows
// of finger-sized cells as fit beside the preview (a screen held sideways) or above it (held
// upright), the help line and the video button under them. When not every row fits, the grid
// shows the rows that do and scrolls by whole rows: a drag on the grid moves it, and the slot the
// arrow keys reach is brought into view.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {
class Widget;
}

class Bag;

class BagLayout : public engine::Component {
public:
    static constexpr float kCell = 88.0f;   // reference pixels: a finger on a phone
    static constexpr float kGap = 8.0f;
    static constexpr float kMargin = 24.0f;
    static constexpr float kTop = 108.0f;   // under the title row
    static constexpr const char* kMoreRows = " Drag the slots for more.";

    engine::Ref<Bag> bag;
    std::vector<engine::Ref<engine::Widget>> places;   // the dim squares where no creature is yet
    // The preview, with where each part sits in it (reference pixels from its top-left corner),
    // one placement for a screen held sideways and one for upright.
    struct Part {
        engine::Ref<engine::Widget> widget;
        engine::Rect sideways, upright;
    };
    std::vector<Part> preview;
    engine::Ref<engine::Widget> help, video;

    void OnFrame() override;
    void Apply();

    int columns() const { return columns_; }
    int rowsShown() const { return rowsShown_; }
    int firstRow() const { return firstRow_; }
    void ScrollTo(int row);

private:
    void PlaceGrid(engine::Rect area);
    void Place(engine::Widget& widget, engine::Rect fromTopLeft) const;
    void FollowDrag(engine::Rect area);
    void KeepInView(int slot);
    void SayWhenMoreRows(bool more);
    std::string helpText_;
    int columns_ = 1;
    int rowsShown_ = 1;
    int firstRow_ = 0;
    float dragged_ = 0.0f;
    bool dragging_ = false;
    engine::Vector2 last_{0.0f, 0.0f};
    int followed_ = -1;
    engine::Rect gridPixels_;
};
