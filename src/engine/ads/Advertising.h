// The advertising client as the game uses it: initialised once with the game's identifier, asked
// whether a placement ("video", "rewardedVideo") has something to show, and told to show it,
// optionally with a finish callback that hears Failed, Skipped or Finished.
//
// The callback always comes on the main thread in a later frame, never inside Show, and it rides
// on an object of the scene that was active at Show: when that scene is left first, the callback
// is dropped with it. CallbackOf ties a callback to its component as well, so one whose component
// was removed meanwhile is dropped too.
//
//     auto& ads = engine::Advertising::Current();
//     if (ads.IsReady("rewardedVideo"))
//         if (auto content = ads.GetPlacementContent("rewardedVideo"); content && content->ShowsVideoAd())
//             ads.Show(*content, engine::CallbackOf(*this, &Bag::AdFinished));
//
// The client of a real run is the local service that ships with the game (LocalAdService.h);
// tests put a ScriptedAdService in its place.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };
const char* ToString(ShowResult result);

// What a placement holds: a video advertisement, or something the game does not show.
enum class ContentKind { VideoAd, Other };

struct PlacementContent {
    std::string placement;
    ContentKind kind = ContentKind::VideoAd;
    bool ShowsVideoAd() const { return kind == ContentKind::VideoAd; }
};

using FinishCallback = std::function<void(ShowResult)>;

class Advertising {
public:
    virtual ~Advertising() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual std::string Version() const = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    virtual std::optional<PlacementContent> GetPlacementContent(std::string_view placement) const = 0;
    // Without a callback nothing is reported.
    virtual void Show(const PlacementContent& content, FinishCallback onFinish = {}) = 0;

    // The client of this process: the local service until another is set.
    static Advertising& Current();
    static std::unique_ptr<Advertising> SetCurrent(std::unique_ptr<Advertising> client);   // gives the previous
};

// For tests: another client for one scope, the previous one back afterwards.
template <class Client>
class ScopedAdvertising {
public:
    ScopedAdvertising() {
        auto client = std::make_unique<Client>();
        client_ = client.get();
        previous_ = Advertising::SetCurrent(std::move(client));
    }
    ~ScopedAdvertising() { Advertising::SetCurrent(std::move(previous_)); }
    ScopedAdvertising(const ScopedAdvertising&) = delete;
    ScopedAdvertising& operator=(const ScopedAdvertising&) = delete;
    Client* operator->() const { return client_; }
    Client& operator*() const { return *client_; }

private:
    Client* client_ = nullptr;
    std::unique_ptr<Advertising> previous_;
};

// A finish callback that calls `method` on `owner` only while the owner is still there.
template <class T>
FinishCallback CallbackOf(T& owner, void (T::*method)(ShowResult)) {
    Ref<T> alive(owner);
    return [alive, method](ShowResult result) {
        if (T* target = alive.get()) (target->*method)(result);
    };
}

// Hands `result` to `onFinish` in a later frame, through an object of the active scene (dropped
// with that scene). Both services deliver this way.
void DeliverLater(FinishCallback onFinish, ShowResult result);

}  // namespace engine
