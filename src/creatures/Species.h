// The 72 species of creatures. A species is known by its name and by that name's place in the one
// species list, its index, which selects its creature template, its companion template and its
// pictures. The stages of a line (base, evolved, super-evolved) are separate species; a creature's
// stage comes from its two flags.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Species {

constexpr int kCount = 72;

// In species order; the spawner's All_zindle and the bag's lookup both follow it.
const std::array<std::string_view, kCount>& Names();
std::string_view NameAt(int index);   // empty outside 0..71

// The index of `name` (exact, case-sensitive), or -1 for a name that is no species (or none at
// all). -1 always means "no template, no picture"; never use it as an index.
int GetZindleAtName(std::string_view name);
int GetZindleAtName(const char* name);
bool IsValidIndex(int index);

// The stage a creature's flags give: 2 with both, 1 with `evolve` alone, 0 otherwise (a template
// with only `superEvolve` counts as stage 0 for its icon).
int StageOf(bool evolve, bool superEvolve);
// The odds text a wild creature shows above itself; nothing with `superEvolve` alone (the
// panel's own text stays). These texts are the game's: they are not the capture rule's odds.
std::optional<std::string> OddsLabel(bool evolve, bool superEvolve);

// The stage its name gives (Evolve prefix or suffix: 1, SuperEvolve suffix: 2), for the flags the
// templates carry.
int StageOfName(std::string_view name);

// The lines of evolution: the species index at each stage, -1 where a line has no such stage.
struct Line {
    std::string_view base;
    std::array<int, 3> stages;
};
const std::array<Line, 28>& Lines();
// The line a species belongs to (its index in Lines()) and its stage in it; -1 for no species.
int LineOf(int index);

}  // namespace Species
