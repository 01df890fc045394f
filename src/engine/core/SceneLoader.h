// The scenes of the game, registered by name, and the one that is active. A load asked for
// during a frame happens at its end, after the destroys.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace engine {

class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder builder);
    static void Load(std::string_view name);   // an unknown name is reported and ignored
    static bool IsRegistered(std::string_view name);
    // For the frame loop, and once at start-up: unloads the active scene and builds the one
    // asked for. Returns whether a scene was loaded.
    static bool LoadPendingScene();
    static bool loadPending();

    static Scene& GetActiveScene();   // an empty scene until the first load

    // Unloads the active scene and forgets every registration (tests, and the end of main).
    static void Reset();
};

}  // namespace engine
