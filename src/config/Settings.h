// The identifiers and addresses of other systems the game needs, with their defaults, in one
// place: nothing that uses them spells them out. The defaults are neutral placeholders that name
// no real store; a release sets its own here. A test may change Current() for its run.
//
//   store page      storePagePrefix + bundleId  (the rate dialog of the game adds "&hl=ru")
//   privacy policy  privacyPolicyAddress
//   advertising     adsGameId, handed to the advertising client at its initialisation
#pragma once

#include <string>

struct Settings {
    std::string gameName = "Blockworld";
    std::string adsGameId = "0000000";
    std::string storePagePrefix = "https://store.example/app?id=";
    std::string bundleId = "com.example.blockworld";
    std::string privacyPolicyAddress = "https://example.org/blockworld/privacy";

    std::string StorePage() const { return storePagePrefix + bundleId; }

    static Settings& Current();
};
