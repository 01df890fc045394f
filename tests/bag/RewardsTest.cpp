// The bag's advertisement rewards against a scripted advertising client: which results pay, the
// interstitial's cadence after catches, and the find-creatures reward's seam.
#include <gtest/gtest.h>

#include "bag/Bag.h"
#include "engine/ads/ScriptedAdService.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "state/SceneState.h"

namespace {

using engine::ShowResult;

class Rewards : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        SceneState::Reset();
        bag = &engine::SceneLoader::GetActiveScene().CreateObject("Controls").Add<Bag>();
        Frames(1);   // the bag's start: a new world's balls
        start = Bag::balls;
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        SceneState::Reset();
    }
    // The results come in a later frame.
    void Frames(int count) { loop.RunFrames(count, 0.02f); }

    engine::ScopedCurrentPrefs prefs;
    engine::ScopedAdvertising<engine::ScriptedAdService> ads;
    engine::Loop loop;
    Bag* bag = nullptr;
    int start = 0;
};

TEST_F(Rewards, OnlyAWatchedVideoPaysTenBallsAndOnlyForAPendingReward) {
    struct Case { ShowResult result; int paid; };
    for (auto [result, paid] : {Case{ShowResult::Finished, 10}, {ShowResult::Skipped, 0}, {ShowResult::Failed, 0}}) {
        SCOPED_TRACE(engine::ToString(result));
        const int before = Bag::balls;
        ads->Queue("rewardedVideo", result);
        bag->Rewarded_For_Balls();
        Frames(2);
        EXPECT_EQ(Bag::balls - before, paid);
    }
    EXPECT_EQ(prefs->GetInt("Balls"), Bag::balls);   // stored at once
}

TEST_F(Rewards, ShowRewardedPaysNothingBeforeABallsRequestAndTenEachTimeAfter) {
    ads->Queue("rewardedVideo", ShowResult::Finished);
    bag->ShowRewarded();
    Frames(2);
    EXPECT_EQ(Bag::balls, start);
    ads->Queue("rewardedVideo", ShowResult::Finished);
    bag->Rewarded_For_Balls();
    Frames(2);
    for (int i = 0; i < 2; ++i) {
        ads->Queue("rewardedVideo", ShowResult::Finished);
        bag->ShowRewarded();
        Frames(2);
    }
    EXPECT_EQ(Bag::balls, start + 30);
    EXPECT_EQ(bag->nagrada, "Balls");
}

TEST_F(Rewards, NoVideoToShowPaysNothingButStillPutsTheNextInterstitialAMinuteOff) {
    SceneState::current.time_to_banner = 5.0f;
    ads->SetReady("rewardedVideo", false);
    bag->Rewarded_For_Balls();
    EXPECT_EQ(SceneState::current.time_to_banner, 60.0f);
    ads->SetReady("rewardedVideo", true);
    ads->SetContent("rewardedVideo", engine::ContentKind::Other);
    bag->Rewarded_For_Balls();
    Frames(2);
    EXPECT_TRUE(ads->shown.empty());
    EXPECT_EQ(Bag::balls, start);
}

// The timer starts at 60 and loses one a second of game time: a catch ending 59 s into the scene
// meets 1 and shows one; at 58 s it meets 2 and shows none.
TEST_F(Rewards, AnInterstitialFollowsACatchOnlyWhenTheTimerIsBelowTwoThenWaitsAMinute) {
    struct Case { float timer; bool shows; };
    for (auto [timer, shows] : {Case{2.0f, false}, {1.0f, true}, {0.0f, true}, {30.0f, false}}) {
        SCOPED_TRACE(timer);
        ads->shown.clear();
        ads->SetReady("video", true);
        SceneState::current.time_to_banner = timer;
        bag->CheckInterstitialForCatching();
        EXPECT_EQ(ads->shown.size(), shows ? 1u : 0u);
        EXPECT_EQ(SceneState::current.time_to_banner, shows ? 60.0f : timer);
    }
    EXPECT_EQ(ads->callbacksGiven, 0);   // an interstitial reports nothing
}

TEST_F(Rewards, FindingCreaturesLocksItsButtonThroughTheCatchFlow) {
    int locks = 0;
    SceneState::current.startWaitFind = [&locks] { ++locks; };
    bag->Rewarded_Find();   // no spawner in this scene: only the lock
    EXPECT_EQ(locks, 1);
    EXPECT_TRUE(ads->shown.empty());
}

// A video still running when the scene is left pays nobody: its result is dropped.
TEST_F(Rewards, AResultAfterTheSceneWasLeftIsDropped) {
    ads->Queue("rewardedVideo", ShowResult::Finished);
    bag->Rewarded_For_Balls();
    engine::SceneLoader::Reset();
    bag = nullptr;
    Frames(3);
    EXPECT_EQ(SceneState::current.balls, start);
}

}  // namespace
