/*
 * Builds a creature as a tree of scene objects: the root carries movement, body and AnimalAI, and
 * children under it carry the encounter range, info panel, catching viewpoint and map marker. The
 * AnimalAI is added before those children so that the panel, viewpoint and marker drawer can be
 * stored in it as they are made. The caller gets references to the root, the AnimalAI and an empty
 * model object to hang the look on.
 */
#include "creatures/CreatureRig.h"

#include "creatures/AnimalAI.h"
#include "creatures/EncounterVolume.h"
#include "creatures/TeloLookAt.h"
#include "creatures/WorldPanel.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/math/Maths.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterMotor.h"

using engine::SceneObject;
using engine::Vector3;

// The mesh is made on the first call and shared by every later caller, so a change made through
// one marker would show in all of them.
std::shared_ptr<engine::Mesh> CreatureRig::MarkerQuad() {
    static const std::shared_ptr<engine::Mesh> quad = [] {
        auto mesh = std::make_shared<engine::Mesh>("Marker");
        const Vector3 corners[] = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
        const Vector3 up[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
        const engine::Vector2 uv[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const engine::Color white[] = {engine::Color::white(), engine::Color::white(), engine::Color::white(),
                                       engine::Color::white()};
        mesh->SetVertices(corners);
        mesh->SetNormals(up);
        mesh->SetUVs(uv);
        mesh->SetColors(white);
        mesh->SetSubMeshCount(1);
        // Both triangles run the same way round the square: the first one's edges (0, 0, 1) and
        // (1, 0, 1) have the cross product (0, 1, 0), which agrees with the normals.
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(triangles, 0);
        return mesh;
    }();
    return quad;
}

CreatureRig::Built CreatureRig::Build(engine::Scene& scene) const {
    SceneObject& root = scene.CreateObject(name);
    root.tag = "Creature";
    CharacterCollider& capsule = root.Add<CharacterCollider>();
    capsule.height = height;
    capsule.radius = radius;
    capsule.IsPlayer = false;
    root.Add<CharacterMotor>();
    auto& body = root.Add<engine::CapsuleCollider>();   // what a catching ball meets
    body.trigger = true;
    body.radius = radius;
    body.height = height;
    // The root's origin is at the feet, so the centre sits at half height: a height of 2 puts it
    // at 1.
    body.center = {0.0f, height * 0.5f, 0.0f};
    AnimalAI& ai = root.Add<AnimalAI>();
    ai.nameQuibbet = name;
    ai.evolve = evolve;
    ai.superEvolve = superEvolve;
    ai.portrait = portrait;

    SceneObject& model = scene.CreateObject("Model", &root.transform());

    SceneObject& encounter = scene.CreateObject("Encounter", &root.transform());
    auto& range = encounter.Add<engine::SphereCollider>();
    range.trigger = true;
    range.radius = EncounterVolume::kRadius;
    range.center = {0.0f, height * 0.5f, 0.0f};
    encounter.Add<EncounterVolume>();

    // The info panel, in panel units: a frame with the portrait on its left and the odds text
    // under the place where the stage icon goes (275, 75 from the portrait's centre).
    SceneObject& info = scene.CreateObject("Info", &root.transform());
    // A panel height of zero or less falls back to 0.9 above the capsule, so the default height of
    // 1 gives 1.9.
    info.transform().SetLocalPosition({0.0f, panelHeight > 0.0f ? panelHeight : height + 0.9f, 0.0f});
    // Everything below is laid out in panel units; this scale turns the 740 by 330 frame into 2.22
    // by 0.99 blocks.
    info.transform().SetLocalScale(Vector3(kPanelUnit));
    info.Add<engine::Canvas>().sortingOrder = kInfoSortingOrder;
    info.Add<TeloLookAt>();
    info.Add<WorldPanel>();
    SceneObject& frame = scene.CreateObject("Frame", &info.transform());
    auto& frameImage = frame.Add<engine::Image>();
    frameImage.size = {740.0f, 330.0f};
    frameImage.color = {0.08f, 0.10f, 0.16f, 0.78f};
    SceneObject& portraitObject = scene.CreateObject("Portrait", &frame.transform());
    portraitObject.transform().SetLocalPosition({-220.0f, 0.0f, 0.0f});
    auto& portraitImage = portraitObject.Add<engine::Image>();
    portraitImage.size = {270.0f, 270.0f};
    SceneObject& odds = scene.CreateObject("Odds", &portraitObject.transform());
    // Relative to the portrait, so the text's centre is at 365 - 220 = 145 in the frame; moving
    // the portrait moves the text too.
    odds.transform().SetLocalPosition({365.0f, -85.0f, 0.0f});
    auto& oddsText = odds.Add<engine::Text>();
    oddsText.size = {460.0f, 90.0f};
    oddsText.fontSize = 38.0f;
    oddsText.outline = true;
    oddsText.text = "Chance to catch: ?";
    info.SetOn(false);
    ai.info = &info;

    // The catching viewpoint: in front of the creature, looking back at it; its local z is the
    // length of the ray that must find open air.
    SceneObject& view = scene.CreateObject("CatchView", &root.transform());
    // A creature of height 1 gets its viewpoint 0.8 up and 2.5 out. Changing z also changes the
    // length of the ray.
    view.transform().SetLocalPosition({0.0f, height * 0.8f, 2.5f});
    view.transform().SetLocalRotation(engine::Maths::Euler(10.0f, 180.0f, 0.0f));
    ai.cam_lose = &view.transform();

    SceneObject& holder = scene.CreateObject("Marker", &root.transform());
    holder.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    SceneObject& markerQuad = scene.CreateObject("MarkerImage", &holder.transform());
    markerQuad.transform().SetLocalRotation(engine::Maths::Euler(90.0f, 0.0f, 0.0f));   // flat once the holder lies at -90
    markerQuad.Add<engine::MeshHolder>(MarkerQuad());
    auto& markerDrawer = markerQuad.Add<engine::MeshDrawer>();
    markerDrawer.enabled = false;   // only the map view shows it
    ai.map_canvas_img = &markerDrawer;

    return {root, ai, model};
}
