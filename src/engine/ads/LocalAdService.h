// The advertising service that ships with the game: no network and no one else's videos, but a
// placeholder of the right length for each placement (PlaceholderVideo.h), so that everything the
// game does around an advertisement (asking, showing, paying for a finished one) can be played.
// It can be told to have nothing to show ("no fill"): then no placement is ready and Show reports
// Failed.
#pragma once

#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/ads/PlaceholderVideo.h"
#include "engine/core/Ref.h"

namespace engine {

class LocalAdService : public Advertising {
public:
    static constexpr const char* kVersion = "local placeholder 1.0";

    struct Placement {
        std::string id;
        float seconds;   // how long its placeholder runs
    };
    std::vector<Placement> placements{{"rewardedVideo", 15.0f}, {"video", 8.0f}};
    bool fill = true;
    std::string title = "Advertisement";   // the name the placeholder shows in large letters

    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::string_view gameId, bool testMode) override;
    std::string Version() const override { return kVersion; }
    // Initialised, with fill, a placement it knows, and no placeholder on the screen now.
    bool IsReady(std::string_view placement) const override;
    std::optional<PlacementContent> GetPlacementContent(std::string_view placement) const override;
    void Show(const PlacementContent& content, FinishCallback onFinish = {}) override;

    PlaceholderVideo* playing() const;   // the placeholder on the screen; nothing when none

    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

private:
    const Placement* Find(std::string_view placement) const;

    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    Ref<PlaceholderVideo> playing_;
};

}  // namespace engine
