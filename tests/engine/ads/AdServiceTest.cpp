// The advertising clients headless: the local service's placeholder video (how it ends, what it
// reports and when), the delivery of results in a later frame and only to those still there, and
// the scripted service of the game's tests.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/ads/LocalAdService.h"
#include "engine/ads/PlaceholderVideo.h"
#include "engine/ads/ScriptedAdService.h"
#include "engine/audio/SoundRecorder.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiPass.h"
#include "engine/gui/Text.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"

using engine::ShowResult;

namespace {

// Asks for a video with its own callback, as the game's components do.
class Asker : public engine::Component {
public:
    // Parallel to heardInFrame: entry i of each list belongs to the same result, so a test can
    // check both what came and in which frame.
    std::vector<ShowResult> heard;
    std::vector<int> heardInFrame;
    // Shared by all instances, so it can still be read once an Asker has been destroyed. Nothing
    // sets it back to zero, so a test must compare it with a value it took earlier.
    static inline int heardByAny = 0;
    void Heard(ShowResult result) {
        ++heardByAny;
        heard.push_back(result);
        heardInFrame.push_back(engine::Time::frameCount);
    }
};

// Runs a LocalAdService inside a real frame loop with the GUI pass hooked in, so clicks go the
// whole way through input and buttons. Time moves only when a test runs frames, which makes the
// seconds in the tests exact counts of frames.
class Ads : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        engine::InputFeed::Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::SceneLoader::Register("game", [](engine::Scene& scene) { scene.CreateObject("asker").Add<Asker>(); });
        engine::SceneLoader::Register("menu", [](engine::Scene&) {});
        engine::SceneLoader::Load("game");
        // Load only asks for the scene. Carrying the load out here makes asker() usable before the
        // first frame has run.
        engine::SceneLoader::LoadPendingScene();
        loop.AddHooks(gui);
        // Without this the service reports no placement as ready, as the uninitialised one in the
        // no-fill test shows.
        local.Initialize("0000000", false);
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
    }

    // Looks the component up anew on each call, because a scene load replaces it. Call it only
    // while the "game" scene is active and still has its Asker.
    Asker& asker() { return *engine::SceneLoader::GetActiveScene().FindFirst<Asker>(); }
    // Frames of `seconds` each, with nothing pressed.
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            engine::InputFeed::BeginFrame();
            loop.Frame(seconds);
        }
    }
    // Takes two frames, one for the press and one for the release, so a running video also moves
    // on by 0.04 s.
    void TapKey(engine::Key key) {
        engine::InputFeed::BeginFrame();
        engine::InputFeed::PressKey(key);
        loop.Frame(0.02f);
        engine::InputFeed::BeginFrame();
        engine::InputFeed::ReleaseKey(key);
        loop.Frame(0.02f);
    }
    // A press on the button and its release, the way a finger or the mouse makes them: through the
    // GUI pass. The button acts on the release.
    void PressOn(engine::Button& button) {
        const engine::Rect r = button.screenRect();
        // Button rectangles count y down from the top while the pointer counts it up from the
        // bottom. On the 720-pixel screen a button with y 500 and height 96 has its centre at 548,
        // so the pointer goes to 172.
        const engine::Vector2 at{r.x + r.width / 2, static_cast<float>(engine::Screen::height) - (r.y + r.height / 2)};
        engine::InputFeed::BeginFrame();
        engine::InputFeed::MovePointer(at);
        engine::InputFeed::PressMouseButton(0);
        loop.Frame(0.02f);
        engine::InputFeed::BeginFrame();
        engine::InputFeed::ReleaseMouseButton(0);
        loop.Frame(0.02f);
    }
    void ShowRewarded() {
        // The callback is bound to the component, not just to a function, which lets the service
        // drop the result if the Asker is gone by then.
        local.Show(*local.GetPlacementContent("rewardedVideo"), engine::CallbackOf(asker(), &Asker::Heard));
    }

    engine::Loop loop;
    engine::GuiPass gui;
    engine::LocalAdService local;
};

}  // namespace

