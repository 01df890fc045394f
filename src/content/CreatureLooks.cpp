/*
 * Turns a species index into a finished description of its look. The table holds one entry per
 * line of evolution, and Of finds the species' line and its stage there, then derives size,
 * colours and ornaments from the two. Nothing is cached or changed between calls: each returns a
 * fresh value computed from constant tables. The table is matched to Species::Lines() by position
 * and not by name, so both must keep the same order.
 */
#include "content/CreatureLooks.h"

#include <algorithm>

#include "creatures/Species.h"

namespace {

using C = engine::Color32;

// clang-format off
constexpr std::array<LineLook, 28> kLines = {{
    //  line          plan                size  body              belly             accent            ears           horns           tail           wings             wingsFrom fins  shell  bigEyes
    {"Charm",      BodyPlan::TwoLegs,  0.80f, {240, 128, 48, 255}, {250, 222, 150, 255}, {255, 196, 40, 255},  Ears::None,   Horns::None,    Tail::Flame,  Wings::Leathery,  2, false, false, false},
    {"Bulb",       BodyPlan::FourLegs, 0.70f, {96, 186, 160, 255}, {176, 232, 196, 255}, {62, 146, 64, 255},   Ears::Pointy, Horns::None,    Tail::None,   Wings::None,      3, false, true,  false},
    {"Bee",        BodyPlan::Bug,      0.60f, {242, 200, 40, 255}, {44, 40, 40, 255},    {236, 244, 255, 255}, Ears::None,   Horns::Single,  Tail::Short,  Wings::Insect,    0, false, false, false},
    {"Olen",       BodyPlan::FourLegs, 0.90f, {152, 100, 60, 255}, {224, 192, 142, 255}, {236, 222, 190, 255}, Ears::Pointy, Horns::Antlers, Tail::Short,  Wings::None,      3, false, false, false},
    {"Cherepaha",  BodyPlan::FourLegs, 0.60f, {112, 172, 232, 255}, {242, 222, 160, 255}, {164, 102, 52, 255}, Ears::Round,  Horns::None,    Tail::Curl,   Wings::None,      3, false, true,  false},
    {"Puck",       BodyPlan::Blob,     0.60f, {250, 220, 60, 255}, {252, 242, 182, 255}, {230, 70, 50, 255},   Ears::Long,   Horns::None,    Tail::Short,  Wings::None,      3, false, false, false},
    {"Dragon",     BodyPlan::TwoLegs,  1.00f, {232, 112, 42, 255}, {250, 212, 122, 255}, {40, 142, 142, 255},  Ears::Pointy, Horns::Single,  Tail::Flame,  Wings::Leathery,  0, false, false, false},
    {"IceDragon",  BodyPlan::Swimmer,  1.00f, {164, 212, 250, 255}, {242, 250, 255, 255}, {62, 122, 202, 255}, Ears::Frills, Horns::Single,  Tail::Fin,    Wings::None,      3, true,  false, false},
    {"Kaplya",     BodyPlan::Blob,     0.55f, {72, 142, 232, 255}, {172, 212, 250, 255}, {240, 250, 255, 255}, Ears::None,   Horns::None,    Tail::None,   Wings::None,      3, false, false, true},
    {"Duck",       BodyPlan::Bird,     0.60f, {250, 212, 72, 255}, {252, 246, 222, 255}, {242, 142, 40, 255},  Ears::None,   Horns::None,    Tail::Short,  Wings::Feathered, 0, false, false, false},
    {"Rat",        BodyPlan::FourLegs, 0.50f, {152, 102, 172, 255}, {232, 212, 172, 255}, {242, 152, 172, 255}, Ears::Round, Horns::None,    Tail::Long,   Wings::None,      3, false, false, false},
    {"Rabbit",     BodyPlan::TwoLegs,  0.60f, {242, 226, 192, 255}, {255, 252, 242, 255}, {242, 162, 182, 255}, Ears::Long,  Horns::None,    Tail::Fluffy, Wings::None,      3, false, false, false},
    {"Mew",        BodyPlan::TwoLegs,  0.55f, {250, 172, 202, 255}, {255, 222, 236, 255}, {192, 142, 222, 255}, Ears::Round, Horns::None,    Tail::Long,   Wings::None,      3, false, false, true},
    {"Gengar",     BodyPlan::Ghost,    0.80f, {112, 72, 152, 255}, {162, 122, 192, 255}, {222, 50, 62, 255},   Ears::Pointy, Horns::Spikes,  Tail::Short,  Wings::None,      3, false, false, false},
    {"Eve",        BodyPlan::FourLegs, 0.60f, {172, 112, 60, 255}, {242, 222, 172, 255}, {252, 242, 212, 255}, Ears::Long,   Horns::None,    Tail::Fluffy, Wings::None,      3, false, false, false},
    {"Bat",        BodyPlan::Blob,     0.55f, {82, 112, 202, 255}, {192, 152, 212, 255}, {122, 62, 152, 255},  Ears::Pointy, Horns::None,    Tail::None,   Wings::Leathery,  0, false, false, false},
    {"Bird",       BodyPlan::Bird,     0.60f, {162, 112, 72, 255}, {242, 222, 182, 255}, {222, 82, 52, 255},   Ears::None,   Horns::Crest,   Tail::Long,   Wings::Feathered, 0, false, false, false},
    {"Lisa",       BodyPlan::FourLegs, 0.65f, {232, 102, 42, 255}, {252, 246, 236, 255}, {72, 42, 32, 255},    Ears::Pointy, Horns::None,    Tail::Fluffy, Wings::None,      3, false, false, false},
    {"Mulchax",    BodyPlan::Blob,     0.90f, {42, 92, 102, 255},  {232, 222, 182, 255}, {22, 52, 62, 255},    Ears::Round,  Horns::None,    Tail::None,   Wings::None,      3, false, false, false},
    {"NewRat",     BodyPlan::FourLegs, 0.50f, {152, 112, 82, 255}, {212, 182, 142, 255}, {252, 252, 252, 255}, Ears::Round,  Horns::None,    Tail::Long,   Wings::None,      3, false, false, true},
    {"Waterboy",   BodyPlan::TwoLegs,  0.70f, {62, 122, 222, 255}, {202, 222, 250, 255}, {242, 242, 252, 255}, Ears::Frills, Horns::None,    Tail::Fin,    Wings::None,      3, true,  false, false},
    {"Horsea",     BodyPlan::Swimmer,  0.60f, {102, 182, 232, 255}, {242, 232, 172, 255}, {42, 92, 172, 255},  Ears::Frills, Horns::Crest,   Tail::Curl,   Wings::None,      3, true,  false, false},
    {"Squirtfire", BodyPlan::TwoLegs,  0.70f, {222, 62, 52, 255},  {252, 202, 82, 255},  {252, 242, 122, 255}, Ears::Pointy, Horns::None,    Tail::Flame,  Wings::None,      3, false, false, false},
    {"Treck",      BodyPlan::TwoLegs,  0.70f, {92, 192, 92, 255},  {222, 242, 152, 255}, {222, 82, 62, 255},   Ears::None,   Horns::Crest,   Tail::Long,   Wings::None,      3, false, false, false},
    {"Dino",       BodyPlan::FourLegs, 0.80f, {142, 142, 152, 255}, {202, 202, 192, 255}, {92, 92, 102, 255},  Ears::None,   Horns::Spikes,  Tail::Long,   Wings::None,      3, false, false, false},
    {"PsyDuck",    BodyPlan::Bird,     0.70f, {242, 202, 92, 255}, {252, 242, 202, 255}, {92, 182, 222, 255},  Ears::None,   Horns::Crest,   Tail::Short,  Wings::None,      3, false, false, true},
    {"Frog",       BodyPlan::FourLegs, 0.50f, {72, 172, 162, 255}, {192, 232, 202, 255}, {32, 112, 92, 255},   Ears::None,   Horns::None,    Tail::None,   Wings::None,      3, false, false, true},
    {"Pin",        BodyPlan::FourLegs, 0.50f, {142, 102, 72, 255}, {232, 212, 182, 255}, {82, 62, 52, 255},    Ears::Round,  Horns::Spikes,  Tail::Short,  Wings::None,      3, false, false, false},
}};
// clang-format on

engine::Color32 Mix(engine::Color32 a, engine::Color32 b, float t) {
    // Moves one channel from x towards y by the share t. Adding 0.5 before the cast, which drops
    // the fraction, rounds to the nearest whole number: from 128 to 196 at 0.12 gives 136.66 and
    // so 136. The subtraction is done in floats because y may be smaller than x: from 48 to 40
    // gives 47.54 and so 47. With t from 0 to 1 the result stays between the two inputs and fits a
    // byte.
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
    };
    // The result is opaque whatever the alpha of the inputs.
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

}  // namespace

