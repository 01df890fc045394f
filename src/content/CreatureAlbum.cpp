/*
 * Keeps two pictures per species in one static table and fills them by rendering the model in a
 * temporary scene. Portraits are rendered in a batch by RenderPortraits, while Portrait merely
 * hands out what is there or a badge; FullBody tries to render on demand. When a render follows a
 * badge, its pixels are copied into the existing texture, so sprites handed out earlier show the
 * new picture without being fetched again.
 */
#include "content/CreatureAlbum.h"

#include <array>
#include <memory>

#include "content/CreatureModel.h"
#include "creatures/Species.h"
#include "engine/core/Scene.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureRenderer.h"

namespace {

// The flags are separate from the pointers because a badge also fills a pointer: a set pointer
// with a false flag means that the real picture is still due.
struct Pictures {
    std::shared_ptr<engine::Texture2D> portrait, fullBody;
    bool portraitRendered = false, fullBodyRendered = false;
};

std::array<Pictures, Species::kCount>& All() {
    static std::array<Pictures, Species::kCount> pictures;
    return pictures;
}

// A disc of the body colour with a belly-coloured face: what stands in without a renderer.
std::shared_ptr<engine::Texture2D> Badge(int species, int size) {
    const CreatureModel* model = CreatureModel::Of(species);
    auto picture = std::make_shared<engine::Texture2D>(size, size, engine::Color32{0, 0, 0, 0});
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the picture's centre. At size 128, c is 64: the
            // belly colour reaches to 32, the body colour to 57.6, and the rest stays transparent.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            if (d < c * 0.9f) picture->SetPixel(x, y, d < c * 0.5f ? model->look.belly : model->look.body);
        }
    picture->mipmaps = false;
    return picture;
}

// The model alone in a small scene of its own, seen by one camera clearing to a colour no
// creature has.
std::shared_ptr<engine::Texture2D> Render(engine::PictureRenderer& renderer, int species, bool fullBody, int size) {
    const CreatureModel* model = CreatureModel::Of(species);
    engine::Scene studio("Pictures");
    engine::SceneObject& stand = studio.CreateObject("Stand");
    model->Build(studio, stand.transform());
    engine::SceneObject& eye = studio.CreateObject("Eye");
    auto& camera = eye.Add<engine::Camera>();
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
    camera.fieldOfView = 30.0f;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 50.0f;
    const float height = model->WorldHeight();
    engine::Vector3 target, from;
    if (fullBody) {
        target = {0.0f, height * 0.5f, 0.0f};
        // Distance grows with the creature so that large and small ones fill the frame alike. A
        // height of 1.0 gives 3.0, where a 30 degree view spans about 1.6, leaving a margin around
        // the body.
        const float distance = height * 2.6f + 0.4f;
        from = target + glm::normalize(engine::Vector3(0.75f, 0.35f, 1.0f)) * distance;
    } else {
        const engine::Vector3 head = model->headCentre * model->unit;
        target = head + engine::Vector3(0.0f, 0.1f * height, 0.0f);   // room for ears and horns
        const float distance = height * 2.0f + 0.25f;
        from = target + glm::normalize(engine::Vector3(0.45f, 0.2f, 1.0f)) * distance;
    }
    eye.transform().SetPosition(from);
    eye.transform().LookAt(target);
    return renderer.Render(camera, size, size, 2);
}

}  // namespace

namespace CreatureAlbum {

bool RenderPortraits() {
    std::unique_ptr<engine::PictureRenderer> renderer;
    for (int i = 0; i < Species::kCount; ++i) {
        Pictures& p = All()[static_cast<std::size_t>(i)];
        if (p.portraitRendered) continue;
        // Created at the first portrait still missing, so a call with nothing left to do succeeds
        // even without OpenGL. On failure the flags stay false and a later call tries again.
        if (!renderer) renderer = engine::PictureRenderer::Create();
        if (!renderer) return false;
        auto picture = Render(*renderer, i, false, kPortraitSize);
        // Keep the picture everyone already holds: only its pixels change.
        if (p.portrait) p.portrait->SetPixels(picture->width(), picture->height(), picture->pixels());
        else p.portrait = picture;
        p.portrait->Apply();
        p.portraitRendered = true;
    }
    return true;
}

engine::Sprite Portrait(int species) {
    if (!Species::IsValidIndex(species)) return {};
    Pictures& p = All()[static_cast<std::size_t>(species)];
    if (!p.portrait) p.portrait = Badge(species, kPortraitSize);
    return {p.portrait};
}

engine::Sprite FullBody(int species) {
    if (!Species::IsValidIndex(species)) return {};
    Pictures& p = All()[static_cast<std::size_t>(species)];
    // Until a render succeeds, each call tries again to create a renderer; afterwards the stored
    // picture is returned directly.
    if (!p.fullBodyRendered) {
        if (auto renderer = engine::PictureRenderer::Create()) {
            auto picture = Render(*renderer, species, true, kFullBodySize);
            if (p.fullBody) p.fullBody->SetPixels(picture->width(), picture->height(), picture->pixels());
            else p.fullBody = picture;
            p.fullBody->Apply();
            p.fullBodyRendered = true;
        }
    }
    if (!p.fullBody) p.fullBody = Badge(species, kFullBodySize);
    return {p.fullBody};
}

bool Rendered(int species) {
    return Species::IsValidIndex(species) && All()[static_cast<std::size_t>(species)].portraitRendered;
}

}  // namespace CreatureAlbum
