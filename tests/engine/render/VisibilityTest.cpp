// Visibility as a headless run sees it: the null backend computes it exactly as a window does.
#include "engine/render/Visibility.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Watcher : Component {
    std::vector<std::string> heard;
    void OnBecameVisible() override { heard.push_back("visible"); }
    void OnBecameInvisible() override { heard.push_back("invisible"); }
};

std::shared_ptr<Mesh> UnitCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    return mesh;
}

struct World {
    Scene scene;
    Camera& camera;
    GameObject& thing;
    Watcher& watcher;
    MeshRenderer& renderer;

    World()
        : camera(scene.CreateGameObject("eye").AddComponent<Camera>()),
          thing(scene.CreateGameObject("thing")),
          watcher(thing.AddComponent<Watcher>()),
          renderer(thing.AddComponent<MeshRenderer>()) {
        Screen::width = 160;
        Screen::height = 90;
        thing.AddComponent<MeshFilter>(UnitCube());
        camera.farClipPlane = 80;
    }
    void Place(Vector3 p) { thing.transform().SetPosition(p); }
};

}  // namespace

TEST(Visibility, NotifiesOnlyOnChanges) {
    World world;
    world.Place({0, 0, 10});
    Visibility::Update(world.scene);
    Visibility::Update(world.scene);
    EXPECT_TRUE(world.renderer.isVisible());
    world.Place({0, 0, -10});   // behind the camera
    Visibility::Update(world.scene);
    world.Place({0, 0, 10});
    Visibility::Update(world.scene);
    EXPECT_EQ(world.watcher.heard, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST(Visibility, SeenOnlyInsideTheViewAndWithinTheFarClip) {
    struct Case { Vector3 position; bool seen; };
    for (auto [position, seen] : {Case{{0, 0, 10}, true}, Case{{0, 0, 79}, true},
                                  Case{{0, 0, 81}, false}, Case{{40, 0, 10}, false},
                                  Case{{0, -30, 10}, false}, Case{{9, 0, 10}, true}}) {
        SCOPED_TRACE(position.x + position.y + position.z);
        World world;
        world.Place(position);
        Visibility::Update(world.scene);
        EXPECT_EQ(world.renderer.isVisible(), seen);
    }
}

TEST(Visibility, NobodyLooksWhenTheCameraOrRendererIsOff) {
    World world;
    world.Place({0, 0, 10});
    Visibility::Update(world.scene);
    world.camera.enabled = false;
    Visibility::Update(world.scene);
    EXPECT_FALSE(world.renderer.isVisible());

    world.camera.enabled = true;
    world.renderer.enabled = false;
    Visibility::Update(world.scene);
    EXPECT_FALSE(world.renderer.isVisible());
    EXPECT_EQ(world.watcher.heard, (std::vector<std::string>{"visible", "invisible"}));
}

TEST(Visibility, AnyOfSeveralCamerasIsEnough) {
    World world;
    world.Place({0, 0, -10});
    GameObject& back = world.scene.CreateGameObject("back eye");
    back.transform().SetEulerAngles({0, 180, 0});
    Camera& second = back.AddComponent<Camera>();
    Visibility::Update(world.scene);
    EXPECT_TRUE(world.renderer.isVisible());
    second.enabled = false;
    Visibility::Update(world.scene);
    EXPECT_FALSE(world.renderer.isVisible());
}
