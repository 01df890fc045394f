#include <gmock/gmock.h>

#include "EngineFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lifecycle : public EngineTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    scene().CreateGameObject("a").AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));   // at once, no frame yet
    journal.clear();
    loop.RunFrames(2, 0.25f);
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, EveryNewComponentStartsBeforeAnyOfThemUpdates) {
    scene().CreateGameObject("a").AddComponent<Recorder>(journal, "a");
    scene().CreateGameObject("b").AddComponent<Recorder>(journal, "b");
    journal.clear();
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                     "b.LateUpdate"));
}

TEST_F(Lifecycle, ADisabledComponentStartsWhenFirstEnabled) {
    auto& recorder = scene().CreateGameObject("a").AddComponent<Recorder>(journal, "a");
    recorder.enabled = false;
    loop.Frame(0.25f);
    journal.clear();
    loop.Frame(0.25f);
    EXPECT_THAT(journal, IsEmpty());
    recorder.enabled = true;
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, EnabledCallsOnEnableAndOnDisableOnlyOnChange) {
    auto& recorder = scene().CreateGameObject("a").AddComponent<Recorder>(journal, "a");
    journal.clear();
    recorder.enabled = false;
    recorder.enabled = false;
    recorder.enabled = true;
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable"));
    EXPECT_TRUE(recorder.enabled);
}

TEST_F(Lifecycle, AnInactiveParentHidesItsChildrenAndReactivationEnablesThem) {
    auto& parent = scene().CreateGameObject("parent");
    auto& child = scene().CreateGameObject("child", &parent.transform());
    parent.AddComponent<Recorder>(journal, "parent");
    child.AddComponent<Recorder>(journal, "child");
    loop.Frame(0.25f);
    journal.clear();

    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("parent.OnDisable", "child.OnDisable"));
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    journal.clear();
    loop.RunFrames(3, 0.25f);
    EXPECT_THAT(journal, IsEmpty());

    parent.SetActive(true);
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("parent.OnEnable", "child.OnEnable", "parent.Update", "child.Update",
                                     "parent.LateUpdate", "child.LateUpdate"));
}

TEST_F(Lifecycle, AnObjectBuiltInactiveWakesOnItsFirstActivation) {
    auto& parent = scene().CreateGameObject("parent");
    parent.SetActive(false);
    auto& child = scene().CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>(journal, "child");
    loop.Frame(0.25f);
    EXPECT_THAT(journal, IsEmpty());
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));
}

TEST_F(Lifecycle, MovingUnderAnInactiveParentDisables) {
    auto& hidden = scene().CreateGameObject("hidden");
    hidden.SetActive(false);
    auto& object = scene().CreateGameObject("object");
    object.AddComponent<Recorder>(journal, "object");
    journal.clear();
    object.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(object.activeInHierarchy());
    EXPECT_THAT(journal, ElementsAre("object.OnDisable"));
}

TEST_F(Lifecycle, AChildThatLeavesAsItsParentIsHiddenDoesNotKeepItsSiblingsShown) {
    struct Leaver : engine::Component {
        void OnDisable() override { transform().SetParent(nullptr); }
    };
    auto& parent = scene().CreateGameObject("parent");
    auto& leaver = scene().CreateGameObject("leaver", &parent.transform());
    auto& sibling = scene().CreateGameObject("sibling", &parent.transform());
    leaver.AddComponent<Leaver>();
    sibling.AddComponent<Recorder>(journal, "sibling");
    journal.clear();
    parent.SetActive(false);
    EXPECT_TRUE(leaver.activeInHierarchy());   // back at the root, shown again
    EXPECT_FALSE(sibling.activeInHierarchy());
    EXPECT_THAT(journal, ElementsAre("sibling.OnDisable"));
}

TEST_F(Lifecycle, AComponentThatDeactivatesItsObjectStopsTheRestOfItsUpdates) {
    struct Hider : engine::Component {
        void Update() override { gameObject().SetActive(false); }
    };
    auto& object = scene().CreateGameObject("object");
    object.AddComponent<Hider>();
    object.AddComponent<Recorder>(journal, "later");
    journal.clear();
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("later.Start", "later.OnDisable"));
}

TEST_F(Lifecycle, ComponentsSeeTheirObjectFromTheConstructorOn) {
    struct Named : engine::Component {
        std::string seen = gameObject().name;
    };
    EXPECT_EQ(scene().CreateGameObject("crate").AddComponent<Named>().seen, "crate");
}

