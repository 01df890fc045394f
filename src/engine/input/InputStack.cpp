#include "engine/input/InputStack.h"

#include "engine/input/Input.h"
#include "engine/input/InputState.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

struct StackState {
    std::vector<InputLayer*> layers;   // in the order made
    InputLayer* pressOwner = nullptr;
    std::array<bool, 3> worldPressed{};
    bool lookWanted = false;
};

StackState& State() {
    static StackState state;
    return state;
}

// A screen over the on-screen controls, or one that takes every press, is worked by presses.
bool WantsPointer(const InputLayer* layer) { return layer->modal || layer->level > LayerLevel::Controls; }

// Within a level a modal layer lies over the others, whatever its order: it is drawn over them.
bool Above(const InputLayer* a, const InputLayer* b) {
    if (a->level != b->level) return a->level > b->level;
    if (a->modal != b->modal) return a->modal;
    return a->LayerOrder() > b->LayerOrder();
}

}  // namespace

const char* LevelName(LayerLevel level) {
    switch (level) {
        case LayerLevel::World: return "world";
        case LayerLevel::Controls: return "controls";
        case LayerLevel::Panel: return "panel";
        case LayerLevel::Pause: return "pause";
        case LayerLevel::Dialog: return "dialog";
        case LayerLevel::Advertisement: return "advertisement";
    }
    return "?";
}

InputLayer::InputLayer(LayerLevel level, bool modal) : level(level), modal(modal) { InputStack::Add(*this); }

InputLayer::~InputLayer() { InputStack::Forget(*this); }

void InputStack::Add(InputLayer& layer) { State().layers.push_back(&layer); }

// The last world going away (the game scene left for the menu) gives the pointer back.
void InputStack::Forget(const InputLayer& layer) {
    StackState& state = State();
    std::erase(state.layers, &layer);
    if (state.pressOwner == &layer) state.pressOwner = nullptr;
    const bool worldLeft = std::any_of(state.layers.begin(), state.layers.end(),
                                       [](const InputLayer* l) { return l->level == LayerLevel::World; });
    if (layer.level == LayerLevel::World && !worldLeft) {
        state.lookWanted = false;
        Input::cursorLocked = false;
        Input::cursorVisible = true;
    }
}

std::vector<InputLayer*> InputStack::ShownTopFirst() {
    std::vector<InputLayer*> shown;
    for (InputLayer* layer : State().layers)
        if (layer->LayerShown()) shown.push_back(layer);
    // Made later lies above among equals: reversed first, then a stable sort keeps that.
    std::reverse(shown.begin(), shown.end());
    std::stable_sort(shown.begin(), shown.end(), Above);
    return shown;
}

InputLayer* InputStack::PointerOwner(Vector2 pointer) {
    for (InputLayer* layer : ShownTopFirst())
        if (layer->modal || layer->Covers(pointer)) return layer;
    return nullptr;
}

InputLayer* InputStack::EscapeOwner() {
    for (InputLayer* layer : ShownTopFirst())
        if (layer->UsesEscape() || layer->modal) return layer;
    return nullptr;
}

bool InputStack::KeysReach(LayerLevel level) {
    for (InputLayer* layer : ShownTopFirst()) {
        if (layer->level <= level) return true;
        if (layer->modal) return false;
    }
    return true;
}

bool InputStack::PointerWanted() {
    const std::vector<InputLayer*> shown = ShownTopFirst();
    return std::any_of(shown.begin(), shown.end(), WantsPointer);
}

InputLayer* InputStack::pressOwner() {
    input_detail::RouteOnce();
    return State().pressOwner;
}

bool InputStack::PressIsWorlds() {
    const InputLayer* owner = pressOwner();
    return !owner || owner->level == LayerLevel::World;
}

bool InputStack::WorldPressed(int button) {
    input_detail::RouteOnce();
    return button >= 0 && button < 3 && State().worldPressed[static_cast<std::size_t>(button)];
}

bool InputStack::lookWanted() { return State().lookWanted; }

void InputStack::HoldPointer() {
    State().lookWanted = true;
    DecidePointer();
}

void InputStack::FreePointer() {
    State().lookWanted = false;
    DecidePointer();
}

void InputStack::Reset() {
    StackState& state = State();
    state.pressOwner = nullptr;
    state.worldPressed = {};
    state.lookWanted = false;
}

// The held pointer has no place on the screen: its presses are the world's.
InputLayer* InputStack::HeldPointerOwner() {
    for (InputLayer* layer : ShownTopFirst())
        if (layer->modal || layer->level == LayerLevel::World) return layer;
    return nullptr;
}

void InputStack::Route() {
    StackState& state = State();
    // As the press found it. A finger always presses where it touches, held pointer or not.
    const bool held = Input::cursorLocked && !Input::PointerIsTouch();
    const Vector2 at{Input::pointer().x, Input::pointer().y};
    auto ownerOfPress = [&] { return held ? HeldPointerOwner() : PointerOwner(at); };
    if (Input::MousePressed(0)) state.pressOwner = ownerOfPress();
    else if (!Input::MouseHeld(0) && !Input::MouseReleased(0)) state.pressOwner = nullptr;

    for (int button = 0; button < 3; ++button) {
        const InputLayer* owner = button == 0 ? state.pressOwner : ownerOfPress();
        // What no layer takes falls through to the world, with or without a layer of its own.
        const bool toWorld = Input::MousePressed(button) && (!owner || owner->level == LayerLevel::World);
        state.worldPressed[static_cast<std::size_t>(button)] = toWorld && held;
        // The free mouse's click on the world takes the pointer for looking around; a finger looks
        // by dragging and never does.
        if (toWorld && !Input::cursorLocked && button == 0 && !Input::PointerIsTouch()) state.lookWanted = true;
    }

    if (Input::Pressed(Key::Escape))
        if (InputLayer* owner = EscapeOwner(); owner && owner->UsesEscape()) owner->Escape();
    DecidePointer();
}

// Without a world layer (a menu, a test of one screen) the pointer is left as it is.
void InputStack::DecidePointer() {
    const auto& layers = State().layers;
    if (std::none_of(layers.begin(), layers.end(), [](const InputLayer* l) { return l->level == LayerLevel::World; }))
        return;
    bool world = false;
    bool wanted = false;
    for (InputLayer* layer : ShownTopFirst()) {
        world = world || layer->level == LayerLevel::World;
        wanted = wanted || WantsPointer(layer);
    }
    Input::cursorLocked = world && !wanted && State().lookWanted;
    Input::cursorVisible = !Input::cursorLocked;
}

}  // namespace engine
