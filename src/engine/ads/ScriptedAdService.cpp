/*
 * Answers from values set beforehand, shows nothing, and records the calls to Initialize and Show.
 * Each Show takes one result off its placement's queue and passes it to DeliverLater, so callbacks
 * arrive in a later frame here too.
 */
#include "engine/ads/ScriptedAdService.h"

namespace engine {

void ScriptedAdService::Initialize(std::string_view id, bool test) {
    ++initializeCalls;
    gameId = std::string(id);
    testMode = test;
}

bool ScriptedAdService::IsReady(std::string_view placement) const {
    // A set answer wins over the queue, even a false one while results are waiting.
    if (auto said = ready_.find(placement); said != ready_.end()) return said->second;
    auto queued = queued_.find(placement);
    return queued != queued_.end() && !queued->second.empty();
}

std::optional<PlacementContent> ScriptedAdService::GetPlacementContent(std::string_view placement) const {
    auto kind = kinds_.find(placement);
    return PlacementContent{std::string(placement), kind != kinds_.end() ? kind->second : ContentKind::VideoAd};
}

void ScriptedAdService::Show(const PlacementContent& content, FinishCallback onFinish) {
    shown.push_back(content.placement);
    if (onFinish) ++callbacksGiven;
    // Stays Failed when the placement has no queue or its queue has run empty.
    ShowResult result = ShowResult::Failed;
    if (auto queued = queued_.find(content.placement); queued != queued_.end() && !queued->second.empty()) {
        result = queued->second.front();
        queued->second.pop_front();
    }
    DeliverLater(std::move(onFinish), result);
}

}  // namespace engine