TEST_F(Lifecycle, FixedUpdateRunsOncePerOwedStepAfterStart) {
    scene().CreateGameObject("a").AddComponent<Recorder>(journal, "a", true);
    journal.clear();
    loop.Frame(0.05f);   // 2.5 steps owed
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    EXPECT_EQ(loop.fixedStepsLastFrame(), 2);
    loop.Frame(0.05f);   // 0.5 + 2.5 owed
    EXPECT_EQ(loop.fixedStepsLastFrame(), 3);
}

TEST_F(Lifecycle, FixedUpdateSeesTheFixedStepAsDeltaTime) {
    struct Probe : engine::Component {
        float seen = -1;
        void FixedUpdate() override { seen = engine::Time::deltaTime; }
    };
    auto& probe = scene().CreateGameObject("probe").AddComponent<Probe>();
    loop.Frame(0.25f);
    EXPECT_EQ(probe.seen, 0.02f);
    EXPECT_EQ(engine::Time::deltaTime, 0.25f);
}

TEST_F(Lifecycle, NoFixedStepsWhilePaused) {
    engine::Time::timeScale = 0;
    loop.RunFrames(100, 0.02f);
    EXPECT_EQ(loop.fixedStepsLastFrame(), 0);
    EXPECT_EQ(engine::Time::time, 0.0f);
    EXPECT_EQ(engine::Time::frameCount, 100);
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime, 2.0f);
}

TEST_F(Lifecycle, ALongFrameOwesAtMostTheMaximumToFixedSteps) {
    loop.Frame(5.0f);
    EXPECT_EQ(loop.fixedStepsLastFrame(), 16);   // 1/3 s of 0.02 s steps
    EXPECT_EQ(engine::Time::time, 5.0f);
}

TEST_F(Lifecycle, PauseAndFocusReachEveryComponentOfActiveObjects) {
    struct Listener : engine::Component {
        std::vector<std::string>* heard;
        explicit Listener(std::vector<std::string>& h) : heard(&h) {}
        void OnApplicationPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
        void OnApplicationFocus(bool focused) override { heard->push_back(focused ? "focus" : "blur"); }
    };
    scene().CreateGameObject("a").AddComponent<Listener>(journal).enabled = false;
    scene().CreateGameObject("hidden").AddComponent<Listener>(journal).gameObject().SetActive(false);
    loop.BroadcastApplicationPause(true);
    loop.BroadcastApplicationFocus(false);
    loop.BroadcastApplicationPause(false);
    EXPECT_THAT(journal, ElementsAre("pause", "blur", "resume"));
}

class Hooks : public engine::FrameHooks {
public:
    explicit Hooks(std::vector<std::string>& j) : journal(j) {}
    void ReadEvents() override { journal.push_back("events"); }
    void AfterFixedUpdate(engine::Scene&) override { journal.push_back("physics"); }
    void UpdateVisibility(engine::Scene&) override { journal.push_back("visibility"); }
    void Draw(engine::Scene&) override { journal.push_back("draw"); }
    std::vector<std::string>& journal;
};

TEST_F(Lifecycle, HooksRunAtTheirStepsOfTheFrame) {
    auto& object = scene().CreateGameObject("a");
    object.AddComponent<Recorder>(journal, "a", true);
    Hooks hooks(journal);
    loop.AddHooks(hooks);
    scene().Destroy(object);
    journal.clear();
    loop.Frame(0.02f);
    EXPECT_THAT(journal, ElementsAre("events", "a.Start", "a.FixedUpdate", "physics", "a.Update",
                                     "a.LateUpdate", "visibility", "draw", "a.OnDisable", "a.OnDestroy"));
}

// The player's controller enables the water motor inside its own FixedUpdate; the motor, later on
// the same object, must start and move the player in that very step, not one step later.
class EnablesOnFixedStep : public engine::Component {
public:
    engine::Component* other = nullptr;
    void FixedUpdate() override { other->enabled = true; }
};

TEST_F(Lifecycle, AComponentEnabledDuringAFixedStepStartsAndTakesPartInThatStep) {
    auto& object = scene().CreateGameObject("player");
    auto& controller = object.AddComponent<EnablesOnFixedStep>();
    auto& motor = object.AddComponent<Recorder>(journal, "motor", true);
    motor.enabled = false;
    controller.other = &motor;
    loop.Frame(0.0f);   // starts the controller, no fixed step yet
    journal.clear();
    loop.Frame(0.02f);
    EXPECT_THAT(journal, ElementsAre("motor.OnEnable", "motor.Start", "motor.FixedUpdate",
                                     "motor.Update", "motor.LateUpdate"));
}
