// What a driver of the whole page (the browser test) may ask of the game beyond a player's
// touches: named actions the game registers ("creature ahead" puts a creature before the player,
// whose catch the test then plays with real touches), and named numbers it reads each frame in
// window.blockworld.game.test (the bag's filled slots). The page asks with blockworld.test(name);
// the request runs at the start of the next frame, on the game's own thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class PageTest {
public:
    // A later registration under the same name replaces the earlier one (a scene built again).
    static void AddAction(std::string name, std::function<void()> action);
    static void AddFact(std::string name, std::function<int()> fact);
    static bool Run(std::string_view name);   // false for a name nothing registered
    static std::string FactsJson();           // {"name":value,...}
    static void Clear();
};

}  // namespace engine
