// A second, simpler spawner with 14 slots of its own (the older creatures, with the duck line
// named "Utka"): it places a batch from one slot and replaces a creature that is gone by one from
// a free slot. Nothing in the game drives it; its operations are entry points.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"

class Map;

class SpigSpawn : public engine::Component {
public:
    static constexpr int kSlots = 14;
    static constexpr int kBatch = 10;
    static constexpr int kMostAttempts = 4096;   // per placement: low land all round gives up

    engine::Ref<Map> map;
    std::array<engine::Template, kSlots> quibbets;
    std::array<bool, kSlots> is_zindle_exist{};
    bool start_game = false;
    engine::Vector3 rand_vc{0.0f};
    float radius = 0.0f;
    float time_start = 0.0f;
    engine::Ref<engine::SceneObject> player;
    int mediana_urovnei = 0;
    int set_this_level = 0;
    int rand_pos_massiv = 0;
    bool check_med = false;

    void OnCreate() override;   // finds the map and the player

    // The slot of a name in the 14-slot list; 0 for any other name.
    static int GetIndexOfMassiv(std::string_view tag);
    static int GetIndexOfMassiv(const char* tag);

    int Animal_spawn();                 // places 10 of slot rand_pos_massiv; answers how many
    bool Im_Destroy(std::string_view tag);   // false when nothing could be placed

    // A place on high ground: the point (x, top + 0.5, z), or nothing after kMostAttempts draws.
    std::optional<engine::Vector3> FindPlace();
};
