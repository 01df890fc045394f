// Visibility as a headless run sees it: the null backend computes it exactly as a window does.
#include "engine/render/Visibility.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Keeps the callbacks in order, so a test sees repeated or missing notices as well as the final
// state.
struct Watcher : Component {
    std::vector<std::string> heard;
    void OnShown() override { heard.push_back("visible"); }
    void OnHidden() override { heard.push_back("invisible"); }
};

// Two opposite corners are enough to span the box from -0.5 to 0.5; there are no triangles, so
// being seen does not depend on them.
std::shared_ptr<Mesh> UnitCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    return mesh;
}

struct World {
    Scene scene;
    Camera& camera;
    SceneObject& thing;
    Watcher& watcher;
    MeshDrawer& renderer;

    // The references are bound in the order the members are declared: the scene must exist before
    // its objects, and the thing before its components.
    World()
        : camera(scene.CreateObject("eye").Add<Camera>()),
          thing(scene.CreateObject("thing")),
          watcher(thing.Add<Watcher>()),
          renderer(thing.Add<MeshDrawer>()) {
        Screen::width = 160;
        Screen::height = 90;
        thing.Add<MeshHolder>(UnitCube());
        camera.farClipPlane = 80;
    }
    void Place(Vector3 p) { thing.transform().SetPosition(p); }
};

}  // namespace

TEST(Visibility, NotifiesOnlyOnChanges) {
    World world;
    world.Place({0, 0, 10});
    Visibility::Refresh(world.scene);
    // Nothing moved since the previous refresh, so this one must add no second "visible" to the
    // list.
    Visibility::Refresh(world.scene);
    EXPECT_TRUE(world.renderer.isVisible());
    world.Place({0, 0, -10});   // behind the camera
    Visibility::Refresh(world.scene);
    world.Place({0, 0, 10});
    Visibility::Refresh(world.scene);
    EXPECT_EQ(world.watcher.heard, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST(Visibility, SeenOnlyInsideTheViewAndWithinTheFarClip) {
    struct Case { Vector3 position; bool seen; };
    // The cube reaches half a unit each way: at z 79 it ends at 79.5, inside the far clip of 80,
    // while at 81 it starts at 80.5, beyond it.
    for (auto [position, seen] : {Case{{0, 0, 10}, true}, Case{{0, 0, 79}, true},
                                  Case{{0, 0, 81}, false}, Case{{40, 0, 10}, false},
                                  Case{{0, -30, 10}, false}, Case{{9, 0, 10}, true}}) {
        // The sum serves as a label, and it differs for each case: 10, 79, 81, 50, -20 and 19.
        SCOPED_TRACE(position.x + position.y + position.z);
        World world;
        world.Place(position);
        Visibility::Refresh(world.scene);
        EXPECT_EQ(world.renderer.isVisible(), seen);
    }
}

TEST(Visibility, NobodyLooksWhenTheCameraOrRendererIsOff) {
    World world;
    world.Place({0, 0, 10});
    Visibility::Refresh(world.scene);
    world.camera.enabled = false;
    Visibility::Refresh(world.scene);
    EXPECT_FALSE(world.renderer.isVisible());

    world.camera.enabled = true;
    // No refresh runs between switching the camera on and the renderer off, so the thing stays
    // hidden throughout and the watcher hears nothing more.
    world.renderer.enabled = false;
    Visibility::Refresh(world.scene);
    EXPECT_FALSE(world.renderer.isVisible());
    EXPECT_EQ(world.watcher.heard, (std::vector<std::string>{"visible", "invisible"}));
}

TEST(Visibility, AnyOfSeveralCamerasIsEnough) {
    World world;
    world.Place({0, 0, -10});
    SceneObject& back = world.scene.CreateObject("back eye");
    // A half turn about y makes this camera look towards -z, where the thing stands; the first
    // camera has it behind its back, so switching the second off hides it.
    back.transform().SetAngles({0, 180, 0});
    Camera& second = back.Add<Camera>();
    Visibility::Refresh(world.scene);
    EXPECT_TRUE(world.renderer.isVisible());
    second.enabled = false;
    Visibility::Refresh(world.scene);
    EXPECT_FALSE(world.renderer.isVisible());
}
