#include "engine/core/SceneLoader.h"

#include <map>
#include <memory>
#include <optional>

#include "engine/core/Debug.h"

namespace engine {

namespace {

struct Scenes {
    std::map<std::string, SceneLoader::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::optional<std::string> pending;
};

// Never destroyed: a scene left loaded at exit would otherwise run its OnRemoved hooks while
// other class-wide state is already gone. main unloads it with Reset.
Scenes& TheScenes() {
    static auto* scenes = new Scenes;
    return *scenes;
}

}  // namespace

void SceneLoader::Register(std::string name, Builder builder) {
    TheScenes().builders[std::move(name)] = std::move(builder);
}

void SceneLoader::Load(std::string_view name) {
    Scenes& scenes = TheScenes();
    if (scenes.builders.find(name) == scenes.builders.end()) {
        Debug::LogWarning("no scene named \"", name, "\" is registered; staying in this one");
        return;
    }
    scenes.pending = std::string(name);
}

bool SceneLoader::IsRegistered(std::string_view name) {
    const Scenes& scenes = TheScenes();
    return scenes.builders.find(name) != scenes.builders.end();
}

bool SceneLoader::loadPending() { return TheScenes().pending.has_value(); }

// The old scene is emptied while it is still the active one, so that OnRemoved hooks see a
// scene and not a fresh empty one; the builder is copied because it may register scenes.
bool SceneLoader::LoadPendingScene() {
    Scenes& scenes = TheScenes();
    if (!scenes.pending) return false;
    std::string name = std::move(*scenes.pending);
    scenes.pending.reset();
    auto found = scenes.builders.find(name);
    if (found == scenes.builders.end()) return false;
    Builder builder = found->second;
    if (scenes.active) scenes.active->Clear();
    scenes.active = std::make_unique<Scene>(name);
    scenes.active->Build(builder);
    return true;
}

Scene& SceneLoader::GetActiveScene() {
    Scenes& scenes = TheScenes();
    if (!scenes.active) scenes.active = std::make_unique<Scene>();
    return *scenes.active;
}

void SceneLoader::Reset() {
    Scenes& scenes = TheScenes();
    if (scenes.active) scenes.active->Clear();
    scenes.active.reset();
    scenes.builders.clear();
    scenes.pending.reset();
}

}  // namespace engine
