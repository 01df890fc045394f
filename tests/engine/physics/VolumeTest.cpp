/*
 * Checks what objects hear when a trigger collider and another collider begin, continue and cease
 * to overlap. Listeners on both objects append each hook call to one shared journal, and the tests
 * compare it line by line, so order matters as much as content. Within a pair, the object whose
 * collider was added first hears first. Overlaps are found by physics steps, so a test moves an
 * object, runs steps and then reads the journal. Switching off or disabling a collider is
 * different: it must report the departure at once, without a step.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::Vector3;

// The order in which a test calls AddZone and AddWalker decides which side comes first in the
// expected journal; swapping two such calls changes the result.
class Volumes : public PhysicsTest {
protected:
    // A box trigger of 2 m at the origin, and a ball that the test moves by hand.
    engine::SceneObject& AddZone(std::string name = "zone", Vector3 at = {0, 0, 0}) {
        auto& zone = scene().CreateObject(name);
        zone.transform().SetPosition(at);
        auto& box = zone.Add<engine::BoxCollider>();
        box.size = {2, 2, 2};
        box.trigger = true;
        // The listener bears the object's name, so a journal line such as "zone.Entered(walker)"
        // tells both who heard and whom it met.
        zone.Add<Listener>(journal, name);
        return zone;
    }
    // The capsule is left solid, so a walker makes a volume only with a trigger. The listener is
    // added after the collider.
    engine::SceneObject& AddWalker(std::string name, Vector3 at) {
        auto& walker = scene().CreateObject(name);
        walker.transform().SetPosition(at);
        walker.Add<engine::CapsuleCollider>().radius = 0.3f;
        walker.Add<Listener>(journal, name);
        return walker;
    }
    void Place(engine::SceneObject& object, Vector3 at) { object.transform().SetPosition(at); }

    // Tests clear it between phases, so each expectation covers only what was heard since the last
    // clear.
    std::vector<std::string> journal;
};

TEST_F(Volumes, EnteredOnceThenStayEveryStepThenLeftOnce) {
    auto& zone = AddZone();
    auto& walker = AddWalker("walker", {5, 0, 0});
    Steps(1);
    EXPECT_THAT(journal, IsEmpty());
    // The zone reaches 1 m from its centre, so 0.5 is inside and the earlier 5 is well outside.
    Place(walker, {0.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("zone.Entered(walker)", "walker.Entered(zone)"));
    journal.clear();
    Steps(2);
    EXPECT_THAT(journal, ElementsAre("zone.Stay(walker)", "walker.Stay(zone)", "zone.Stay(walker)", "walker.Stay(zone)"));
    journal.clear();
    Place(walker, {5, 0, 0});
    // Two steps but one departure: the second step must add nothing.
    Steps(2);
    EXPECT_THAT(journal, ElementsAre("zone.Left(walker)", "walker.Left(zone)"));
    journal.clear();
    // Coming back counts as a new entry, not as a continued stay.
    Place(walker, {0, 0, 0});
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("zone.Entered(walker)", "walker.Entered(zone)"));
    (void)zone;
}

TEST_F(Volumes, EveryComponentOfBothObjectsHearsInComponentOrder) {
    auto& walker = AddWalker("walker", {0, 0, 0});   // its collider is added first
    // A second listener on each object shows that every listening component is called, and that
    // one object's components finish before the other object's begin.
    walker.Add<Listener>(journal, "walker2");
    auto& zone = AddZone();
    zone.Add<Listener>(journal, "zone2");
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("walker.Entered(zone)", "walker2.Entered(zone)", "zone.Entered(walker)",
                                     "zone2.Entered(walker)"));
}

TEST_F(Volumes, LeavesThenEntriesThenStaysEachByTheEarlierCollider) {
    auto& a = AddZone("a", {0, 0, 0});
    auto& b = AddZone("b", {10, 0, 0});
    auto& walker = AddWalker("walker", {10, 0, 0});
    auto& late = AddWalker("late", {0, 0, 0});
    // The first step only sets up the overlaps of walker with b and of late with a; their entries
    // are cleared away.
    Steps(1);
    journal.clear();
    Place(walker, {0, 0, 0});   // leaves b and joins a, where "late" stays
    Steps(1);
    // The three kinds of event are grouped over all pairs, so the departure from b comes before
    // the entry to a, although a was created first. The walker and late now share a place too, but
    // both are solid and hear nothing of each other.
    EXPECT_THAT(journal, ElementsAre("b.Left(walker)", "walker.Left(b)",
                                     "a.Entered(walker)", "walker.Entered(a)",
                                     "a.Stay(late)", "late.Stay(a)"));
    (void)b;
    (void)late;
    (void)a;
}

TEST_F(Volumes, SolidPairsAndCollidersOfOneObjectMakeNoVolume) {
    AddWalker("walker", {0, 0, 0});
    AddWalker("other", {0, 0, 0});   // two solid colliders in one place
    auto& alone = AddWalker("alone", {10, 0, 0});
    alone.Add<engine::SphereCollider>().trigger = true;   // inside its own solid capsule
    Steps(2);
    EXPECT_THAT(journal, IsEmpty());
    // The zone comes last, so both walkers hear before it does. The two solid capsules still stay
    // silent about each other, and the object at x = 10 is out of reach.
    AddZone("zone", {0, 0, 0});
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("walker.Entered(zone)", "zone.Entered(walker)", "other.Entered(zone)",
                                     "zone.Entered(other)"));
}

TEST_F(Volumes, TwoTriggersMakeAVolumeToo) {
    AddZone("a");
    // Both boxes reach 1 m, so centres 1.5 m apart overlap by 0.5 m.
    AddZone("b", {1.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("a.Entered(b)", "b.Entered(a)"));
}

// Each way of stopping inside a volume ends it at once, for both sides while they live.
TEST_F(Volumes, StoppingInsideAVolumeLeavesItAtOnce) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing and get the
        // walker as an argument.
        void (*stop)(engine::SceneObject& walker);
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"switched off", [](engine::SceneObject& w) { w.SetOn(false); }, {"walker.Left(zone)", "zone.Left(walker)"}},
        {"collider disabled", [](engine::SceneObject& w) { w.Get<engine::Collider>()->enabled = false; },
         {"walker.Left(zone)", "zone.Left(walker)"}},
        {"parent switched off", [](engine::SceneObject& w) { w.transform().parent()->object().SetOn(false); },
         {"walker.Left(zone)", "zone.Left(walker)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh scene; otherwise the objects of the previous case would
        // still take part.
        engine::SceneLoader::Reset();
        journal.clear();
        auto& holder = scene().CreateObject("holder");
        auto& walker = AddWalker("walker", {0, 0, 0});
        // Every case gets the parent, although only the last one switches it off, so that all
        // start from the same setup.
        walker.transform().SetParent(&holder.transform());
        AddZone();
        Steps(2);
        journal.clear();
        c.stop(walker);
        // No step runs between the stop and this check, so the departure must come from the stop
        // itself.
        EXPECT_EQ(journal, c.heard);
        journal.clear();
        // Later steps must neither repeat the departure nor report the stopped walker as entering
        // again.
        Steps(2);
        EXPECT_THAT(journal, IsEmpty());
    }
}

TEST_F(Volumes, ADestroyedObjectLeavesOnlyTheOtherSideHearing) {
    auto& walker = AddWalker("walker", {0, 0, 0});
    AddZone();
    Steps(2);
    journal.clear();
    scene().Destroy(walker);
    loop.Frame(0);   // the end of a frame without a step removes it
    EXPECT_THAT(journal, ElementsAre("zone.Left(walker)"));
    journal.clear();
    Steps(3);
    EXPECT_THAT(journal, IsEmpty());
}

// Destroyed in its own OnPhysicsStep, before the volumes of that step: it takes no part from
// there on, and is freed at the end of the frame while the zone stays.
class DestroysItselfOnStep : public engine::Component {
public:
    // The count is raised before the comparison, so the first step is 1 and the default of 0 never
    // matches.
    int step = 0, at = 0;
    void OnPhysicsStep() override {
        if (++step == at) Destroy(object());
    }
};

TEST_F(Volumes, DestroyedDuringTheStepsOfAFrameLeavesInTheNextStep) {
    auto& walker = AddWalker("walker", {0, 0, 0});
    walker.Add<DestroysItselfOnStep>().at = 3;
    AddZone();
    // The walker goes in the middle of the frame, so steps 4 and 5 run before it is freed and must
    // add nothing.
    loop.Frame(5 * engine::Time::stepTime);   // five steps in one frame
    EXPECT_THAT(journal, ElementsAre("walker.Entered(zone)", "zone.Entered(walker)",   // step 1
                                     "walker.Stay(zone)", "zone.Stay(walker)",         // step 2
                                     "zone.Left(walker)"));                            // step 3
    EXPECT_EQ(scene().Find("walker"), nullptr);
}

// Ends the other side's life from inside a volume hook.
class Crusher : public engine::Component {
public:
    enum class When { Entered, Stay, Left } when = When::Entered;
    // True switches the other object off, which leaves it alive to hear its own departure; false
    // destroys it.
    bool switchOff = false;
    void OnVolumeEntered(engine::Collider& other) override { Act(When::Entered, other); }
    void OnVolumeStay(engine::Collider& other) override { Act(When::Stay, other); }
    void OnVolumeLeft(engine::Collider& other) override { Act(When::Left, other); }

private:
    void Act(When now, engine::Collider& other) {
        if (now != when) return;
        if (switchOff)
            other.object().SetOn(false);
        else
            Destroy(other.object());
    }
};

TEST_F(Volumes, AHandlerThatDestroysTheOtherSideLeavesNothingDangling) {
    struct Case {
        Crusher::When when;
        bool switchOff;
        std::vector<std::string> heard;
    };
    using W = Crusher::When;
    // In the last row the walker is still alive, so it hears the departure even though the entry
    // never reached it.
    const Case cases[] = {
        // The zone's collider comes first, so the zone hears first and the walker never hears the entry.
        {W::Entered, false, {"zone.Entered(walker)", "zone.Left(walker)"}},
        {W::Stay, false, {"zone.Entered(walker)", "walker.Entered(zone)", "zone.Stay(walker)", "zone.Left(walker)"}},
        {W::Entered, true, {"zone.Entered(walker)", "zone.Left(walker)", "walker.Left(zone)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.when) * 2 + c.switchOff);
        engine::SceneLoader::Reset();
        journal.clear();
        auto& zone = AddZone();
        // Added after the zone's listener, so the journal records the zone's hook before the other
        // side is destroyed or switched off.
        auto& crusher = zone.Add<Crusher>();
        crusher.when = c.when;
        crusher.switchOff = c.switchOff;
        AddWalker("walker", {0, 0, 0});
        // Enough steps for the entry, the stay and the departure, with some left over to show that
        // nothing follows.
        Steps(4);
        EXPECT_EQ(journal, c.heard);
    }
}

TEST_F(Volumes, UnloadingTheSceneInsideAVolumeIsSafe) {
    AddWalker("walker", {0, 0, 0});
    AddZone();
    Steps(2);
    engine::SceneLoader::Reset();
    // Cleared after the unload, so whatever that reported is not judged here. What matters is that
    // the new scene hears its own entry and nothing left over from the old pair.
    journal.clear();
    AddZone("again");
    AddWalker("walker", {0, 0, 0});
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("again.Entered(walker)", "walker.Entered(again)"));
}

TEST_F(Volumes, NothingHappensAtTimeScaleZero) {
    auto& walker = AddWalker("walker", {5, 0, 0});
    AddZone();
    Steps(1);
    engine::Time::timeScale = 0;
    Place(walker, {0, 0, 0});
    // Ten frames of 0.1 s would be a full second of steps at normal speed; at scale zero none may
    // run, though the walker already stands in the zone.
    loop.RunFrames(10, 0.1f);
    EXPECT_EQ(loop.fixedStepsLastFrame(), 0);
    EXPECT_THAT(journal, IsEmpty());
    // The scale is static and outlives this scene, so it is put back. The waiting overlap is then
    // reported by the first step.
    engine::Time::timeScale = 1;
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("walker.Entered(zone)", "zone.Entered(walker)"));
}

TEST_F(Volumes, ACollidersTouchingListFollowsTheSteps) {
    auto& walker = AddWalker("walker", {0, 0, 0});
    auto& zone = AddZone();
    auto* walkerCollider = walker.Get<engine::Collider>();
    auto* zoneCollider = zone.Get<engine::Collider>();
    EXPECT_FALSE(walkerCollider->IsTouching(*zoneCollider));   // nothing before the first step
    Steps(1);
    EXPECT_TRUE(walkerCollider->IsTouching(*zoneCollider));
    // The overlap is seen from both sides: the walker answers for the zone, and the zone lists the
    // walker.
    EXPECT_THAT(zoneCollider->touching(), ElementsAre(walkerCollider));
    Place(walker, {4, 0, 0});
    Steps(1);
    EXPECT_THAT(zoneCollider->touching(), IsEmpty());
}
