#include <functional>

#include <gmock/gmock.h>

#include "EngineFixture.h"

using ::testing::ElementsAre;

namespace {

// Runs `act` in its Update: the object placed before the watcher acts first in a frame.
struct Actor : engine::Component {
    std::function<void()> act;
    explicit Actor(std::function<void()> a) : act(std::move(a)) {}
    void Update() override {
        if (act) std::exchange(act, nullptr)();
    }
};

// Notes in its Update whether the target can still be found.
struct Watcher : engine::Component {
    std::vector<std::string>& journal;
    explicit Watcher(std::vector<std::string>& j) : journal(j) {}
    void Update() override {
        engine::GameObject* target = gameObject().scene().FindWithTag("Target");
        journal.push_back(target ? "sees " + target->name : "sees nothing");
    }
};

}  // namespace

class EndOfFrame : public EngineTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(EndOfFrame, DestroyedObjectsStayUntilTheEndOfTheFrame) {
    auto& target = scene().CreateGameObject("crate");
    target.tag = "Target";
    auto& child = scene().CreateGameObject("lid", &target.transform());
    child.AddComponent<Recorder>(journal, "lid");
    scene().CreateGameObject("actor").AddComponent<Actor>([&] { scene().Destroy(target); });
    scene().CreateGameObject("watcher").AddComponent<Watcher>(journal);
    loop.Frame(0.25f);   // starts everything, Destroy is called, the watcher still sees it
    EXPECT_THAT(journal, ElementsAre("lid.Awake", "lid.OnEnable", "lid.Start", "lid.Update", "sees crate",
                                     "lid.LateUpdate", "lid.OnDisable", "lid.OnDestroy"));
    journal.clear();
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("sees nothing"));
    EXPECT_EQ(scene().objectCount(), 2u);
}

TEST_F(EndOfFrame, DestroyingAComponentKeepsTheObject) {
    auto& object = scene().CreateGameObject("crate");
    auto& recorder = object.AddComponent<Recorder>(journal, "crate");
    loop.Frame(0.25f);
    journal.clear();
    scene().Destroy(recorder);
    scene().Destroy(recorder);   // twice is once
    EXPECT_EQ(object.GetComponent<Recorder>(), &recorder);
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("crate.Update", "crate.LateUpdate", "crate.OnDisable", "crate.OnDestroy"));
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene().Find("crate"), &object);
}

TEST_F(EndOfFrame, OnDestroyMayDestroyMore) {
    struct Chain : engine::Component {
        engine::GameObject* next = nullptr;
        void OnDestroy() override {
            if (next) gameObject().scene().Destroy(*next);
        }
    };
    auto& first = scene().CreateGameObject("first");
    auto& second = scene().CreateGameObject("second");
    first.AddComponent<Chain>().next = &second;
    second.AddComponent<Recorder>(journal, "second");
    scene().Destroy(first);
    loop.Frame(0.25f);
    EXPECT_EQ(scene().objectCount(), 0u);
    EXPECT_EQ(journal.back(), "second.OnDestroy");
}

TEST_F(EndOfFrame, AnObjectPutUnderADyingOneByItsHooksGoesWithIt) {
    struct Adopter : engine::Component {
        engine::GameObject* orphan = nullptr;
        void OnDestroy() override { orphan->transform().SetParent(&transform()); }
    };
    auto& dying = scene().CreateGameObject("dying");
    auto& orphan = scene().CreateGameObject("orphan");
    orphan.AddComponent<Recorder>(journal, "orphan");
    dying.AddComponent<Adopter>().orphan = &orphan;
    scene().Destroy(dying);
    journal.clear();
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("orphan.Start", "orphan.Update", "orphan.LateUpdate",
                                     "orphan.OnDisable", "orphan.OnDestroy"));
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(EndOfFrame, TheSceneAskedForLoadsAtTheEndOfTheFrame) {
    engine::SceneManager::Register("Menu", [&](engine::Scene& s) {
        s.CreateGameObject("menu").AddComponent<Recorder>(journal, "menu");
        s.CreateGameObject("watcher").AddComponent<Watcher>(journal);
    });
    engine::SceneManager::Register("models", [&](engine::Scene& s) {
        auto& target = s.CreateGameObject("world");
        target.tag = "Target";
        target.AddComponent<Recorder>(journal, "world");
    });
    engine::SceneManager::LoadScene("Menu");
    EXPECT_TRUE(engine::SceneManager::LoadPendingScene());
    loop.Frame(0.25f);
    journal.clear();

    scene().Find("menu")->AddComponent<Actor>([] { engine::SceneManager::LoadScene("models"); });
    loop.Frame(0.25f);
    EXPECT_EQ(scene().name(), "models");
    // The watcher updated after the request, in the old scene; then the old scene went and the
    // new one woke.
    EXPECT_THAT(journal, ElementsAre("menu.Update", "sees nothing", "menu.LateUpdate", "menu.OnDisable",
                                     "menu.OnDestroy", "world.Awake", "world.OnEnable"));
    EXPECT_EQ(scene().Find("menu"), nullptr);
    ASSERT_NE(scene().FindWithTag("Target"), nullptr);
}

TEST_F(EndOfFrame, AnUnknownSceneIsReportedAndIgnored) {
    engine::Debug::Capture log;
    engine::SceneManager::LoadScene("Nowhere");
    EXPECT_FALSE(engine::SceneManager::loadPending());
    EXPECT_TRUE(log.Contains("Nowhere"));
}
