/*
 * Checks when destruction and scene loading take effect: a request made during a frame is carried
 * out at its end, after OnAfterFrame. Small components make requests or look around from inside
 * the frame, and they and Recorder write into one shared journal, whose order is the thing tested.
 * Components of earlier objects run first, so the order of creation matters in these tests.
 */
#include <functional>

#include <gmock/gmock.h>

#include "EngineFixture.h"

using ::testing::ElementsAre;

namespace {

// Runs `act` in its OnFrame: the object placed before the watcher acts first in a frame.
struct Actor : engine::Component {
    std::function<void()> act;
    explicit Actor(std::function<void()> a) : act(std::move(a)) {}
    void OnFrame() override {
        // The function is swapped out before it is called, so it runs in one frame only, and the
        // temporary keeps it alive for the length of the call.
        if (act) std::exchange(act, nullptr)();
    }
};

// Notes in its OnFrame whether the target can still be found.
struct Watcher : engine::Component {
    std::vector<std::string>& journal;
    explicit Watcher(std::vector<std::string>& j) : journal(j) {}
    void OnFrame() override {
        engine::SceneObject* target = object().scene().FindTagged("Target");
        journal.push_back(target ? "sees " + target->name : "sees nothing");
    }
};

}  // namespace

class EndOfFrame : public EngineTest {
protected:
    // Components hold a reference to this list and may write to it as they are removed. TearDown,
    // which resets the scenes, runs before the fixture's members are destroyed.
    std::vector<std::string> journal;
};

TEST_F(EndOfFrame, DestroyedObjectsStayUntilTheEndOfTheFrame) {
    auto& target = scene().CreateObject("crate");
    target.tag = "Target";
    auto& child = scene().CreateObject("lid", &target.transform());
    child.Add<Recorder>(journal, "lid");
    scene().CreateObject("actor").Add<Actor>([&] { scene().Destroy(target); });
    scene().CreateObject("watcher").Add<Watcher>(journal);
    loop.Frame(0.25f);   // starts everything, Destroy is called, the watcher still sees it
    // The lid was never destroyed by name; it goes because its parent does. It still gets the rest
    // of its frame, and its last two hooks come after OnAfterFrame.
    EXPECT_THAT(journal, ElementsAre("lid.OnCreate", "lid.OnActivated", "lid.OnFirstFrame", "lid.OnFrame", "sees crate",
                                     "lid.OnAfterFrame", "lid.OnDeactivated", "lid.OnRemoved"));
    journal.clear();
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("sees nothing"));
    // The actor and the watcher are left; the crate and its lid are gone.
    EXPECT_EQ(scene().objectCount(), 2u);
}

TEST_F(EndOfFrame, DestroyingAComponentKeepsTheObject) {
    auto& object = scene().CreateObject("crate");
    auto& recorder = object.Add<Recorder>(journal, "crate");
    loop.Frame(0.25f);
    journal.clear();
    scene().Destroy(recorder);
    scene().Destroy(recorder);   // twice is once
    // Until the end of the frame the component can still be found. After the next Frame the
    // reference recorder is dead and must not be used.
    EXPECT_EQ(object.Get<Recorder>(), &recorder);
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("crate.OnFrame", "crate.OnAfterFrame", "crate.OnDeactivated", "crate.OnRemoved"));
    EXPECT_EQ(object.Get<Recorder>(), nullptr);
    EXPECT_EQ(scene().Find("crate"), &object);
}

TEST_F(EndOfFrame, OnRemovedMayDestroyMore) {
    struct Chain : engine::Component {
        engine::SceneObject* next = nullptr;
        void OnRemoved() override {
            // This runs while the end of the frame is already removing objects. The new request
            // must be taken up in the same pass, since one frame has to leave the scene empty.
            if (next) object().scene().Destroy(*next);
        }
    };
    auto& first = scene().CreateObject("first");
    auto& second = scene().CreateObject("second");
    first.Add<Chain>().next = &second;
    second.Add<Recorder>(journal, "second");
    scene().Destroy(first);
    loop.Frame(0.25f);
    EXPECT_EQ(scene().objectCount(), 0u);
    EXPECT_EQ(journal.back(), "second.OnRemoved");
}

TEST_F(EndOfFrame, AnObjectPutUnderADyingOneByItsHooksGoesWithIt) {
    struct Adopter : engine::Component {
        engine::SceneObject* orphan = nullptr;
        // Moves the orphan under an object that is already being removed. The orphan was never
        // passed to Destroy, but it must go too, with its own OnDeactivated and OnRemoved, or it
        // would be left with a parent that no longer exists.
        void OnRemoved() override { orphan->transform().SetParent(&transform()); }
    };
    auto& dying = scene().CreateObject("dying");
    auto& orphan = scene().CreateObject("orphan");
    orphan.Add<Recorder>(journal, "orphan");
    dying.Add<Adopter>().orphan = &orphan;
    scene().Destroy(dying);
    journal.clear();
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("orphan.OnFirstFrame", "orphan.OnFrame", "orphan.OnAfterFrame",
                                     "orphan.OnDeactivated", "orphan.OnRemoved"));
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(EndOfFrame, TheSceneAskedForLoadsAtTheEndOfTheFrame) {
    engine::SceneLoader::Register("Menu", [&](engine::Scene& s) {
        s.CreateObject("menu").Add<Recorder>(journal, "menu");
        s.CreateObject("watcher").Add<Watcher>(journal);
    });
    engine::SceneLoader::Register("models", [&](engine::Scene& s) {
        auto& target = s.CreateObject("world");
        target.tag = "Target";
        target.Add<Recorder>(journal, "world");
    });
    engine::SceneLoader::Load("Menu");
    // Load only notes the request. Outside a frame this call carries it out, and it returns true
    // because a scene was waiting.
    EXPECT_TRUE(engine::SceneLoader::LoadPendingScene());
    loop.Frame(0.25f);
    journal.clear();

    // The actor sits on the menu object, which was created before the watcher, so the request is
    // made before the watcher looks in the same frame.
    scene().Find("menu")->Add<Actor>([] { engine::SceneLoader::Load("models"); });
    loop.Frame(0.25f);
    EXPECT_EQ(scene().name(), "models");
    // The watcher updated after the request, in the old scene; then the old scene went and the
    // new one woke.
    EXPECT_THAT(journal, ElementsAre("menu.OnFrame", "sees nothing", "menu.OnAfterFrame", "menu.OnDeactivated",
                                     "menu.OnRemoved", "world.OnCreate", "world.OnActivated"));
    EXPECT_EQ(scene().Find("menu"), nullptr);
    ASSERT_NE(scene().FindTagged("Target"), nullptr);
}

TEST_F(EndOfFrame, AnUnknownSceneIsReportedAndIgnored) {
    engine::Debug::Capture log;
    engine::SceneLoader::Load("Nowhere");
    // An unknown name leaves no request behind, so the end of the frame has nothing to load.
    EXPECT_FALSE(engine::SceneLoader::loadPending());
    EXPECT_TRUE(log.Contains("Nowhere"));
}