namespace CreatureLooks {

// Exposes the table itself by reference; being constant data, it stays valid for the whole run.
const std::array<LineLook, 28>& Lines() { return kLines; }

// Combines the line's entry with the stage of the species. The unmodified entry travels along in
// look.line, so a caller can read the plan, ears, horns and tail there, but should take size,
// colours and wings from the outer fields, which have the stage applied.
CreatureLook Of(int species) {
    CreatureLook look;
    const int line = Species::LineOf(species);
    // An index that belongs to no line returns the defaults, recognisable by species -1. The test
    // has to come before the lookups below, where a negative line cast to an unsigned type would
    // become a huge index.
    if (line < 0) return look;
    const auto& stages = Species::Lines()[static_cast<std::size_t>(line)].stages;
    // The stage is the position of the species within its line: the first entry is stage 0, the
    // next stage 1, and so on.
    const int stage = static_cast<int>(std::find(stages.begin(), stages.end(), species) - stages.begin());
    look.species = species;
    look.stage = stage;
    // Uses the index found in Species::Lines() on this table, so inserting or moving an entry in
    // just one of them would give species the look of another line.
    look.line = kLines[static_cast<std::size_t>(line)];
    // The table gives the height at stage 0, and the factors apply to that base, not to the stage
    // before. For the first entry, 0.80 becomes 1.08 at stage 1 and 1.36 at stage 2.
    look.size = look.line.size * (stage == 0 ? 1.0f : stage == 1 ? 1.35f : 1.7f);
    // Later stages deepen the body towards the accent colour: the same family, richer.
    look.body = Mix(look.line.body, look.line.accent, 0.12f * static_cast<float>(stage));
    // The belly keeps the line's colour at each stage, which leaves a constant mark of the family
    // while the body shifts.
    look.belly = look.line.belly;
    // The last stage alone takes a quarter step towards a pale yellow: the first entry's accent of
    // 255, 196, 40 becomes 255, 206, 60. The body above was mixed with the plain accent, so this
    // brightening does not reach it.
    look.accent = stage == 2 ? Mix(look.line.accent, {255, 236, 120, 255}, 0.25f) : look.line.accent;
    // Ornaments add up: stage 2 has both the ridge and the spikes, since it passes both tests.
    look.ridge = stage >= 1;
    look.spikes = stage >= 2;
    // Needs both a wing type and a late enough stage. The first entry has 2 here and gets its
    // wings at the last stage, while the third has 0 and is winged from the start. This flag, not
    // look.line.wings, says whether the creature has wings now.
    look.wings = look.line.wings != Wings::None && stage >= look.line.wingsFromStage;
    return look;
}

}  // namespace CreatureLooks
