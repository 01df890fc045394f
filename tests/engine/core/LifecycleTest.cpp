/*
 * Checks the order in which the loop calls component hooks and frame hooks, and how activation,
 * pausing and fixed steps change it. Most tests put Recorders on scene objects, run frames of a
 * chosen length and compare the whole journal, so an extra call fails a test as surely as a
 * lacking one. Hooks called during the set-up land in the same journal, which is why many tests
 * clear it just before the part they measure. The order expected in a plain frame is OnFirstFrame,
 * the owed fixed steps, OnFrame, then OnAfterFrame.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lifecycle : public EngineTest {
protected:
    // Recorders keep a reference to this. TearDown resets the scenes while the fixture's members
    // still exist, so a hook called then still has a journal to write to.
    std::vector<std::string> journal;
};

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    scene().CreateObject("a").Add<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.OnCreate", "a.OnActivated"));   // at once, no frame yet
    journal.clear();
    loop.RunFrames(2, 0.25f);
    EXPECT_THAT(journal, ElementsAre("a.OnFirstFrame", "a.OnFrame", "a.OnAfterFrame", "a.OnFrame", "a.OnAfterFrame"));
}

TEST_F(Lifecycle, EveryNewComponentStartsBeforeAnyOfThemUpdates) {
    scene().CreateObject("a").Add<Recorder>(journal, "a");
    scene().CreateObject("b").Add<Recorder>(journal, "b");
    journal.clear();
    loop.Frame(0.25f);
    // The hooks go in passes over all objects, not object by object: b has had its OnFirstFrame
    // before a gets its OnFrame.
    EXPECT_THAT(journal, ElementsAre("a.OnFirstFrame", "b.OnFirstFrame", "a.OnFrame", "b.OnFrame", "a.OnAfterFrame",
                                     "b.OnAfterFrame"));
}

TEST_F(Lifecycle, ADisabledComponentStartsWhenFirstEnabled) {
    auto& recorder = scene().CreateObject("a").Add<Recorder>(journal, "a");
    recorder.enabled = false;
    // A frame passes while the component is disabled, to show that its OnFirstFrame is put off and
    // not lost.
    loop.Frame(0.25f);
    journal.clear();
    loop.Frame(0.25f);
    EXPECT_THAT(journal, IsEmpty());
    recorder.enabled = true;
    loop.Frame(0.25f);
    // OnActivated comes from the assignment itself, the other three from the frame after it.
    EXPECT_THAT(journal, ElementsAre("a.OnActivated", "a.OnFirstFrame", "a.OnFrame", "a.OnAfterFrame"));
}

TEST_F(Lifecycle, EnabledCallsOnActivatedAndOnDeactivatedOnlyOnChange) {
    auto& recorder = scene().CreateObject("a").Add<Recorder>(journal, "a");
    journal.clear();
    recorder.enabled = false;
    // Setting the value it already has must call nothing, so the journal below holds one
    // OnDeactivated and not two.
    recorder.enabled = false;
    recorder.enabled = true;
    EXPECT_THAT(journal, ElementsAre("a.OnDeactivated", "a.OnActivated"));
    EXPECT_TRUE(recorder.enabled);
}

TEST_F(Lifecycle, AnInactiveParentHidesItsChildrenAndReactivationEnablesThem) {
    auto& parent = scene().CreateObject("parent");
    auto& child = scene().CreateObject("child", &parent.transform());
    parent.Add<Recorder>(journal, "parent");
    child.Add<Recorder>(journal, "child");
    // Uses up both OnFirstFrame calls, so they must not show again after the reactivation below.
    loop.Frame(0.25f);
    journal.clear();

    parent.SetOn(false);
    EXPECT_THAT(journal, ElementsAre("parent.OnDeactivated", "child.OnDeactivated"));
    // The child's own switch is untouched; IsOn also takes its parents into account. That is how
    // the child comes back by itself when the parent does.
    EXPECT_TRUE(child.IsOnSelf());
    EXPECT_FALSE(child.IsOn());
    journal.clear();
    loop.RunFrames(3, 0.25f);
    EXPECT_THAT(journal, IsEmpty());

    parent.SetOn(true);
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("parent.OnActivated", "child.OnActivated", "parent.OnFrame", "child.OnFrame",
                                     "parent.OnAfterFrame", "child.OnAfterFrame"));
}

TEST_F(Lifecycle, AnObjectBuiltInactiveWakesOnItsFirstActivation) {
    auto& parent = scene().CreateObject("parent");
    // The parent is hidden before the child exists, so the child is never active while its
    // component is added, and even OnCreate has to wait.
    parent.SetOn(false);
    auto& child = scene().CreateObject("child", &parent.transform());
    child.Add<Recorder>(journal, "child");
    loop.Frame(0.25f);
    EXPECT_THAT(journal, IsEmpty());
    parent.SetOn(true);
    // No frame has run since SetOn(true): both calls are made from within it, OnCreate first.
    EXPECT_THAT(journal, ElementsAre("child.OnCreate", "child.OnActivated"));
}

TEST_F(Lifecycle, MovingUnderAnInactiveParentDisables) {
    auto& hidden = scene().CreateObject("hidden");
    hidden.SetOn(false);
    auto& object = scene().CreateObject("object");
    object.Add<Recorder>(journal, "object");
    journal.clear();
    // The object's own switch stays on; the new parent alone turns it off, and OnDeactivated is
    // called before SetParent returns.
    object.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(object.IsOn());
    EXPECT_THAT(journal, ElementsAre("object.OnDeactivated"));
}

TEST_F(Lifecycle, AChildThatLeavesAsItsParentIsHiddenDoesNotKeepItsSiblingsShown) {
    struct Leaver : engine::Component {
        // Changes the parent's list of children while the parent is telling them that it is
        // hidden. A walk by plain index would then step over the sibling.
        void OnDeactivated() override { transform().SetParent(nullptr); }
    };
    auto& parent = scene().CreateObject("parent");
    auto& leaver = scene().CreateObject("leaver", &parent.transform());
    auto& sibling = scene().CreateObject("sibling", &parent.transform());
    leaver.Add<Leaver>();
    sibling.Add<Recorder>(journal, "sibling");
    journal.clear();
    parent.SetOn(false);
    EXPECT_TRUE(leaver.IsOn());   // back at the root, shown again
    EXPECT_FALSE(sibling.IsOn());
    EXPECT_THAT(journal, ElementsAre("sibling.OnDeactivated"));
}

TEST_F(Lifecycle, AComponentThatDeactivatesItsObjectStopsTheRestOfItsUpdates) {
    struct Hider : engine::Component {
        void OnFrame() override { object().SetOn(false); }
    };
    auto& object = scene().CreateObject("object");
    object.Add<Hider>();
    object.Add<Recorder>(journal, "later");
    journal.clear();
    loop.Frame(0.25f);
    // OnFirstFrame is there because that pass ends before Hider's OnFrame. After SetOn(false) the
    // recorder gets OnDeactivated at once, and neither OnFrame nor OnAfterFrame in this frame.
    EXPECT_THAT(journal, ElementsAre("later.OnFirstFrame", "later.OnDeactivated"));
}

TEST_F(Lifecycle, ComponentsSeeTheirObjectFromTheConstructorOn) {
    struct Named : engine::Component {
        // A member initialiser runs before the constructor's body, so object() must already work
        // at that point.
        std::string seen = object().name;
    };
    EXPECT_EQ(scene().CreateObject("crate").Add<Named>().seen, "crate");
}

TEST_F(Lifecycle, OnPhysicsStepRunsOncePerOwedStepAfterOnFirstFrame) {
    scene().CreateObject("a").Add<Recorder>(journal, "a", true);
    journal.clear();
    // 0.05 / 0.02 = 2.5: two steps run and half a step is carried over, which makes three in the
    // next frame.
    loop.Frame(0.05f);   // 2.5 steps owed
    EXPECT_THAT(journal, ElementsAre("a.OnFirstFrame", "a.OnPhysicsStep", "a.OnPhysicsStep", "a.OnFrame", "a.OnAfterFrame"));
    EXPECT_EQ(loop.fixedStepsLastFrame(), 2);
    loop.Frame(0.05f);   // 0.5 + 2.5 owed
    EXPECT_EQ(loop.fixedStepsLastFrame(), 3);
}

TEST_F(Lifecycle, OnPhysicsStepSeesTheStepAsFrameTime) {
    struct Probe : engine::Component {
        float seen = -1;
        void OnPhysicsStep() override { seen = engine::Time::frameTime; }
    };
    auto& probe = scene().CreateObject("probe").Add<Probe>();
    loop.Frame(0.25f);
    // During a fixed step frameTime is the step's length; once the frame is over it reads the
    // frame's own 0.25 again.
    EXPECT_EQ(probe.seen, 0.02f);
    EXPECT_EQ(engine::Time::frameTime, 0.25f);
}

TEST_F(Lifecycle, NoFixedStepsWhilePaused) {
    // Scaled time stands still and owes no steps, while frameCount and rawTime go on: 100 * 0.02 s
    // = 2 s.
    engine::Time::timeScale = 0;
    loop.RunFrames(100, 0.02f);
    EXPECT_EQ(loop.fixedStepsLastFrame(), 0);
    EXPECT_EQ(engine::Time::time, 0.0f);
    EXPECT_EQ(engine::Time::frameCount, 100);
    EXPECT_FLOAT_EQ(engine::Time::rawTime, 2.0f);
}

TEST_F(Lifecycle, ALongFrameOwesAtMostTheMaximumToFixedSteps) {
    loop.Frame(5.0f);
    EXPECT_EQ(loop.fixedStepsLastFrame(), 16);   // 1/3 s of 0.02 s steps
    // Only the fixed steps are capped; scaled time still moves by the full five seconds.
    EXPECT_EQ(engine::Time::time, 5.0f);
}

TEST_F(Lifecycle, PauseAndFocusReachEveryComponentOfActiveObjects) {
    struct Listener : engine::Component {
        std::vector<std::string>* heard;
        explicit Listener(std::vector<std::string>& h) : heard(&h) {}
        void OnPauseChanged(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
        void OnFocusChanged(bool focused) override { heard->push_back(focused ? "focus" : "blur"); }
    };
    // A disabled component on an active object still hears both broadcasts. The one on the hidden
    // object does not, so each word appears once.
    scene().CreateObject("a").Add<Listener>(journal).enabled = false;
    scene().CreateObject("hidden").Add<Listener>(journal).object().SetOn(false);
    loop.BroadcastPauseChanged(true);
    loop.BroadcastFocusChanged(false);
    loop.BroadcastPauseChanged(false);
    EXPECT_THAT(journal, ElementsAre("pause", "blur", "resume"));
}

// Writes into the same journal as the Recorders, so that the loop's outer steps and the component
// hooks can be read as one sequence.
class Hooks : public engine::FrameHooks {
public:
    explicit Hooks(std::vector<std::string>& j) : journal(j) {}
    void ReadEvents() override { journal.push_back("events"); }
    void AfterPhysicsStep(engine::Scene&) override { journal.push_back("physics"); }
    void RefreshVisibility(engine::Scene&) override { journal.push_back("visibility"); }
    void Draw(engine::Scene&) override { journal.push_back("draw"); }
    std::vector<std::string>& journal;
};

TEST_F(Lifecycle, HooksRunAtTheirStepsOfTheFrame) {
    auto& object = scene().CreateObject("a");
    object.Add<Recorder>(journal, "a", true);
    Hooks hooks(journal);
    loop.AddHooks(hooks);
    // Destroy only marks the object: it still goes through the whole frame and is taken down after
    // the draw.
    scene().Destroy(object);
    journal.clear();
    // Exactly one fixed step long, so "physics" appears once, right after the components'
    // OnPhysicsStep.
    loop.Frame(0.02f);
    EXPECT_THAT(journal, ElementsAre("events", "a.OnFirstFrame", "a.OnPhysicsStep", "physics", "a.OnFrame",
                                     "a.OnAfterFrame", "visibility", "draw", "a.OnDeactivated", "a.OnRemoved"));
}

// The player's controller enables the water motor inside its own OnPhysicsStep; the motor, later on
// the same object, must start and move the player in that very step, not one step later.
class EnablesOnFixedStep : public engine::Component {
public:
    // Not owned. It must be set before the first fixed step, which uses it without a check.
    engine::Component* other = nullptr;
    void OnPhysicsStep() override { other->enabled = true; }
};

TEST_F(Lifecycle, AComponentEnabledDuringAFixedStepStartsAndTakesPartInThatStep) {
    auto& object = scene().CreateObject("player");
    auto& controller = object.Add<EnablesOnFixedStep>();
    auto& motor = object.Add<Recorder>(journal, "motor", true);
    // Disabled before any frame, so the motor has not had its OnFirstFrame when the controller
    // enables it.
    motor.enabled = false;
    controller.other = &motor;
    loop.Frame(0.0f);   // starts the controller, no fixed step yet
    journal.clear();
    loop.Frame(0.02f);
    // OnFirstFrame has to be slipped in between the enabling and the motor's own OnPhysicsStep,
    // although the pass that normally calls it is over for this frame.
    EXPECT_THAT(journal, ElementsAre("motor.OnActivated", "motor.OnFirstFrame", "motor.OnPhysicsStep",
                                     "motor.OnFrame", "motor.OnAfterFrame"));
}

namespace {

// On its first frame adds a recorder to an object made before its own: that one waits its turn.
class AddsToAnEarlierObject : public engine::Component {
public:
    // Both references must outlive the component: the object comes from the same scene, the
    // journal from the fixture.
    AddsToAnEarlierObject(engine::SceneObject& earlier, std::vector<std::string>& journal)
        : earlier_(earlier), journal_(journal) {}
    void OnFrame() override {
        journal_.push_back("adder.OnFrame");
        // Added once only; without the flag a further "late" recorder would appear on every frame.
        if (!added_) earlier_.Add<Recorder>(journal_, "late");
        added_ = true;
    }

private:
    engine::SceneObject& earlier_;
    std::vector<std::string>& journal_;
    bool added_ = false;
};

// Only notes that it is there: a type without per-frame hooks.
class Plain : public engine::Component {};

}  // namespace

// The loop goes through the components with per-frame hooks in the order of their objects, then of
// their place on the object: one added during a walk to an object already passed is not met again
// in that walk (the one after it is not met twice either), and it comes in its object's place later.
TEST_F(Lifecycle, HooksRunInObjectOrderAndAComponentAddedMidWalkKeepsItsObjectsPlace) {
    engine::SceneObject& first = scene().CreateObject("first");
    // Stands before the recorder on the same object, so the walk has to pass over a component
    // without hooks.
    first.Add<Plain>();
    first.Add<Recorder>(journal, "a");
    scene().CreateObject("second").Add<AddsToAnEarlierObject>(first, journal);
    scene().CreateObject("third").Add<Recorder>(journal, "c");
    journal.clear();
    loop.Frame(0.25f);
    // "late" is created in the middle of the OnFrame walk, between the adder and c. It gets no
    // OnAfterFrame in this frame, as it has not had its OnFirstFrame yet.
    EXPECT_THAT(journal, ElementsAre("a.OnFirstFrame", "c.OnFirstFrame", "a.OnFrame", "adder.OnFrame", "late.OnCreate", "late.OnActivated", "c.OnFrame",
                                     "a.OnAfterFrame", "c.OnAfterFrame"));
    journal.clear();
    loop.Frame(0.25f);
    // "late" now runs before the adder that made it, and after "a", which was on the object first.
    EXPECT_THAT(journal, ElementsAre("late.OnFirstFrame", "a.OnFrame", "late.OnFrame", "adder.OnFrame", "c.OnFrame",
                                     "a.OnAfterFrame", "late.OnAfterFrame", "c.OnAfterFrame"));
}
