/*
 * Checks how a scene builds, wakes, searches, notifies and unloads its objects. BuildCar is the
 * template that several tests share: a body with a Car and two wheels as children, where Car
 * records in OnCreate what it can see at that moment. Passed to Scene::Create, it is placed and
 * woken as a whole; called directly, it only gives a tree to search.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "engine/math/Maths.h"

using ::testing::ElementsAre;

namespace {

struct Wheel : engine::Component {};
// Not added to any object here, so a search for it shows that a miss gives null.
struct Engine : engine::Component {};

struct Listener : engine::Component {
    std::vector<std::string>& heard;
    Listener(std::vector<std::string>& h, std::string who) : heard(h) {
        // who is captured by value because the constructor's parameter is gone by the time a
        // notice arrives.
        OnNotice("StartCatching", [this, who] { heard.push_back(who + " starts"); });
    }
};

// Looks for the wheels from OnCreate: only works when the whole template is built first.
struct Car : engine::Component {
    // -1 means that OnCreate has not run, which differs from 0, a Car that woke before it had
    // wheels.
    int wheelsSeenAtCreate = -1;
    engine::Vector3 positionAtCreate{-1};
    void OnCreate() override {
        wheelsSeenAtCreate = int(object().GetAllInChildren<Wheel>().size());
        positionAtCreate = transform().Position();
    }
};

engine::SceneObject& BuildCar(engine::Scene& scene) {
    auto& body = scene.CreateObject("car");
    // Car is added before the wheels exist on purpose: woken at this point, it would count 0 of
    // them.
    body.Add<Car>();
    for (float x : {-1.0f, 1.0f}) {
        auto& wheel = scene.CreateObject("wheel", &body.transform());
        wheel.transform().SetLocalPosition({x, 0, 0});
        wheel.Add<Wheel>();
    }
    return body;
}

}  // namespace

class SceneObjects : public EngineTest {};

TEST_F(SceneObjects, NoticesSkipComponentsWithoutTheHandler) {
    std::vector<std::string> heard;
    auto& creature = scene().CreateObject("creature");
    creature.Add<Listener>(heard, "first");
    creature.Add<Wheel>();
    creature.Add<Listener>(heard, "second");
    EXPECT_TRUE(creature.Notify("StartCatching"));
    EXPECT_THAT(heard, ElementsAre("first starts", "second starts"));
    // Notify returns whether a handler was found; with none it returns false and nothing is heard.
    EXPECT_FALSE(creature.Notify("StopCatching"));
    EXPECT_EQ(heard.size(), 2u);
}

// A creature that starts being caught learns the messages of the catch in that very handler,
// replacing the one that is running.
TEST_F(SceneObjects, ANoticeHandlerMayRegisterHandlersWhileItRuns) {
    struct Catchable : engine::Component {
        std::vector<std::string> heard;
        Catchable() {
            // A string of 40 characters is too long for the usual in-place buffer and lives on the
            // heap, so reading it after the handler was replaced would show up a capture freed too
            // early.
            OnNotice("StartCatching", [this, who = std::string(40, 'c')] {
                // Twenty more names make the store of handlers grow while one of its handlers is
                // running.
                for (int i = 0; i < 20; ++i) OnNotice("Step" + std::to_string(i), [] {});
                OnNotice("StartCatching", [this, times = 0]() mutable {
                    heard.push_back("again " + std::to_string(++times));
                });
                heard.push_back(who.substr(0, 1) + " starts");   // its captures still alive
            });
        }
    };
    auto& creature = scene().CreateObject("creature");
    auto& catchable = creature.Add<Catchable>();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(creature.Notify("StartCatching"));
    EXPECT_TRUE(creature.Notify("Step19"));
    // The first notice runs the old handler to its end, the other two its replacement. The count
    // lives in the stored lambda, so calling a fresh copy each time would give "again 1" twice.
    EXPECT_THAT(catchable.heard, ElementsAre("c starts", "again 1", "again 2"));
}

TEST_F(SceneObjects, CreateWakesTheTemplateOnlyWhenItIsWhole) {
    auto& car = scene().Create(BuildCar, {10, 0, 5}, engine::Maths::Euler(0, 90, 0));
    EXPECT_EQ(car.Get<Car>()->wheelsSeenAtCreate, 2);
    // Placing comes before waking as well: OnCreate already sees the final position, not the
    // origin.
    EXPECT_EQ(car.Get<Car>()->positionAtCreate, engine::Vector3(10, 0, 5));
    // Both children are named "wheel"; Find gives the first, built at local x = -1.
    engine::Vector3 leftWheel = car.transform().Find("wheel")->Position();
    EXPECT_NEAR(leftWheel.x, 10, 1e-5);
    EXPECT_NEAR(leftWheel.z, 6, 1e-5);   // turned right: the car's left (-x) points to +z
}

TEST_F(SceneObjects, CreateUnderAParentPlacesInWorldTerms) {
    auto& garage = scene().CreateObject("garage");
    garage.transform().SetPosition({100, 0, 0});
    auto& car = scene().Create(BuildCar, {1, 2, 3}, engine::Maths::Identity(), &garage.transform());
    EXPECT_EQ(car.transform().parent(), &garage.transform());
    EXPECT_EQ(car.transform().Position(), engine::Vector3(1, 2, 3));
    // World x 1 under a garage at x 100 makes the local x 1 - 100 = -99.
    EXPECT_EQ(car.transform().LocalPosition(), engine::Vector3(-99, 2, 3));
}

TEST_F(SceneObjects, SearchesSeeActiveObjectsOnly) {
    // The inactive ball is made first and has the same name, tag and component, so a search that
    // ignored activity would return it instead.
    auto& hidden = scene().CreateObject("ball");
    hidden.tag = "ZindleBall";
    hidden.Add<Wheel>();
    hidden.SetOn(false);
    auto& shown = scene().CreateObject("ball");
    shown.tag = "ZindleBall";
    auto& wheel = shown.Add<Wheel>();
    EXPECT_EQ(scene().Find("ball"), &shown);
    EXPECT_EQ(scene().FindTagged("ZindleBall"), &shown);
    EXPECT_THAT(scene().FindAllTagged("ZindleBall"), ElementsAre(&shown));
    EXPECT_EQ(scene().FindFirst<Wheel>(), &wheel);
    EXPECT_THAT(scene().FindAll<Wheel>(), ElementsAre(&wheel));
    EXPECT_EQ(scene().FindTagged("Player"), nullptr);
    EXPECT_EQ(scene().FindFirst<Engine>(), nullptr);
}

TEST_F(SceneObjects, ChildSearchesGoDepthFirstAndSkipInactiveUnlessAsked) {
    auto& car = BuildCar(scene());
    auto& spare = scene().CreateObject("spare", &car.transform());
    auto& spareWheel = spare.Add<Wheel>();
    spare.SetOn(false);
    EXPECT_EQ(car.GetInChildren<Wheel>(), car.transform().GetChild(0).object().Get<Wheel>());
    EXPECT_EQ(car.GetAllInChildren<Wheel>().size(), 2u);
    // The spare was added as the last child, so depth first its wheel comes after the car's own
    // two.
    EXPECT_EQ(car.GetAllInChildren<Wheel>(true).back(), &spareWheel);
    // The search upwards works from an object that is itself inactive.
    EXPECT_EQ(spare.GetInParent<Car>(), car.Get<Car>());
    EXPECT_EQ(car.GetInChildren<Engine>(), nullptr);
}

TEST_F(SceneObjects, UnloadingCallsOnRemovedOfEveryCreatedComponent) {
    std::vector<std::string> journal;
    {
        // The scene lives only inside this block, so its destructor does the unloading before the
        // journal is compared.
        engine::Scene local("test");
        local.CreateObject("a").Add<Recorder>(journal, "a");
        auto& hidden = local.CreateObject("b");
        hidden.SetOn(false);
        hidden.Add<Recorder>(journal, "b");   // never woke: hears nothing
    }
    EXPECT_THAT(journal, ElementsAre("a.OnCreate", "a.OnActivated", "a.OnDeactivated", "a.OnRemoved"));
}

TEST_F(SceneObjects, ATemplateMayCreateAnotherAndAllWakeAfterTheOuterOne) {
    engine::Template convoy = [](engine::Scene& s) -> engine::SceneObject& {
        auto& lead = s.Create(BuildCar, {0, 0, 0}, engine::Maths::Identity());
        EXPECT_EQ(lead.Get<Car>()->wheelsSeenAtCreate, -1);   // still held back
        // As a child of the lead, this car adds its wheels to the lead's count, 2 + 2 = 4, while
        // it sees only its own 2.
        s.Create(BuildCar, {0, 0, -5}, engine::Maths::Identity(), &lead.transform());
        return lead;
    };
    // Waking waits for this outermost Create to have the whole convoy; had the inner calls woken
    // their cars, the lead would have counted 2 wheels.
    auto& lead = scene().Create(convoy, {1, 0, 0}, engine::Maths::Identity());
    Car* leadCar = lead.Get<Car>();
    for (Car* car : scene().FindAll<Car>())
        EXPECT_EQ(car->wheelsSeenAtCreate, car == leadCar ? 4 : 2);   // the lead sees the second car's wheels
    EXPECT_EQ(scene().FindAll<Car>().size(), 2u);
}
