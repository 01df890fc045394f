// The scene "Menu": the main menu over a sky with a strip of land. The start page has the title,
// Continue (greyed when no world is saved), the size of a new world and New world, and the
// privacy-policy button; the rate prompt sits under them until the player has rated; two panels
// come over the page when asked: the word before the store page opens, and the privacy policy
// with its link. Laid out in the middle 720 x 720 reference pixels, so a window held either way,
// from a phone's to a desktop's, shows all of it; mouse, finger and keys (MenuKeys) work it.
#pragma once

namespace engine {
class Scene;
}

class MenuScene {
public:
    static constexpr const char* kName = "Menu";

    // Names of the objects the game and the tests look for.
    static constexpr const char* kCanvas = "Menu";
    static constexpr const char* kStartPage = "Start page";
    static constexpr const char* kContinue = "Continue";
    static constexpr const char* kWorldSize = "World size";
    static constexpr const char* kNewWorld = "New world";
    static constexpr const char* kPrivacyButton = "Privacy policy";
    static constexpr const char* kRatePrompt = "Rate prompt";
    static constexpr const char* kRate = "Rate";
    static constexpr const char* kNotNow = "Not now";
    static constexpr const char* kWarning = "Before the store page";
    static constexpr const char* kOpenStore = "Open the store page";
    static constexpr const char* kBack = "Back";
    static constexpr const char* kPrivacyPanel = "Privacy panel";
    static constexpr const char* kPrivacyLink = "Read it on the web";
    static constexpr const char* kPrivacyClose = "Close the privacy policy";

    static constexpr const char* kSizeOptions[3] = {"Small world", "Medium world", "Large world"};

    static void Register();   // under kName
    static void Build(engine::Scene& scene);
};
