/*
 * Provides functions that put a complete wild creature or a ball pack into a scene whenever they
 * are called. A creature joins the shared block model of its species to a rig whose size, label
 * height and stage flags come from that model and the species' name. The pack builds its crate
 * mesh and material once and shares them among later packs. Setting up a template is cheap, as
 * models and meshes are made when a template runs.
 */
#include "content/CreatureTemplates.h"

#include "catching/BallPickups.h"
#include "content/CatchingContent.h"
#include "content/CreatureAlbum.h"
#include "content/CreatureModel.h"
#include "creatures/AnimalAI.h"
#include "creatures/CreatureRig.h"
#include "creatures/Visible.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"

namespace CreatureTemplates {

// The index is checked here, once, and the returned function keeps just the number. That function
// uses the result of CreatureModel::Of without a null check, so each valid species must also have
// a look that Make accepts.
engine::Template Wild(int species) {
    if (!Species::IsValidIndex(species)) return {};
    return [species](engine::Scene& scene) -> engine::SceneObject& {
        const CreatureModel& model = *CreatureModel::Of(species);
        const int stage = Species::StageOfName(Species::NameAt(species));
        CreatureRig rig;
        rig.name = std::string(Species::NameAt(species));
        // The flags add up: stage 1 sets only evolve, stage 2 sets both.
        rig.evolve = stage >= 1;
        rig.superEvolve = stage == 2;
        const float height = model.WorldHeight();
        // Small creatures still get a body of usable size. The radius follows the height only
        // between about 0.78 and 1.41: a height of 1 gives 0.32, 0.5 gives 0.25 and 2 gives 0.45.
        // The panel uses the real height, so it stays 0.75 above the visible figure.
        rig.height = std::max(height, 0.5f);
        rig.radius = std::clamp(height * 0.32f, 0.25f, 0.45f);
        rig.panelHeight = height + 0.75f;
        rig.portrait = CreatureAlbum::Portrait(species);
        CreatureRig::Built built = rig.Build(scene);
        engine::SceneObject& figure = model.Build(scene, built.model.transform());
        // Relies on Build creating the Body before the limbs; with another order child 0 would be
        // a limb. The figure must therefore be built before this line.
        built.ai.cr_ = &figure.transform().GetChild(0).object().Add<Visible>();   // the Body
        CatchingContent::AddCatchingView(scene, built.ai.cam_lose->object());
        return built.root;
    };
}

std::array<engine::Template, Species::kCount> AllWild() {
    std::array<engine::Template, Species::kCount> all;
    // The place in the array is the species index, so all[i] builds species i.
    for (int i = 0; i < Species::kCount; ++i) all[static_cast<std::size_t>(i)] = Wild(i);
    return all;
}

// A ball pack: a small wooden crate with a catching ball sitting in it, lying on the ground. Its
// trigger is what the player's body collects; uncollected, it is gone after 50 seconds.
engine::Template BallsPack() {
    return [](engine::Scene& scene) -> engine::SceneObject& {
        // Built by the first pack and kept for the rest of the program, so each later pack reuses
        // the same mesh.
        static const std::shared_ptr<engine::Mesh> crate = [] {
            auto m = std::make_shared<engine::Mesh>("BallsPack");
            std::vector<engine::Vector3> v, n;
            std::vector<engine::Color> c;
            std::vector<int> t;
            auto box = [&](engine::Vector3 lo, engine::Vector3 hi, engine::Color colour) {
                const engine::Vector3 k[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                                              {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
                const int faces[6][4] = {{4, 5, 6, 7}, {1, 0, 3, 2}, {5, 1, 2, 6}, {0, 4, 7, 3}, {3, 7, 6, 2}, {0, 1, 5, 4}};
                const engine::Vector3 normals[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
                // The material is unlit, so the light is baked into the vertex colours: the wood's
                // red of 0.62 stays 0.62 on top and falls to 0.31 underneath. Each face needs its
                // own four vertices to hold its shade.
                const float shade[6] = {0.8f, 0.7f, 0.85f, 0.75f, 1.0f, 0.5f};   // light from above
                for (int f = 0; f < 6; ++f) {
                    const int first = static_cast<int>(v.size());
                    for (int i : faces[f]) {
                        v.push_back(k[i]);
                        n.push_back(normals[f]);
                        c.push_back({colour.r * shade[f], colour.g * shade[f], colour.b * shade[f], 1});
                    }
                    for (int i : {0, 1, 2, 0, 2, 3}) t.push_back(first + i);
                }
            };
            const engine::Color wood{0.62f, 0.42f, 0.22f, 1}, dark{0.42f, 0.27f, 0.13f, 1};
            box({-0.28f, -0.2f, -0.28f}, {0.28f, -0.16f, 0.28f}, dark);   // the floor
            box({-0.28f, -0.16f, -0.28f}, {0.28f, 0.02f, -0.24f}, wood);  // four walls
            box({-0.28f, -0.16f, 0.24f}, {0.28f, 0.02f, 0.28f}, wood);
            // The side walls stop at z = -0.24 and 0.24, where the front and back walls begin, so
            // the corners do not overlap.
            box({-0.28f, -0.16f, -0.24f}, {-0.24f, 0.02f, 0.24f}, wood);
            box({0.24f, -0.16f, -0.24f}, {0.28f, 0.02f, 0.24f}, wood);
            box({-0.3f, -0.09f, -0.3f}, {0.3f, -0.05f, 0.3f}, dark);     // a band round it
            m->SetVertices(v);
            m->SetNormals(n);
            m->SetColors(c);
            m->SetSubMeshCount(1);
            m->SetTriangles(t, 0);
            return m;
        }();
        // Static because the drawers of the pack and its balls hold its plain address, which must
        // stay valid after this function returns.
        static const engine::Material material(engine::ShaderKind::Unlit);
        engine::SceneObject& pack = scene.CreateObject("BallsPack");
        pack.tag = "BallsPack";
        pack.Add<engine::MeshHolder>(crate);
        pack.Add<engine::MeshDrawer>().SetMaterial(&material);
        for (float dx : {-0.1f, 0.11f}) {   // two balls in the crate
            engine::SceneObject& ball = scene.CreateObject("Ball", &pack.transform());
            ball.transform().SetLocalPosition({dx, 0.02f, dx * 0.6f});
            ball.transform().SetLocalScale(engine::Vector3(0.22f));
            ball.Add<engine::MeshHolder>(CatchingContent::BallMesh());
            ball.Add<engine::MeshDrawer>().SetMaterial(&material);
        }
        auto& volume = pack.Add<engine::SphereCollider>();
        volume.trigger = true;
        volume.radius = 0.4f;
        pack.Add<BallsLiving>();
        return pack;
    };
}

}  // namespace CreatureTemplates
