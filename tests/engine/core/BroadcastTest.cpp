/*
 * Checks an event that calls its listeners in the order they were added. Each listener is tied to
 * a Component and counts only while that component exists, and the Id that Add returns is what
 * Remove needs.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Broadcast.h"
#include "engine/core/Scene.h"

namespace {

using engine::Component;
using testing::ElementsAre;

TEST(Broadcast, CallsEachListenerOnceInTheOrderAdded) {
    engine::Scene scene;
    engine::Broadcast event;
    std::vector<std::string> heard;
    Component& a = scene.CreateObject("a").Add<Component>();
    Component& b = scene.CreateObject("b").Add<Component>();
    // The listener of b is added first although a was created first, so order of adding and order
    // of creation can be told apart.
    event.Add(b, [&] { heard.push_back("b"); });
    const engine::Broadcast::Id first = event.Add(a, [&] { heard.push_back("a"); });
    event.Raise();
    event.Remove(first);
    event.Raise();
    EXPECT_THAT(heard, ElementsAre("b", "a", "b"));
}

// A listener removed from its scene is never called again: the event may outlive it (a scene
// reload) without reaching into freed memory.
TEST(Broadcast, SkipsAndDropsListenersThatAreGone) {
    engine::Broadcast event;
    int calls = 0;
    {
        engine::Scene scene;
        engine::SceneObject& chunk = scene.CreateObject("chunk");
        event.Add(chunk.Add<Component>(), [&] { ++calls; });
        event.Raise();
        scene.Destroy(chunk);
        // Destroy only puts the object on the list; this call removes it. The event's size is 0
        // right after that, without a raise to clear it out.
        scene.ProcessDestroys();
        EXPECT_EQ(event.size(), 0u);
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Broadcast, AListenerMayRemoveAnotherOrAddOneDuringARaise) {
    engine::Scene scene;
    engine::Broadcast event;
    std::vector<std::string> heard;
    Component& owner = scene.CreateObject("owner").Add<Component>();
    // Declared ahead because the first listener is written before the second one has an Id. It is
    // captured by reference, so it holds the real Id by the time of the raise.
    engine::Broadcast::Id second = 0;
    event.Add(owner, [&] {
        heard.push_back("first");
        event.Remove(second);
        event.Add(owner, [&] { heard.push_back("late"); });
    });
    second = event.Add(owner, [&] { heard.push_back("second"); });
    event.Raise();
    EXPECT_THAT(heard, ElementsAre("first"));
}

}  // namespace
