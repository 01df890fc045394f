/*
 * Shows a placeholder in the active scene for the placements in its list. An accepted request
 * hands its callback to the placeholder, which reports the outcome itself; a refused one reports
 * Failed through DeliverLater.
 */
#include "engine/ads/LocalAdService.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneLoader.h"

namespace engine {

void LocalAdService::Initialize(std::string_view gameId, bool testMode) {
    gameId_ = std::string(gameId);
    testMode_ = testMode;
    initialized_ = true;
}

const LocalAdService::Placement* LocalAdService::Find(std::string_view placement) const {
    for (const Placement& p : placements)
        if (p.id == placement) return &p;
    return nullptr;
}

PlaceholderVideo* LocalAdService::playing() const {
    PlaceholderVideo* video = playing_.get();
    // A skipped or closed placeholder exists for a little longer to deliver its result; it no
    // longer counts as playing, so the next one can already be shown.
    return video && !video->done() ? video : nullptr;
}

bool LocalAdService::IsReady(std::string_view placement) const {
    return initialized_ && fill && Find(placement) && !playing();
}

std::optional<PlacementContent> LocalAdService::GetPlacementContent(std::string_view placement) const {
    if (!Find(placement)) return std::nullopt;
    return PlacementContent{std::string(placement), ContentKind::VideoAd};
}

void LocalAdService::Show(const PlacementContent& content, FinishCallback onFinish) {
    const Placement* placement = Find(content.placement);
    // Checks everything again, because GetPlacementContent hands out content without asking for
    // initialisation or fill.
    if (!initialized_ || !fill || !placement || !content.ShowsVideoAd() || playing()) {
        DeliverLater(std::move(onFinish), ShowResult::Failed);
        return;
    }
    PlaceholderVideo::Setup setup{placement->seconds, title, std::move(onFinish)};
    // The lambda moves out of a captured local, so it can be run only once and only before Show
    // returns.
    SceneObject& video = SceneLoader::GetActiveScene().Create(
        [&setup](Scene& scene) -> SceneObject& { return PlaceholderVideo::Build(scene, std::move(setup)); });
    playing_ = video.Get<PlaceholderVideo>();
}

}  // namespace engine
