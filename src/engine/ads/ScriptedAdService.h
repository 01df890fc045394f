// A stand-in advertising client for tests: the results each placement's next shows report are
// queued in advance, whether a placement is ready and what kind of content it holds can be set,
// and every call the game makes is kept for the test to read. Results reach their callbacks in
// a later frame, as from the real service.
//
//     engine::ScopedAdvertising<engine::ScriptedAdService> ads;
//     ads->Queue("rewardedVideo", engine::ShowResult::Finished);
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"

namespace engine {

class ScriptedAdService : public Advertising {
public:
    // Set by the test.
    std::string version = "scripted 1";
    void Queue(std::string placement, ShowResult result) { queued_[std::move(placement)].push_back(result); }
    // Without a word, a placement is ready while results are queued for it.
    void SetReady(std::string placement, bool ready) { ready_[std::move(placement)] = ready; }
    void SetContent(std::string placement, ContentKind kind) { kinds_[std::move(placement)] = kind; }

    // Read by the test.
    int initializeCalls = 0;
    std::string gameId;
    bool testMode = true;
    std::vector<std::string> shown;   // placements, in the order shown
    int callbacksGiven = 0;           // shows that came with a finish callback

    bool IsInitialized() const override { return initializeCalls > 0; }
    void Initialize(std::string_view id, bool test) override;
    std::string Version() const override { return version; }
    bool IsReady(std::string_view placement) const override;
    std::optional<PlacementContent> GetPlacementContent(std::string_view placement) const override;
    // Reports the placement's next queued result, Failed when none is queued.
    void Show(const PlacementContent& content, FinishCallback onFinish = {}) override;

private:
    std::map<std::string, std::deque<ShowResult>, std::less<>> queued_;
    std::map<std::string, bool, std::less<>> ready_;
    std::map<std::string, ContentKind, std::less<>> kinds_;
};

}  // namespace engine
