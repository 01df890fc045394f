// The pause screen of the game scene: a dimmed panel over the world with Resume, Save, Back to
// menu and New world (asked once more before the world is thrown away), the view-distance slider,
// the sound and ambient volumes, the world's detail (its render scale, in the top-left corner) and a
// line that says how the last save went. Shown and hidden by the pause manager.
#pragma once

#include <functional>

namespace engine {
class Button;
class Dropdown;
class Scene;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

struct PauseScreen {
    static constexpr const char* kName = "Pause";

    engine::SceneObject* panel = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* save = nullptr;
    engine::Button* menu = nullptr;
    engine::Button* newWorld = nullptr;
    engine::Button* confirmNewWorld = nullptr;
    engine::Slider* viewDistance = nullptr;
    engine::Slider* soundVolume = nullptr;     // "SoundVolume", every sound
    engine::Slider* ambientVolume = nullptr;   // "AmbientVolume", the wind, water and birds
    engine::Dropdown* renderScale = nullptr;   // how sharply the world is drawn (RenderScaleChoice)
    engine::Text* status = nullptr;   // the outcome of the last save

    static PauseScreen Build(engine::Scene& scene, int sortingOrder);
};
