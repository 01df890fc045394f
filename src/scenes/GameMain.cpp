#include "scenes/GameMain.h"

#include <cstdio>
#include <string>

#include "config/GameInput.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsPath.h"
#include "scenes/ModelsScene.h"

namespace {

// The main menu chooses the world size (3, 4 or 5) before the first world is built; until the menu
// exists, a first start gets the smallest size, as if it had been chosen there.
void ChooseWorldSizeAsTheMenuWould(engine::Prefs& prefs) {
    constexpr int kFirstWorldSize = 3;
    if (prefs.HasKey("StartSize")) return;
    prefs.SetInt("StartSize", kFirstWorldSize);
    engine::Debug::Log("world size ", kFirstWorldSize);
}

}  // namespace

int GameMain(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("%s\n", engine::AppOptions::Usage());
            return 0;
        }
    }
    std::string error;
    const std::optional<engine::AppOptions> options = engine::AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), engine::AppOptions::Usage());
        return 2;
    }
    ChooseWorldSizeAsTheMenuWould(engine::Prefs::OpenForGame(argc, argv));

    engine::AppOptions chosen = *options;
    // F2 pictures go beside the saves, never into whatever folder the game was started from.
    if (const auto prefsPath = engine::ChoosePrefsPath(argc, argv))
        chosen.screenshotFolder = (prefsPath->parent_path() / "screenshots").string();
    GameInput::Install();
    engine::Application app(chosen);
    return app.Run([] {
        ModelsScene::Register();
        engine::SceneLoader::Load(ModelsScene::kName);
    });
}
