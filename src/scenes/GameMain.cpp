#include "scenes/GameMain.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "config/GameInput.h"
#include "config/GameSounds.h"
#include "config/Settings.h"
#include "engine/ads/LocalAdService.h"
#include "content/GameSoundBank.h"
#include "engine/core/Debug.h"
#include "engine/gui/Button.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/SoundDemo.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsPath.h"
#include "movement/CharacterMotor.h"
#include "scenes/MenuScene.h"
#include "scenes/ModelsScene.h"
#include "state/SoundSettings.h"
#include "worldgen/WorldGenerator.h"

namespace {

// A screenshot run goes straight to the world, past the menu: it continues the saved world, and a
// first start gets the smallest size, as a new world from the untouched menu would.
void ChooseWorldSizeAsTheMenuWould(engine::Prefs& prefs) {
    constexpr int kFirstWorldSize = 3;
    if (prefs.HasKey("StartSize")) return;
    prefs.SetInt("StartSize", kFirstWorldSize);
    engine::Debug::Log("world size ", kFirstWorldSize);
}

// A picture of the world, not of the loading screen or of the fall onto the new land: the frames
// of a --screenshot run count once the loading screen is gone and the player stands, on the
// ground, or still (in water the land motor touches no ground, but the body comes to rest).
class WorldShownAndPlayerStanding {
public:
    bool operator()() {
        if (!WorldGenerator::load_end) return false;
        engine::SceneObject* player = engine::SceneLoader::GetActiveScene().Find(ModelsScene::kPlayer);
        if (!player) return false;
        if (const auto* motor = player->Get<CharacterMotor>(); motor && motor->IsGrounded()) return true;
        const float height = player->transform().Position().y;
        stillFrames = std::abs(height - lastHeight) < kStill ? stillFrames + 1 : 0;
        lastHeight = height;
        return stillFrames >= kStillFrames;
    }

private:
    static constexpr float kStill = 0.001f;   // cells per frame
    static constexpr int kStillFrames = 30;
    float lastHeight = 0.0f;
    int stillFrames = 0;
};

// The store's file or one of its journals, under whatever name reaches it (a link, "..", a
// relative path): a picture written there would replace the saved world.
bool IsPartOfTheStore(const std::filesystem::path& picture, const std::filesystem::path& store) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::weakly_canonical(picture, error);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::filesystem::path part = store.string() + suffix;
        std::error_code ignored;
        if (std::filesystem::equivalent(picture, part, ignored)) return true;
        if (!error && target == std::filesystem::weakly_canonical(part, ignored)) return true;
    }
    return false;
}

}  // namespace

void RegisterGameScenes() {
    MenuScene::Register();
    ModelsScene::Register();
}

int GameMain(int argc, char** argv) {
    const engine::CommandLine line = engine::CommandLine::Read(argc, argv, GameInput::KeysText());
    if (!line.run) {
        // The help and the mistakes are the program's answer to its command line, not log lines.
        std::fputs(line.output.c_str(), stdout);
        std::fputs(line.errors.c_str(), stderr);
        return line.status;
    }
    engine::AppOptions options = *line.run;
    if (options.soundDemo) return engine::PlaySoundDemo(std::make_shared<const engine::SoundBank>(GameSoundBank::Make()));
    const std::filesystem::path prefsFile = options.prefsPath;
    const auto prefsPath = engine::ChoosePrefsPath(prefsFile);
    // F2 pictures go beside the saves, never into whatever folder the game was started from.
    if (prefsPath) options.screenshotFolder = (prefsPath->parent_path() / "screenshots").string();
    if (prefsPath && !options.screenshotPath.empty() && IsPartOfTheStore(options.screenshotPath, *prefsPath)) {
        std::fprintf(stderr, "blockworld: '%s' is the preferences store (the saved world); the picture goes "
                             "elsewhere\n", options.screenshotPath.c_str());
        return 2;
    }
    GameInput::Install();
    engine::Application app(options);
    // A picture steps its frames at a steady rate, not in real time: nobody listens to it.
    if (options.screenshotPath.empty()) app.SetSounds(std::make_shared<const engine::SoundBank>(GameSoundBank::Make()));
    engine::Button::onAnyClick = [] { GameSounds::PlayInterface(SoundEvent::Button); };
    app.SetPictureReady(WorldShownAndPlayerStanding{}, "the world to be shown with the player standing");
    // The store is opened once the window is: a run that cannot start leaves it untouched.
    const bool picture = !options.screenshotPath.empty();
    if (auto* local = dynamic_cast<engine::LocalAdService*>(&engine::Advertising::Current()))
        local->title = Settings::Current().gameName;
    return app.Run([&prefsFile, picture] {
        engine::Prefs& prefs = engine::Prefs::OpenForGame(prefsFile);
        SoundSettings::Apply();
        RegisterGameScenes();
        if (picture) ChooseWorldSizeAsTheMenuWould(prefs);
        engine::SceneLoader::Load(picture ? ModelsScene::kName : MenuScene::kName);
    });
}
