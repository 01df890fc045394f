// How the creatures look: one description per line of evolution (body plan, size, colours and
// the pieces it carries), from which every stage of the line is drawn. Later stages of a line
// keep its plan and colours, so they read as the same family, and grow bigger and more ornate:
// a ridge along the back at stage 1, spikes, a brighter crest and richer colours at stage 2.
#pragma once

#include <array>
#include <string_view>

#include "engine/math/Color.h"

enum class BodyPlan { FourLegs, TwoLegs, Bird, Bug, Blob, Ghost, Swimmer };
enum class Ears { None, Pointy, Long, Round, Frills };
enum class Horns { None, Antlers, Spikes, Single, Crest };
enum class Tail { None, Short, Long, Flame, Fluffy, Fin, Curl };
enum class Wings { None, Leathery, Feathered, Insect };

struct LineLook {
    std::string_view line;   // the base species of the line
    BodyPlan plan;
    float size;              // height in blocks at stage 0
    engine::Color32 body, belly, accent;
    Ears ears;
    Horns horns;
    Tail tail;
    Wings wings;
    int wingsFromStage;      // the stage at which the wings appear (3: never)
    bool fins;
    bool shell;
    bool bigEyes;
};

// One species' look: its line's description at its stage.
struct CreatureLook {
    int species = -1;
    int stage = 0;
    LineLook line{};
    float size = 1.0f;                // its height in blocks
    engine::Color32 body, belly, accent;
    bool ridge = false;               // a row of accent blocks along the back
    bool spikes = false;              // taller spikes along the back
    bool wings = false;
};

namespace CreatureLooks {

const std::array<LineLook, 28>& Lines();   // in the order of Species::Lines()
CreatureLook Of(int species);              // nothing (species -1) for an index outside 0..71

}  // namespace CreatureLooks