TEST_F(Ads, EachPlacementRunsItsOwnLengthAndIsReadyOnlyWhenNothingShows) {
    struct Case { const char* placement; float seconds; };
    for (auto [placement, seconds] : {Case{"rewardedVideo", 15.0f}, Case{"video", 8.0f}}) {
        SCOPED_TRACE(placement);
        ASSERT_TRUE(local.IsReady(placement));
        local.Show(*local.GetPlacementContent(placement));
        ASSERT_TRUE(local.playing());
        EXPECT_FLOAT_EQ(local.playing()->length(), seconds);
        EXPECT_FALSE(local.IsReady("video"));
        EXPECT_FALSE(local.IsReady("rewardedVideo"));
        // One frame more than the length needs: 151 frames make 15.1 s and 81 make 8.1 s, so
        // rounding in the summed 0.1 s steps can't leave the video just short of its end.
        Frames(static_cast<int>(seconds * 10) + 1);
        ASSERT_TRUE(local.playing()->ended());
        ASSERT_TRUE(local.playing()->Close());
        Frames(1);
        EXPECT_FALSE(local.playing());
    }
    EXPECT_FALSE(local.IsReady("banner"));
    EXPECT_FALSE(local.GetPlacementContent("banner"));
}

TEST_F(Ads, WatchedToTheEndAndClosedIsFinishedInTheFrameAfterTheClose) {
    ShowRewarded();
    EXPECT_TRUE(asker().heard.empty());   // never inside Show
    Frames(140);                          // 14 s
    ASSERT_TRUE(local.playing());
    EXPECT_FALSE(local.playing()->closeButton->object().IsOn());
    Frames(11);
    ASSERT_TRUE(local.playing()->ended());
    EXPECT_TRUE(asker().heard.empty());   // the end alone reports nothing: it waits for the close
    engine::Button& close = *local.playing()->closeButton;
    ASSERT_TRUE(close.object().IsOn());
    // PressOn runs two frames, the press in the first and the release in the second. With the
    // count at 151 the release falls in frame 153 and the result is expected in 154.
    const int releaseFrame = engine::Time::frameCount + 2;
    PressOn(close);
    EXPECT_TRUE(asker().heard.empty());   // never inside the press
    Frames(1);
    ASSERT_EQ(asker().heard, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(asker().heardInFrame[0], releaseFrame + 1);
    Frames(1);
    EXPECT_EQ(engine::SceneLoader::GetActiveScene().Find(engine::PlaceholderVideo::kName), nullptr);
}

TEST_F(Ads, TheGameIsSilentWhileThePlaceholderShowsAndHeardAgainAfterASkipOrWhenItIsGone) {
    engine::SoundRecorder sounds;
    engine::ScopedSoundSink using_(sounds);
    ShowRewarded();
    Frames(1);
    EXPECT_EQ(sounds.hushed.count(engine::Hush::Advertisement), 1u);
    Frames(60);
    ASSERT_TRUE(local.playing()->Skip());
    EXPECT_TRUE(sounds.hushed.empty()) << "the picture goes at once, and so does the silence";
    Frames(2);

    ShowRewarded();
    Frames(1);
    EXPECT_EQ(sounds.hushed.count(engine::Hush::Advertisement), 1u);
    // The load is carried out during the next frame, so the silence has to end through the
    // placeholder's removal, with no skip or close to end it.
    engine::SceneLoader::Load("menu");   // the scene goes with the placeholder still on the screen
    Frames(1);
    EXPECT_TRUE(sounds.hushed.empty());
}

TEST_F(Ads, SkippingIsRefusedBeforeFiveSecondsAndReportsSkippedAfter) {
    ShowRewarded();
    Frames(48);   // 4.8 s
    engine::PlaceholderVideo& video = *local.playing();
    EXPECT_FALSE(video.canSkip());
    EXPECT_FALSE(video.skipButton->object().IsOn());
    EXPECT_TRUE(video.skipIn->object().IsOn());
    // 0.2 s are left of the five, and the countdown shows them rounded up to a whole second.
    EXPECT_EQ(video.skipIn->text, "Skip in 1");
    EXPECT_FALSE(video.Skip());
    // The tap adds 0.04 s, which brings the video to 4.84 s, still too early. The three frames
    // further down take it to 5.14 s.
    TapKey(engine::Key::Escape);
    EXPECT_FALSE(video.done());
    EXPECT_FALSE(video.Close());   // not at the end either
    Frames(3);                     // past 5 s
    ASSERT_TRUE(video.canSkip());
    ASSERT_TRUE(video.skipButton->object().IsOn());
    PressOn(*video.skipButton);
    Frames(1);
    EXPECT_EQ(asker().heard, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(Ads, TheKeysSkipWithEscapeAndCloseWithEnter) {
    ShowRewarded();
    Frames(60);
    TapKey(engine::Key::Escape);
    local.Show(*local.GetPlacementContent("video"), engine::CallbackOf(asker(), &Asker::Heard));
    // 7.9 s of the 8, and the tap that follows reaches only 7.94 s, so Return comes before the
    // end. Two more frames pass it at 8.14 s.
    Frames(79);
    TapKey(engine::Key::Return);   // before the end: nothing
    ASSERT_TRUE(local.playing());
    Frames(2);
    ASSERT_TRUE(local.playing()->ended());
    TapKey(engine::Key::Return);
    EXPECT_EQ(asker().heard, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

TEST_F(Ads, WithoutFillNothingIsReadyAndAShowFailsInALaterFrame) {
    local.fill = false;
    EXPECT_FALSE(local.IsReady("rewardedVideo"));
    // The placement still has content without fill, so Show can be called. It starts no
    // placeholder and its callback gets Failed.
    ShowRewarded();
    EXPECT_FALSE(local.playing());
    EXPECT_TRUE(asker().heard.empty());
    Frames(1);
    EXPECT_EQ(asker().heard, std::vector<ShowResult>{ShowResult::Failed});

    engine::LocalAdService fresh;   // not initialised: nothing to show either
    EXPECT_FALSE(fresh.IsReady("video"));
    EXPECT_FALSE(fresh.IsInitialized());
}

TEST_F(Ads, ATimeInTheBackgroundIsNotWatchingTime) {
    ShowRewarded();
    Frames(10);
    loop.BroadcastPauseChanged(true);
    // 20 s of frames, more than the whole 15 s video, so the check would fail clearly if paused
    // time were counted.
    Frames(200);
    loop.BroadcastPauseChanged(false);
    EXPECT_NEAR(local.playing()->elapsed(), 1.0f, 1e-3f);
    EXPECT_FALSE(local.playing()->ended());
}

TEST_F(Ads, TheCoveredScreenHearsNoPressWhileThePlaceholderShows) {
    engine::SceneObject& page = engine::SceneLoader::GetActiveScene().CreateObject("page");
    page.Add<engine::Canvas>();
    engine::Button& under = engine::SceneLoader::GetActiveScene().CreateObject("under", &page.transform()).Add<engine::Button>();
    under.position = {0.0f, -170.0f};   // right under the Close button
    under.size = {360.0f, 96.0f};
    int pressed = 0;
    under.AddListener([&] { ++pressed; });
    ShowRewarded();
    Frames(151);
    PressOn(*local.playing()->closeButton);
    Frames(1);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(asker().heard, std::vector<ShowResult>{ShowResult::Finished});
    // The same button does react once the placeholder is gone, which shows that the zero above
    // came from the covering and not from a badly placed button.
    PressOn(under);
    EXPECT_EQ(pressed, 1);
}

// The callback of a scene that was left is dropped with it; one whose component was removed
// meanwhile is dropped too. Either way nothing is called on what is gone (the sanitizer watches).
TEST_F(Ads, AResultForWhatIsGoneIsDropped) {
    bool heard = false;
    // A bare lambda belongs to no component, so here the change of scene alone must get the result
    // dropped.
    local.Show(*local.GetPlacementContent("rewardedVideo"), [&](ShowResult) { heard = true; });
    Frames(60);
    ASSERT_TRUE(local.playing()->Skip());
    engine::SceneLoader::Load("menu");   // left between the skip and the report
    // Changes the scene at once, before a frame can deliver the waiting Skipped.
    engine::SceneLoader::LoadPendingScene();
    Frames(3);
    EXPECT_FALSE(heard);
    // Dropping the result must not leave the service busy: a new video can be shown.
    EXPECT_TRUE(local.IsReady("rewardedVideo"));

    engine::SceneLoader::Load("game");
    Frames(1);
    local.Show(*local.GetPlacementContent("video"), [&](ShowResult) { heard = true; });
    Frames(20);
    engine::SceneLoader::Load("menu");   // left while the placeholder runs
    // Left after 2 s of an 8 s video. These 10 s would take it well past its end if it were still
    // running.
    Frames(100);
    EXPECT_FALSE(heard);

    engine::SceneLoader::Load("game");
    Frames(1);
    local.fill = false;
    // Taken before the Show, since the Asker's own list can't be read after its removal.
    const int before = Asker::heardByAny;
    ShowRewarded();   // fails, to be said next frame
    asker().Destroy(asker().object());
    // Destroy only marks the component. It has to be really gone before the next frame, when the
    // failure would be delivered, and asker() must not be called after this.
    engine::SceneLoader::GetActiveScene().ProcessDestroys();   // the end of the frame it was removed in
    Frames(2);
    EXPECT_EQ(Asker::heardByAny, before);
}

TEST(ScriptedAds, ReportsTheQueuedResultsOfEachPlacementInTurnAndKeepsWhatWasAsked) {
    engine::SceneLoader::Reset();
    // Puts the scripted service in place as the current one for the length of this scope.
    engine::ScopedAdvertising<engine::ScriptedAdService> ads;
    EXPECT_EQ(&engine::Advertising::Current(), &*ads);
    ads->Queue("rewardedVideo", ShowResult::Finished);
    ads->Queue("rewardedVideo", ShowResult::Skipped);
    // Content may exist without being a video ad: "video" has some here, yet it is neither ready
    // nor reported as showing one.
    ads->SetContent("video", engine::ContentKind::Other);
    engine::Advertising& client = engine::Advertising::Current();
    EXPECT_FALSE(client.IsInitialized());
    client.Initialize("1234", false);
    EXPECT_TRUE(client.IsInitialized());
    EXPECT_EQ(ads->gameId, "1234");
    EXPECT_FALSE(ads->testMode);
    EXPECT_TRUE(client.IsReady("rewardedVideo"));
    EXPECT_FALSE(client.IsReady("video"));
    EXPECT_FALSE(client.GetPlacementContent("video")->ShowsVideoAd());

    std::vector<ShowResult> heard;
    engine::Loop loop;
    // Three shows against two queued results: the third finds the queue empty and reports Failed.
    for (int i = 0; i < 3; ++i) {
        client.Show(*client.GetPlacementContent("rewardedVideo"), [&](ShowResult r) { heard.push_back(r); });
        // Checked before any frame runs, so only the results of earlier rounds may be there: none
        // in the first round, one in the second, two in the third.
        EXPECT_EQ(heard.size(), static_cast<std::size_t>(i));
        loop.Frame(0.02f);
        loop.Frame(0.02f);
    }
    EXPECT_EQ(heard, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}));
    EXPECT_FALSE(client.IsReady("rewardedVideo"));
    // A show that fails is recorded like the others, and so is its callback.
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"rewardedVideo", "rewardedVideo", "rewardedVideo"}));
    EXPECT_EQ(ads->callbacksGiven, 3);
    engine::SceneLoader::Reset();
}

TEST(AdvertisingClient, IsTheLocalServiceUntilAnotherIsSet) {
    // The pointer form of the cast gives null for another type of service, so a wrong default
    // fails the check instead of throwing.
    EXPECT_NE(dynamic_cast<engine::LocalAdService*>(&engine::Advertising::Current()), nullptr);
    EXPECT_EQ(engine::Advertising::Current().Version(), engine::LocalAdService::kVersion);
}
