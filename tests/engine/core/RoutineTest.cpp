/*
 * Runs coroutines on components over counted frames and checks on which frame each wait ends and
 * when a coroutine's frame is freed. StartRoutine runs the body at once up to its first unfinished
 * wait, and the loop then steps it once per frame. The routines note what they do together with
 * Time::frameCount, so a note made before any frame has run ends in "@0". Ending a routine early
 * leaves no note of its own; for that, some routines hold a FrameGuard, which writes a line when
 * it is destroyed.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "EngineFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes into the journal when the routine frame holding it is destroyed.
struct FrameGuard {
    std::vector<std::string>& journal;
    // Runs both when the body reaches its end and when a suspended coroutine is destroyed, so the
    // line appears however the routine ends.
    ~FrameGuard() { journal.push_back("frame freed"); }
};

// The routines are member functions and use the component after each wait, so they must not
// outlive it.
struct Timed : engine::Component {
    std::vector<std::string>& journal;
    explicit Timed(std::vector<std::string>& j) : journal(j) {}
    void Note(const std::string& what) { journal.push_back(what + " @" + std::to_string(engine::Time::frameCount)); }

    engine::Routine WaitSix() {
        FrameGuard guard{journal};
        Note("waiting");
        co_await engine::WaitSeconds{6};
        Note("resumed");
    }
    engine::Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::NextFrame{};
            Note("frame");
        }
    }
    // The flag is kept by reference across frames: the caller's variable must live as long as the
    // routine.
    engine::Routine Until(const bool& flag) {
        co_await engine::WaitUntil{[&flag] { return flag; }};
        Note("flag seen");
    }
    engine::Routine Outer() {
        Note("outer begins");
        // Outer continues in the same frame in which Frames ends, with no extra frame for the
        // return.
        co_await Frames(2);
        Note("outer ends");
    }
    engine::Routine Instant() {
        Note("instant");
        co_return;
    }
    engine::Routine OuterOfInstant() {
        co_await Instant();
        Note("after instant");
    }
    engine::Routine Forever() {
        FrameGuard guard{journal};
        for (;;) co_await engine::NextFrame{};
    }
    engine::Routine Spawner(int count) {
        co_await engine::NextFrame{};
        for (int i = 0; i < count; ++i) StartRoutine(Frames(1));   // grows the list being stepped
        co_await engine::NextFrame{};
        Note("spawner done");
    }
    engine::Routine HidesItself() {
        FrameGuard guard{journal};
        co_await engine::NextFrame{};
        // A coroutine may only be destroyed while it is suspended, so the engine has to put the
        // end off until the next co_await.
        object().SetOn(false);   // stops this very routine while it runs
        Note("still running until it yields");
        co_await engine::NextFrame{};
        Note("never");
    }
};

}  // namespace

class Routines : public EngineTest {
protected:
    Timed& Make() { return scene().CreateObject("timed").Add<Timed>(journal); }
    std::vector<std::string> journal;
};

TEST_F(Routines, PausedTimeFreezesAWaitAndItResumesOnTheRightFrameAfter) {
    Timed& timed = Make();
    loop.Frame(0.25f);                       // frame 1
    timed.StartRoutine(timed.WaitSix());     // starts at scaled time 0.25
    engine::Time::timeScale = 0;
    // However many frames pass, scaled time stays at 0.25, so the wait still ends at 6.25.
    loop.RunFrames(1000, 0.25f);
    EXPECT_THAT(journal, ElementsAre("waiting @1"));

    engine::Time::timeScale = 1;
    loop.RunFrames(23, 0.25f);               // frames 1002-1024: 5.75 s of the 6
    EXPECT_THAT(journal, ElementsAre("waiting @1"));
    loop.Frame(0.25f);                       // frame 1025: 6 s have passed
    EXPECT_THAT(journal, ElementsAre("waiting @1", "resumed @1025", "frame freed"));
    // A routine that has ended is dropped from the component's list in the frame in which it ends.
    EXPECT_FALSE(timed.hasRoutines());
}

// Frame lengths such as 0.02 s have no exact float: their sum falls a hair short of the wait,
// which must not cost a whole extra frame.
TEST_F(Routines, AWaitEndsOnTheFrameItsSecondsAddUpTo) {
    struct Waiter : engine::Component {
        float seconds;
        // Stays -1 until the wait is over; frame counts are never negative.
        int resumedOn = -1;
        explicit Waiter(float s) : seconds(s) {}
        engine::Routine Run() {
            co_await engine::WaitSeconds{seconds};
            resumedOn = engine::Time::frameCount;
        }
    };
    struct Case { float frameSeconds, wait; int frame; };
    // Each frame number is the wait divided by the frame length, such as 6 / 0.02 = 300 or 0.3 /
    // 0.1 = 3.
    for (auto [frameSeconds, wait, frame] : {Case{0.02f, 6, 300}, {0.01f, 6, 600}, {0.04f, 6, 150},
                                             {0.1f, 0.3f, 3}, {0.02f, 20, 1000}, {1 / 60.0f, 6, 360}}) {
        SCOPED_TRACE(testing::Message() << frameSeconds << " s frames, " << wait << " s wait");
        // Called again by hand for each case: the clocks go back to zero, so `frame` counts from
        // this case's start, and the last case's scene is gone.
        SetUp();
        auto& waiter = scene().CreateObject("waiter").Add<Waiter>(wait);
        waiter.StartRoutine(waiter.Run());
        // One frame short of the end. This guards the other side: the allowance for rounding must
        // not let a wait end a frame early.
        loop.RunFrames(frame - 1, frameSeconds);
        EXPECT_EQ(waiter.resumedOn, -1);
        loop.Frame(frameSeconds);
        EXPECT_EQ(waiter.resumedOn, frame);
    }
}

TEST_F(Routines, AWaitThatIsAlreadyOverStillLastsUntilTheNextFrame) {
    struct Zero : Timed {
        using Timed::Timed;
        // The routine starts within frame 1, so a wait of zero seconds could end in that same
        // frame; it must end in frame 2.
        void OnFirstFrame() override { StartRoutine(Run()); }
        engine::Routine Run() {
            co_await engine::WaitSeconds{0};
            Note("resumed");
        }
    };
    scene().CreateObject("zero").Add<Zero>(journal);
    loop.Frame(0.25f);
    EXPECT_THAT(journal, IsEmpty());
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("resumed @2"));
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    Timed& timed = Make();
    timed.StartRoutine(timed.Frames(3));
    // Two frames more than the routine needs, to show that it is not stepped again after its end.
    loop.RunFrames(5, 0.25f);
    EXPECT_THAT(journal, ElementsAre("frame @1", "frame @2", "frame @3"));
}

TEST_F(Routines, WaitUntilIsCheckedEachFrame) {
    Timed& timed = Make();
    bool flag = false;
    timed.StartRoutine(timed.Until(flag));
    loop.RunFrames(3, 0.25f);
    EXPECT_THAT(journal, IsEmpty());
    flag = true;
    // The condition is looked at when the routine is stepped, so a flag raised between frames 3
    // and 4 is seen in frame 4.
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("flag seen @4"));
}

TEST_F(Routines, AwaitingARoutineWaitsForItsEnd) {
    Timed& timed = Make();
    timed.StartRoutine(timed.Outer());
    EXPECT_THAT(journal, ElementsAre("outer begins @0"));
    loop.RunFrames(3, 0.25f);
    EXPECT_THAT(journal, ElementsAre("outer begins @0", "frame @1", "frame @2", "outer ends @2"));
}

TEST_F(Routines, AwaitingARoutineThatEndsAtOnceGoesStraightOn) {
    Timed& timed = Make();
    timed.StartRoutine(timed.OuterOfInstant());
    // All of this happens inside StartRoutine: no frame has run, and the finished routine is not
    // kept.
    EXPECT_THAT(journal, ElementsAre("instant @0", "after instant @0"));
    EXPECT_FALSE(timed.hasRoutines());
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutines) {
    Timed& timed = Make();
    timed.StartRoutine(timed.Forever());
    loop.RunFrames(2, 0.25f);
    // Frees the routine at once, without waiting for a frame. Switching the object on again does
    // not bring it back.
    timed.object().SetOn(false);
    EXPECT_THAT(journal, ElementsAre("frame freed"));
    timed.object().SetOn(true);
    loop.RunFrames(2, 0.25f);
    EXPECT_FALSE(timed.hasRoutines());
}

TEST_F(Routines, DestroyingTheObjectEndsItsRoutinesAndAwaitedOnes) {
    Timed& timed = Make();
    timed.StartRoutine(timed.Outer());
    timed.StartRoutine(timed.Forever());
    loop.Frame(0.25f);
    scene().Destroy(timed.object());
    loop.Frame(0.25f);   // still runs its routines this frame, freed at its end
    // The destroyed object lives to the end of frame 2, so Outer gets to its own end first and
    // only Forever is cut short.
    EXPECT_THAT(journal, ElementsAre("outer begins @0", "frame @1", "frame @2", "outer ends @2", "frame freed"));
}

TEST_F(Routines, ARoutineMayDeactivateItsOwnObject) {
    Timed& timed = Make();
    timed.StartRoutine(timed.HidesItself());
    loop.RunFrames(3, 0.25f);
    // The note after SetOn(false) is still written, and the guard goes at the next co_await.
    // "never" stays out although two more frames run.
    EXPECT_THAT(journal, ElementsAre("still running until it yields @1", "frame freed"));
}

TEST_F(Routines, StopRoutinesEndsThemAndNewOnesMayStart) {
    Timed& timed = Make();
    timed.StartRoutine(timed.Forever());
    timed.StopRoutines();
    EXPECT_THAT(journal, ElementsAre("frame freed"));
    timed.StartRoutine(timed.Frames(1));
    loop.Frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("frame freed", "frame @1"));
}

TEST_F(Routines, AnInactiveObjectStartsNoRoutine) {
    engine::Debug::Capture log;
    Timed& timed = Make();
    timed.object().SetOn(false);
    // The call to Forever makes a coroutine that has not begun. Refused, it is destroyed before
    // its guard exists, so "frame freed" is not written either.
    timed.StartRoutine(timed.Forever());
    EXPECT_FALSE(timed.hasRoutines());
    EXPECT_THAT(journal, IsEmpty());   // its body never began
    EXPECT_EQ(log.warnings().size(), 1u);
}

TEST_F(Routines, DisablingTheComponentLeavesItsRoutinesRunning) {
    Timed& timed = Make();
    timed.StartRoutine(timed.Frames(2));
    // Unlike SetOn(false) on the object, which ends the routines, this stops only the component's
    // hooks.
    timed.enabled = false;
    loop.RunFrames(2, 0.25f);
    EXPECT_THAT(journal, ElementsAre("frame @1", "frame @2"));
}

TEST_F(Routines, ARoutineMayStartManyMoreOnItsOwnComponentWhileBeingStepped) {
    Timed& timed = Make();
    // The 100 routines are started in frame 1 while the list is being stepped, and that list may
    // have to move in memory as it grows.
    timed.StartRoutine(timed.Spawner(100));
    loop.RunFrames(3, 0.25f);
    // Each new routine takes its first step in the frame after it was started: none resumes in
    // frame 1, and none is lost.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "frame @2"), 100);
    EXPECT_THAT(journal, ::testing::Contains("spawner done @2"));
    EXPECT_FALSE(timed.hasRoutines());
}

namespace {

// Steps of a pretend 1 ms each on a clock the test moves, with a share of 2.5 ms a frame.
struct Stepped : engine::Component {
    std::vector<std::string>& journal;
    double& clock;
    engine::StepBudget budget;
    // The budget reads the test's own clock through the reference, so the time used is exact and
    // does not depend on the machine. That variable must outlive the component's routines.
    Stepped(std::vector<std::string>& j, double& c) : journal(j), clock(c), budget(0.0025, [&c] { return c; }) {}
    engine::Routine Steps(int count, bool budgeted) {
        for (int i = 0; i < count; ++i) {
            journal.push_back("step " + std::to_string(i) + " @" + std::to_string(engine::Time::frameCount));
            clock += 0.001;
            // A null budget makes each step wait for the next frame.
            co_await engine::NextStep{budgeted ? &budget : nullptr};
        }
    }
};

}  // namespace

TEST_F(Routines, NextStepGoesOnWhileTheFramesShareLastsAndKeepsTheOrder) {
    double clock = 0;
    auto& stepped = scene().CreateObject("stepped").Add<Stepped>(journal, clock);
    // Step 0 leaves the clock at 1 ms, where the share begins. After steps 1 and 2 it has used 1
    // and 2 ms and goes on; after step 3 it has used 3 ms, over 2.5, so step 4 waits for frame 1.
    stepped.StartRoutine(stepped.Steps(7, true));
    loop.RunFrames(3, 0.25f);
    // A frame's share starts at its first question, after its first step: three more steps fit
    // before 2.5 ms have gone by.
    EXPECT_THAT(journal, ElementsAre("step 0 @0", "step 1 @0", "step 2 @0", "step 3 @0", "step 4 @1",
                                     "step 5 @1", "step 6 @1"));
    EXPECT_FALSE(stepped.hasRoutines());
}

TEST_F(Routines, NextStepWithoutABudgetIsOneFrame) {
    double clock = 0;
    auto& stepped = scene().CreateObject("stepped").Add<Stepped>(journal, clock);
    stepped.StartRoutine(stepped.Steps(3, false));
    loop.RunFrames(3, 0.25f);
    // Step 0 runs inside StartRoutine, then one step per frame; the third frame only lets the
    // routine come to its end.
    EXPECT_THAT(journal, ElementsAre("step 0 @0", "step 1 @1", "step 2 @2"));
}
