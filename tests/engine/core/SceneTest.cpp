#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "engine/math/Mathf.h"

using ::testing::ElementsAre;

namespace {

struct Wheel : engine::Component {};
struct Engine : engine::Component {};

struct Listener : engine::Component {
    std::vector<std::string>& heard;
    Listener(std::vector<std::string>& h, std::string who) : heard(h) {
        RegisterMessage("StartCatching", [this, who] { heard.push_back(who + " starts"); });
    }
};

// Looks for the wheels from Awake: only works when the whole template is built first.
struct Car : engine::Component {
    int wheelsSeenInAwake = -1;
    engine::Vector3 positionInAwake{-1};
    void Awake() override {
        wheelsSeenInAwake = int(gameObject().GetComponentsInChildren<Wheel>().size());
        positionInAwake = transform().position();
    }
};

engine::GameObject& BuildCar(engine::Scene& scene) {
    auto& body = scene.CreateGameObject("car");
    body.AddComponent<Car>();
    for (float x : {-1.0f, 1.0f}) {
        auto& wheel = scene.CreateGameObject("wheel", &body.transform());
        wheel.transform().SetLocalPosition({x, 0, 0});
        wheel.AddComponent<Wheel>();
    }
    return body;
}

}  // namespace

class SceneObjects : public EngineTest {};

TEST_F(SceneObjects, MessagesSkipComponentsWithoutTheHandler) {
    std::vector<std::string> heard;
    auto& creature = scene().CreateGameObject("creature");
    creature.AddComponent<Listener>(heard, "first");
    creature.AddComponent<Wheel>();
    creature.AddComponent<Listener>(heard, "second");
    EXPECT_TRUE(creature.SendMessage("StartCatching"));
    EXPECT_THAT(heard, ElementsAre("first starts", "second starts"));
    EXPECT_FALSE(creature.SendMessage("StopCatching"));
    EXPECT_EQ(heard.size(), 2u);
}

// A creature that starts being caught learns the messages of the catch in that very handler,
// replacing the one that is running.
TEST_F(SceneObjects, AMessageHandlerMayRegisterHandlersWhileItRuns) {
    struct Catchable : engine::Component {
        std::vector<std::string> heard;
        Catchable() {
            RegisterMessage("StartCatching", [this, who = std::string(40, 'c')] {
                for (int i = 0; i < 20; ++i) RegisterMessage("Step" + std::to_string(i), [] {});
                RegisterMessage("StartCatching", [this, times = 0]() mutable {
                    heard.push_back("again " + std::to_string(++times));
                });
                heard.push_back(who.substr(0, 1) + " starts");   // its captures still alive
            });
        }
    };
    auto& creature = scene().CreateGameObject("creature");
    auto& catchable = creature.AddComponent<Catchable>();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(creature.SendMessage("StartCatching"));
    EXPECT_TRUE(creature.SendMessage("Step19"));
    EXPECT_THAT(catchable.heard, ElementsAre("c starts", "again 1", "again 2"));
}

TEST_F(SceneObjects, InstantiateWakesTheTemplateOnlyWhenItIsWhole) {
    auto& car = scene().Instantiate(BuildCar, {10, 0, 5}, engine::Mathf::Euler(0, 90, 0));
    EXPECT_EQ(car.GetComponent<Car>()->wheelsSeenInAwake, 2);
    EXPECT_EQ(car.GetComponent<Car>()->positionInAwake, engine::Vector3(10, 0, 5));
    engine::Vector3 leftWheel = car.transform().Find("wheel")->position();
    EXPECT_NEAR(leftWheel.x, 10, 1e-5);
    EXPECT_NEAR(leftWheel.z, 6, 1e-5);   // turned right: the car's left (-x) points to +z
}

TEST_F(SceneObjects, InstantiateUnderAParentPlacesInWorldTerms) {
    auto& garage = scene().CreateGameObject("garage");
    garage.transform().SetPosition({100, 0, 0});
    auto& car = scene().Instantiate(BuildCar, {1, 2, 3}, engine::Mathf::Identity(), &garage.transform());
    EXPECT_EQ(car.transform().parent(), &garage.transform());
    EXPECT_EQ(car.transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(car.transform().localPosition(), engine::Vector3(-99, 2, 3));
}

TEST_F(SceneObjects, SearchesSeeActiveObjectsOnly) {
    auto& hidden = scene().CreateGameObject("ball");
    hidden.tag = "ZindleBall";
    hidden.AddComponent<Wheel>();
    hidden.SetActive(false);
    auto& shown = scene().CreateGameObject("ball");
    shown.tag = "ZindleBall";
    auto& wheel = shown.AddComponent<Wheel>();
    EXPECT_EQ(scene().Find("ball"), &shown);
    EXPECT_EQ(scene().FindWithTag("ZindleBall"), &shown);
    EXPECT_THAT(scene().FindGameObjectsWithTag("ZindleBall"), ElementsAre(&shown));
    EXPECT_EQ(scene().FindObjectOfType<Wheel>(), &wheel);
    EXPECT_THAT(scene().FindObjectsOfType<Wheel>(), ElementsAre(&wheel));
    EXPECT_EQ(scene().FindWithTag("Player"), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Engine>(), nullptr);
}

TEST_F(SceneObjects, ChildSearchesGoDepthFirstAndSkipInactiveUnlessAsked) {
    auto& car = BuildCar(scene());
    auto& spare = scene().CreateGameObject("spare", &car.transform());
    auto& spareWheel = spare.AddComponent<Wheel>();
    spare.SetActive(false);
    EXPECT_EQ(car.GetComponentInChildren<Wheel>(), car.transform().GetChild(0).gameObject().GetComponent<Wheel>());
    EXPECT_EQ(car.GetComponentsInChildren<Wheel>().size(), 2u);
    EXPECT_EQ(car.GetComponentsInChildren<Wheel>(true).back(), &spareWheel);
    EXPECT_EQ(spare.GetComponentInParent<Car>(), car.GetComponent<Car>());
    EXPECT_EQ(car.GetComponentInChildren<Engine>(), nullptr);
}

TEST_F(SceneObjects, UnloadingCallsOnDestroyOfEveryAwakeComponent) {
    std::vector<std::string> journal;
    {
        engine::Scene local("test");
        local.CreateGameObject("a").AddComponent<Recorder>(journal, "a");
        auto& hidden = local.CreateGameObject("b");
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>(journal, "b");   // never woke: hears nothing
    }
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(SceneObjects, ATemplateMayInstantiateAnotherAndAllWakeAfterTheOuterOne) {
    engine::Prefab convoy = [](engine::Scene& s) -> engine::GameObject& {
        auto& lead = s.Instantiate(BuildCar, {0, 0, 0}, engine::Mathf::Identity());
        EXPECT_EQ(lead.GetComponent<Car>()->wheelsSeenInAwake, -1);   // still held back
        s.Instantiate(BuildCar, {0, 0, -5}, engine::Mathf::Identity(), &lead.transform());
        return lead;
    };
    auto& lead = scene().Instantiate(convoy, {1, 0, 0}, engine::Mathf::Identity());
    Car* leadCar = lead.GetComponent<Car>();
    for (Car* car : scene().FindObjectsOfType<Car>())
        EXPECT_EQ(car->wheelsSeenInAwake, car == leadCar ? 4 : 2);   // the lead sees the second car's wheels
    EXPECT_EQ(scene().FindObjectsOfType<Car>().size(), 2u);
}
