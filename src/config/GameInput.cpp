#include "config/GameInput.h"

using engine::Key;
using engine::PadButton;
using engine::PadStick;

engine::InputConfig GameInput::Config() {
    engine::InputConfig config;
    config.axes = {kHorizontal, kVertical, kMouseX, kMouseY, kHorizontalMap, kVerticalMap};
    config.buttons = {kJump, kGlimball};

    engine::InputBindings& bind = config.bindings;
    // W A S D and the arrows walk; two keys for the same way count as one.
    bind.keyAxes = {{Key::A, kHorizontal, -1.0f}, {Key::LeftArrow, kHorizontal, -1.0f},
                    {Key::D, kHorizontal, 1.0f},  {Key::RightArrow, kHorizontal, 1.0f},
                    {Key::W, kVertical, 1.0f},    {Key::UpArrow, kVertical, 1.0f},
                    {Key::S, kVertical, -1.0f},   {Key::DownArrow, kVertical, -1.0f},
                    // I J K L move the map as W A S D walk (the walking keys stay the player's).
                    {Key::J, kHorizontalMap, -1.0f}, {Key::L, kHorizontalMap, 1.0f},
                    {Key::I, kVerticalMap, 1.0f},    {Key::K, kVerticalMap, -1.0f}};
    bind.keyButtons = {{Key::Space, kJump}, {Key::G, kGlimball}};
    bind.mouseMotion = {kMouseX, kMouseY};
    bind.touchJoystick = {kHorizontal, kVertical};
    bind.touchLook = {kMouseX, kMouseY};
    bind.touchButton = kJump;
    // The map's canvas has a stick of its own: it moves the map, looks nowhere and has no button.
    bind.touchLayouts = {{kMapLayout, {kHorizontalMap, kVerticalMap}, {}, {}}};
    // On a controller the left stick walks, the right one turns the view, A jumps, X throws and
    // Start is the Escape key (the pause).
    bind.padSticks = {{PadStick::Left, {kHorizontal, kVertical}, 1.0f},
                      {PadStick::Right, {kMouseX, kMouseY}, 3.0f}};
    bind.padButtons = {{PadButton::A, kJump}, {PadButton::X, kGlimball}};
    bind.padKeys = {{PadButton::Start, Key::Escape}};
    return config;
}

void GameInput::Install() { engine::InputConfig::Install(Config()); }
