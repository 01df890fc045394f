/*
 * Holds the one advertising client of the process and delays results on their way to callbacks. A
 * delayed result waits in a component on a scene object of its own, which watches the frame
 * number, then removes its object and calls back.
 */
#include "engine/ads/Advertising.h"

#include "engine/ads/LocalAdService.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::unique_ptr<Advertising>& Client() {
    static std::unique_ptr<Advertising> client;
    return client;
}

// Carries one result to its callback on the first frame after the one it was made in.
class Delivery : public Component {
public:
    FinishCallback onFinish;
    ShowResult result = ShowResult::Failed;
    int madeInFrame = 0;

    void OnFrame() override {
        // A result made in frame 10 is delivered in frame 11 at the earliest, even if this runs
        // again within frame 10.
        if (Time::frameCount <= madeInFrame) return;
        FinishCallback deliver = std::move(onFinish);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        onFinish = {};
        Destroy(object());
        if (deliver) deliver(result);
    }
};

}  // namespace

const char* ToString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    return "?";
}

Advertising& Advertising::Current() {
    // Also reached after SetCurrent was given null: the next caller then gets a fresh local
    // service, not yet initialised.
    if (!Client()) Client() = std::make_unique<LocalAdService>();
    return *Client();
}

std::unique_ptr<Advertising> Advertising::SetCurrent(std::unique_ptr<Advertising> client) {
    std::unique_ptr<Advertising> previous = std::move(Client());
    Client() = std::move(client);
    return previous;
}

void DeliverLater(FinishCallback onFinish, ShowResult result) {
    if (!onFinish) return;
    Delivery& delivery = SceneLoader::GetActiveScene().CreateObject("Advertisement result").Add<Delivery>();
    delivery.onFinish = std::move(onFinish);
    delivery.result = result;
    delivery.madeInFrame = Time::frameCount;
}

}  // namespace engine
