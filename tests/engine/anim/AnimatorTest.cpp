/*
 * Drives an Animator, a state machine with timed states, transitions, events and poses, on an
 * object of the active scene. Time reaches it in two ways: loop.Frame runs a whole engine frame,
 * so Time::timeScale counts, while Advance hands it seconds directly. The first frame or Advance
 * enters the state that was added first, and Play enters a named state at once. Results are read
 * from currentState, from counters, or from the order of the lines that callbacks wrote.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::Animator;

// The scene owns the animator and the fixture keeps a plain pointer to it. Reset has to run before
// CreateObject, because the object must belong to the scene that the test's frames will run.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::SceneLoader::Reset();
        animator = &engine::SceneLoader::GetActiveScene().CreateObject("look").Add<Animator>();
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
    }
    // Writes state changes into the journal.
    void Watch(const std::string& state) {
        // The state name is captured by value: the callbacks run long after Watch has returned,
        // when the string passed in may be gone.
        animator->OnStateEntered(state, [this, state] { journal.push_back("entered " + state); });
        animator->OnStateLeft(state, [this, state] { journal.push_back("left " + state); });
    }

    Animator* animator = nullptr;
    engine::Loop loop;
    std::vector<std::string> journal;
};

TEST_F(AnimatorTest, StartsInTheFirstStateOnItsFirstFrame) {
    animator->AddState("NON");
    animator->AddState("MapOpen");
    Watch("NON");
    // Adding states enters none of them; until the first frame the current state is the empty
    // string.
    EXPECT_EQ(animator->currentState(), "");
    loop.Frame(0.1f);
    EXPECT_EQ(animator->currentState(), "NON");
    EXPECT_THAT(journal, ElementsAre("entered NON"));
    // The frame that enters the first state also counts towards it. The state was given no length,
    // and 0.1 s reads as 0.1, so its time is measured against one second.
    EXPECT_NEAR(animator->normalisedTime(), 0.1f, 1e-6f);
}

TEST_F(AnimatorTest, ABoolMovesItThereAndBack) {
    animator->AddState("NON");
    animator->AddState("MapOpen");
    animator->AddTransition("NON", "MapOpen", {Animator::WhenBool("Map", true)});
    animator->AddTransition("MapOpen", "NON", {Animator::WhenBool("Map", false)});
    Watch("NON");
    Watch("MapOpen");
    loop.Frame(0.1f);
    animator->SetBool("Map", true);
    EXPECT_TRUE(animator->GetBool("Map"));
    loop.Frame(0.1f);
    EXPECT_EQ(animator->currentState(), "MapOpen");
    EXPECT_EQ(animator->normalisedTime(), 0);   // just entered
    animator->SetBool("Map", false);
    loop.Frame(0.1f);
    EXPECT_EQ(animator->currentState(), "NON");
    EXPECT_THAT(journal, ElementsAre("entered NON", "left NON", "entered MapOpen", "left MapOpen", "entered NON"));
}

// Each row gives the comparison, its threshold, the value set and whether Idle is left. Greater
// and Less are tried on the threshold itself, where both must fail, and the last row checks that a
// negative value is below zero.
TEST_F(AnimatorTest, IntegersCompareAsTheConditionSays) {
    struct Case {
        Animator::Compare compare;
        int threshold, value;
        bool moves;
    };
    using C = Animator::Compare;
    for (auto [compare, threshold, value, moves] :
         {Case{C::Equal, 2, 2, true}, {C::Equal, 2, 3, false}, {C::NotEqual, 2, 3, true}, {C::NotEqual, 2, 2, false},
          {C::Greater, 2, 3, true}, {C::Greater, 2, 2, false}, {C::Less, 2, 1, true}, {C::Less, 2, 2, false},
          {C::Less, 0, -1, true}}) {
        SCOPED_TRACE(static_cast<int>(compare) * 100 + threshold * 10 + value);
        // A fresh animator for each row, so that no state or parameter carries over from the row
        // before.
        Animator& a = engine::SceneLoader::GetActiveScene().CreateObject("case").Add<Animator>();
        a.AddState("Idle");
        a.AddState("Walk");
        a.AddTransition("Idle", "Walk", {Animator::WhenInteger("Walk", compare, threshold)});
        a.SetInteger("Walk", value);
        EXPECT_EQ(a.GetInteger("Walk"), value);
        // One call is enough: it enters Idle and then tests Idle's transitions in the same step.
        a.Advance(0.1f);
        EXPECT_EQ(a.currentState(), moves ? "Walk" : "Idle");
    }
}

TEST_F(AnimatorTest, EveryConditionOfATransitionMustHold) {
    animator->AddState("Idle");
    animator->AddState("Swim");
    animator->AddTransition("Idle", "Swim", {Animator::WhenBool("Water", true), Animator::WhenInteger("Player", Animator::Compare::Equal, 1)});
    animator->SetBool("Water", true);
    // Only half of the pair holds here: Player has not been set and reads as 0, not the 1 asked
    // for.
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetInteger("Player", 1);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Swim");
}

TEST_F(AnimatorTest, UnsetParametersReadAsFalseAndZero) {
    EXPECT_FALSE(animator->GetBool("never"));
    EXPECT_EQ(animator->GetInteger("never"), 0);
    EXPECT_FALSE(animator->IsTriggerSet("never"));
}

TEST_F(AnimatorTest, AStateOfALengthLeavesByExitTimeOnlyAtItsEnd) {
    animator->AddState("NON");
    animator->AddState("Throw", 0.85f);
    animator->AddTransition("NON", "Throw", {Animator::WhenTrigger("Throw")});
    // The last argument is an exit time in lengths of the state, not in seconds: 1.0 of a 0.85 s
    // state is 0.85 s. With no conditions, time alone decides.
    animator->AddTransition("Throw", "NON", {}, 1.0f);
    animator->Advance(0.05f);
    animator->SetTrigger("Throw");
    animator->Advance(0.05f);
    ASSERT_EQ(animator->currentState(), "Throw");
    EXPECT_FALSE(animator->IsTriggerSet("Throw"));   // used up
    // The frame that enters Throw leaves its time at 0, so counting starts with the next one.
    // After 16 frames it has run 0.8 s, about 0.94 of its length, and must still be there.
    for (int frame = 1; frame < 17; ++frame) {
        animator->Advance(0.05f);
        ASSERT_EQ(animator->currentState(), "Throw") << frame;
    }
    animator->Advance(0.05f);   // 17 frames of 0.05 s: 0.85 s
    EXPECT_EQ(animator->currentState(), "NON");
}

TEST_F(AnimatorTest, ExitTimeAndConditionsTogether) {
    animator->AddState("Open", 0.5f);
    animator->AddState("Closed");
    animator->AddTransition("Open", "Closed", {Animator::WhenBool("Map", false)}, 1.0f);
    animator->SetBool("Map", true);
    animator->Advance(0.6f);
    // 0.6 s of a 0.5 s state is 1.2 lengths. Exit time is a lower bound and not a single moment,
    // so the transition can still be taken later, once its condition holds.
    EXPECT_EQ(animator->currentState(), "Open");   // past its end, but the map is still wanted
    animator->SetBool("Map", false);
    animator->Advance(0.01f);
    EXPECT_EQ(animator->currentState(), "Closed");
}

TEST_F(AnimatorTest, TransitionsFromAnyStateComeAfterTheStatesOwn) {
    animator->AddState("Idle");
    animator->AddState("Walk");
    animator->AddState("Caught");
    // Added before Idle's own transition on purpose: the order of adding must not put it first.
    animator->AddTransition(Animator::kAnyState, "Caught", {Animator::WhenTrigger("Catch")});
    animator->AddTransition("Idle", "Walk", {Animator::WhenInteger("Walk", Animator::Compare::Equal, 1)});
    animator->SetInteger("Walk", 1);
    animator->SetTrigger("Catch");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Walk");
    // A trigger is used up only by the transition that is taken. Idle's own one won this step, and
    // a step takes one transition, so Catch stays set and moves the animator in the next step.
    EXPECT_TRUE(animator->IsTriggerSet("Catch"));
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Caught");
    animator->SetTrigger("Catch");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Caught");   // never into itself
}

// Fixes the full order of a change of state: callbacks for leaving, callbacks for entering, events
// at time 0, then the pose at 0. Play does all of it before it returns, with no frame in between.
TEST_F(AnimatorTest, LeftBeforeEnteredAndCallbacksInTheOrderGiven) {
    animator->AddState("A");
    animator->AddState("B");
    animator->OnStateLeft("A", [this] { journal.push_back("left A 1"); });
    animator->OnStateLeft("A", [this] { journal.push_back("left A 2"); });
    animator->OnStateEntered("B", [this] { journal.push_back("entered B 1"); });
    animator->OnStateEntered("B", [this] { journal.push_back("entered B 2"); });
    animator->AddEvent("B", 0, [this] { journal.push_back("B at 0"); });
    animator->SetPose("B", [this](float t) { journal.push_back("pose B " + std::to_string(t)); });
    animator->Play("A");
    // Drops whatever entering A may have written, so that the list below holds the change from A
    // to B alone.
    journal.clear();
    animator->Play("B");
    EXPECT_THAT(journal, ElementsAre("left A 1", "left A 2", "entered B 1", "entered B 2", "B at 0", "pose B 0.000000"));
}

TEST_F(AnimatorTest, ACallbackThatGoesElsewhereStopsTheRest) {
    animator->AddState("A");
    animator->AddState("B");
    animator->AddState("C");
    Watch("B");
    Watch("C");
    // Play is called from inside B's entry callbacks. Watch registered first, so "entered B" is
    // written before the jump; the nested Play then leaves B and enters C, and back in the outer
    // call the remaining B callback is skipped because B is no longer current.
    animator->OnStateEntered("B", [this] { animator->Play("C"); });
    animator->OnStateEntered("B", [this] { journal.push_back("second B callback"); });
    animator->Play("B");
    EXPECT_EQ(animator->currentState(), "C");
    EXPECT_THAT(journal, ElementsAre("entered B", "left B", "entered C"));
}

TEST_F(AnimatorTest, EventsFireOncePerRoundOfALoopingState) {
    animator->AddState("Walk", 1.0f, true);
    int steps = 0;
    // An event's place is a fraction of the length, so with a 1 s loop the marks fall at 0.5, 1.5,
    // 2.5 and 3.5 s. Landing exactly on a mark fires it, and it must not fire again on the next
    // step. The step from 1.4 to 2.6 s passes two marks and adds two.
    animator->AddEvent("Walk", 0.5f, [&] { ++steps; });
    struct Case {
        float seconds;
        int total;
    };
    // To 0.4 s, 0.5 exactly, 1.4, 2.6 (a long frame over two marks), standing still, 2.9, 3.6.
    for (auto [seconds, total] : {Case{0.4f, 0}, {0.1f, 1}, {0.9f, 1}, {1.2f, 3}, {0, 3}, {0.3f, 3}, {0.7f, 4}}) {
        SCOPED_TRACE(animator->secondsInState());
        animator->Advance(seconds);
        EXPECT_EQ(steps, total);
    }
}

TEST_F(AnimatorTest, EventsOfAStateThatDoesNotLoopFireOncePerEntry) {
    animator->AddState("Throw", 0.5f);
    animator->AddState("Idle");
    animator->AddTransition("Throw", "Idle", {}, 1.0f);
    std::vector<std::string> heard;
    // The marks lie at 0.3 s and 0.5 s. The first step ends at 0.25 s, before both; the second
    // ends at 0.5 s and fires both in order, before the exit transition leaves for Idle.
    animator->AddEvent("Throw", 0.6f, [&] { heard.push_back("release"); });
    animator->AddEvent("Throw", 1.0f, [&] { heard.push_back("end"); });
    animator->Advance(0.25f);
    EXPECT_THAT(heard, IsEmpty());
    animator->Advance(0.25f);
    EXPECT_THAT(heard, ElementsAre("release", "end"));
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->Play("Throw");
    // Entering again arms both events anew. Two seconds are four lengths of the state, yet each
    // event is heard once because the state does not loop.
    animator->Advance(2);
    EXPECT_THAT(heard, ElementsAre("release", "end", "release", "end"));
}

// Entering a state poses it at 0, and each step poses it again. After 3 s of a 2 s state the time
// is 1.5 lengths: Open is held at 1.0, while Spin wraps to 0.5. normalisedTime itself is not
// wrapped and reads 1.5.
TEST_F(AnimatorTest, ThePoseGetsTheNormalisedTimeHeldAtTheEndOrWrapped) {
    std::vector<float> once, looped;
    animator->AddState("Open", 2.0f);
    animator->AddState("Spin", 2.0f, true);
    animator->SetPose("Open", [&](float t) { once.push_back(t); });
    animator->SetPose("Spin", [&](float t) { looped.push_back(t); });
    animator->Advance(1);
    animator->Advance(2);
    animator->Play("Spin");
    animator->Advance(1);
    animator->Advance(2);
    EXPECT_THAT(once, ElementsAre(0.0f, 0.5f, 1.0f));
    EXPECT_THAT(looped, ElementsAre(0.0f, 0.5f, 0.5f));
    EXPECT_NEAR(animator->normalisedTime(), 1.5f, 1e-6f);
}

TEST_F(AnimatorTest, StandsStillAtTimeScaleZero) {
    animator->AddState("Walk", 1.0f, true);
    animator->AddState("Run");
    animator->AddTransition("Walk", "Run", {Animator::WhenBool("Fast", true)});
    int steps = 0;
    animator->AddEvent("Walk", 0.5f, [&] { ++steps; });
    loop.Frame(0.25f);
    engine::Time::timeScale = 0;
    // The condition holds during all 30 frames, but with the clock stopped neither the transition
    // nor the event may happen.
    animator->SetBool("Fast", true);
    loop.RunFrames(30, 0.1f);
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_NEAR(animator->normalisedTime(), 0.25f, 1e-6f);
    EXPECT_EQ(steps, 0);
    engine::Time::timeScale = 1;
    // Time goes on from 0.25 to 0.55 s and passes the mark at 0.5. The event of Walk is still
    // fired, although the same frame moves on to Run.
    loop.Frame(0.3f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(animator->currentState(), "Run");
}

TEST_F(AnimatorTest, PlayingAnUnknownStateIsReportedAndIgnored) {
    animator->AddState("Idle");
    animator->OnStateEntered("Ghost", [] {});   // callbacks may name a state not added yet
    animator->Play("Idle");
    animator->Play("Ghost");
    EXPECT_EQ(animator->currentState(), "Idle");
    // A transition to a name that was never added is also ignored: the animator stays in Idle
    // instead of entering nothing.
    animator->AddTransition("Idle", "Ghost", {});
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Idle");
}
