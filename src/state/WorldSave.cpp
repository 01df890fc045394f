/*
 * Turns the entries of the preferences store into checked world data and back. Saved texts are
 * parsed, unreadable ones are copied aside, and values no world can have are dropped, clamped or
 * replaced before the caller sees them; chunk edits are the exception, handed back as saved for
 * CellOfEdit to judge one by one. All access goes through engine::Prefs::Current(), so a
 * transaction opened by SaveWorld or a wipe covers what the functions here write meanwhile. The
 * only state held between calls is the last player position read.
 */
#include "state/WorldSave.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"

#include <utility>

namespace {

engine::Prefs& Store() { return engine::Prefs::Current(); }

constexpr float kSeed2DLimit = 100.0f;   // the 2D seed is drawn in -100..100

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool InsideBorder(float v) {
    return std::isfinite(v) && std::fabs(v) <= static_cast<float>(WorldSave::kWorldBorder);
}

bool ColumnInsideWorld(engine::Vector2 column) {
    // Integer division: 30000 / 16 + 1 = 1876. The extra column leaves room for the one the border
    // itself cuts through.
    constexpr float limit = WorldSave::kWorldBorder / 16 + 1;
    return Finite(column) && std::fabs(column.x) <= limit && std::fabs(column.y) <= limit;
}

}  // namespace

std::string WorldSave::ChunkKey(int cx, int cy, int cz) {
    return "(" + std::to_string(cx) + " " + std::to_string(cy) + " " + std::to_string(cz) + ")";
}

// The top is inclusive here, so a position at y 512 passes, while CellOfEdit refuses a cell at y
// 512.
bool WorldSave::InsideWorld(engine::Vector3 p) {
    return InsideBorder(p.x) && InsideBorder(p.z) && std::isfinite(p.y) && p.y >= 0.0f &&
           p.y <= static_cast<float>(kWorldTop);
}

// std::clamp does not repair a NaN, so callers check Finite first.
engine::Vector3 WorldSave::ClampToWorld(engine::Vector3 p) {
    constexpr float border = static_cast<float>(kWorldBorder);
    return {std::clamp(p.x, -border, border), std::clamp(p.y, 0.0f, static_cast<float>(kWorldTop)),
            std::clamp(p.z, -border, border)};
}

WorldSeeds WorldSave::LoadOrCreateSeeds() {
    WorldSeeds seeds;
    // Both halves of the seeds come from one generator, so when both are missing, swapping these
    // two lines would give a different world for the same generator state.
    seeds.rand_vect2 = LoadOrCreateSeed2D();
    seeds.rand_coef = LoadOrCreateSeed3D();
    return seeds;
}

// Exactly 0 in both means "no seed yet": a world keeps its seed even when one half is 0.
engine::Vector2 WorldSave::LoadOrCreateSeed2D() {
    engine::Vector2 seed(Store().GetFloat(kSeed2DX, 0.0f), Store().GetFloat(kSeed2DY, 0.0f));
    if (seed.x == 0.0f && seed.y == 0.0f) {
        // none yet
    } else if (Finite(seed) && std::fabs(seed.x) <= kSeed2DLimit && std::fabs(seed.y) <= kSeed2DLimit) {
        return seed;
    } else {
        engine::Debug::LogWarning("The saved world seed (", kSeed2DX, ", ", kSeed2DY, ") = ", seed,
                                  " cannot make terrain; a new seed is drawn, so the world's land is new.");
    }
    seed.x = engine::Random::Range(-kSeed2DLimit, kSeed2DLimit);
    seed.y = engine::Random::Range(-kSeed2DLimit, kSeed2DLimit);
    Store().SetFloat(kSeed2DX, seed.x);
    Store().SetFloat(kSeed2DY, seed.y);
    return seed;
}

float WorldSave::LoadOrCreateSeed3D() {
    float seed = Store().GetFloat(kSeed3D, 0.0f);
    // A stored NaN is not equal to 0, so it reaches the warning below instead of passing for a
    // missing seed.
    if (seed == 0.0f) {
        // none yet
    } else if (std::isfinite(seed) && seed > 0.0f && seed <= 1.0f) {
        return seed;
    } else {
        engine::Debug::LogWarning("The saved world seed ", kSeed3D, " = ", seed,
                                  " cannot make terrain (it must lie in (0, 1]); a new seed is drawn.");
    }
    // 0 would read as "none yet" at the next start and give yet another world.
    do seed = engine::Random::Range(0.0f, 1.0f);
    while (seed == 0.0f);
    Store().SetFloat(kSeed3D, seed);
    return seed;
}

int WorldSave::StartSize() {
    const int saved = Store().GetInt(kStartSize, 0);
    // A stored 9 gives 5 and a stored -2 gives 0. The store is not corrected, so the warning
    // returns with each call until another size is saved.
    const int size = std::clamp(saved, 0, kMaxStartSize);
    if (size != saved)
        engine::Debug::LogWarning("The saved world size ", kStartSize, " = ", saved, " cannot be built; size ",
                                  size, " is used instead.");
    return size;
}

std::optional<MyTrees> WorldSave::LoadTrees() {
    if (!Store().HasKey(kTrees)) return std::nullopt;
    const std::string text = Store().GetString(kTrees);
    std::optional<MyTrees> saved = engine::FromJson<MyTrees>(text);
    if (!saved) {
        KeepAside(kTrees, text);
        return std::nullopt;
    }
    // The sizes are taken before the erasing, since they are the only way to tell afterwards how
    // much was dropped.
    const std::size_t trees = saved->trees.size(), without = saved->not_trees.size();
    std::erase_if(saved->trees, [](const ArrayTrees& tree) {
        return !InsideWorld(tree.coord_tree) || !ColumnInsideWorld(tree.cx_cz_pos);
    });
    std::erase_if(saved->not_trees, [](const ArrayNotTrees& none) { return !ColumnInsideWorld(none.cx_cz_not); });
    // Worked from left to right this stays at or above zero, which matters for an unsigned type:
    // 10 trees cut to 8 and 5 bare columns cut to 4 give 10 - 8 + 5 - 4 = 3.
    const std::size_t dropped = trees - saved->trees.size() + without - saved->not_trees.size();
    if (dropped > 0)
        engine::Debug::LogWarning("The saved trees hold ", dropped,
                                  " records outside the world; they are left out.");
    return saved;
}

void WorldSave::SaveTrees(const MyTrees& trees) { Store().SetString(kTrees, engine::ToJson(trees)); }

namespace {

// The members of "player_pos" that the text leaves out (a member missing would read as 0: the
// bottom layer of rock).
std::string MissingMembers(const engine::OrderedJson& tree) {
    const auto place = tree.is_object() ? tree.find("player_pos") : tree.end();
    if (tree.is_object() && place == tree.end()) return "player_pos";
    if (place == tree.end() || !place->is_object()) return {};   // the reader says what is wrong
    std::string missing;
    for (const char* axis : {"x", "y", "z"})
        if (!place->contains(axis)) missing += missing.empty() ? axis : std::string(", ") + axis;
    return missing;
}

}  // namespace

std::optional<SavedPlace> WorldSave::LoadPlayerPosition() {
    if (!Store().HasKey(kPlayerPosition)) return std::nullopt;
    const std::string text = Store().GetString(kPlayerPosition);
    // Read by more than one part of a start: what is wrong with it is said once.
    struct Read {
        const engine::Prefs* store = nullptr;
        std::string text;
        std::optional<SavedPlace> place;
    };
    static Read last;
    // The remembered answer holds only for the same store and the same text, so a newly saved
    // position is read afresh. An empty answer is remembered too, which keeps unreadable text from
    // being reported again.
    if (last.store == &Store() && last.text == text) return last.place;
    last = {&Store(), text, ReadPlayerPosition(text)};
    return last.place;
}

std::optional<SavedPlace> WorldSave::ReadPlayerPosition(const std::string& text) {
    // The parsed tree is kept beside the record because the record alone cannot tell a missing
    // member from a stored 0.
    const std::optional<engine::OrderedJson> tree = engine::ParseJson(text, PosPlayer::kJsonRecordName);
    const std::optional<PosPlayer> saved = tree ? engine::FromJsonValue<PosPlayer>(*tree) : std::nullopt;
    if (!saved) {
        KeepAside(kPlayerPosition, text);
        return std::nullopt;
    }
    engine::Vector3 position = saved->player_pos;
    if (!Finite(position)) {
        engine::Debug::LogWarning("The saved player position ", kPlayerPosition, " = ", position,
                                  " is no place; the player starts as in a new world.");
        return std::nullopt;
    }
    SavedPlace place{position, false};
    // Clamping comes before the surface case, so x and z are inside the border there as well.
    if (!InsideWorld(position)) place.position = ClampToWorld(position);
    const std::string missing = MissingMembers(*tree);
    // The height is tested on the saved position, as the clamped one is never negative. A saved
    // (40000, -5, 10) becomes (30000, 0, 10) with onSurface set.
    if (!missing.empty() || position.y < 0.0f) {
        place.onSurface = true;
        place.position.y = 0.0f;
        engine::Debug::LogWarning("The saved player position ", kPlayerPosition, " ",
                                  missing.empty() ? "lies below the ground" : "has no " + missing,
                                  "; the player starts on the surface at x ", place.position.x, ", z ",
                                  place.position.z, ".");
    } else if (place.position != position) {
        engine::Debug::LogWarning("The saved player position ", kPlayerPosition, " = ", position,
                                  " lies outside the world; the player starts at ", place.position, ".");
    }
    return place;
}

// Tries "PP.unreadable", then "PP.unreadable-2", up to "-100" for the key "PP". A name holding
// other text is skipped and never overwritten; a name already holding this text is returned
// without a new write or warning. A failed write also gives nothing, so an empty result means no
// copy was made.
std::optional<std::string> WorldSave::KeepAside(std::string_view key, std::string_view text) {
    constexpr int kNames = 100;
    for (int n = 1; n <= kNames; ++n) {
        std::string aside = std::string(key) + ".unreadable" + (n > 1 ? "-" + std::to_string(n) : "");
        if (Store().HasKey(aside)) {
            if (Store().GetString(aside) == text) return aside;   // kept at an earlier start
            continue;
        }
        if (!Store().SetString(aside, text)) return std::nullopt;
        engine::Debug::LogWarning("The unreadable saved \"", key, "\" is kept as \"", aside, "\".");
        return aside;
    }
    return std::nullopt;
}

std::string WorldSave::SavePlayerPosition(engine::Vector3 position) {
    // An x of 30005 is stored as 30000, so the next load finds the place inside the world and has
    // nothing to warn about.
    if (Finite(position)) position = ClampToWorld(position);
    std::string text = engine::ToJson(PosPlayer{position});
    Store().SetString(kPlayerPosition, text);
    return text;
}

bool WorldSave::HasChunkEdits(std::string_view key) { return Store().HasKey(key); }

std::optional<MyBlocks> WorldSave::LoadChunkEdits(std::string_view key) {
    if (!Store().HasKey(key)) return std::nullopt;
    const std::string text = Store().GetString(key);
    std::optional<MyBlocks> saved = engine::FromJson<MyBlocks>(text);
    // Absent and unreadable lists both come back empty; HasChunkEdits tells them apart, since the
    // original text stays under its key.
    if (!saved) KeepAside(key, text);
    return saved;
}

void WorldSave::SaveChunkEdits(std::string_view key, const std::vector<BlocksInfo>& edits) {
    MyBlocks record;
    record.blocks = edits;
    Store().SetString(key, engine::ToJson(record));
}

std::optional<SavedCell> WorldSave::CellOfEdit(const BlocksInfo& edit) {
    const engine::Vector3 p = edit.block_pos;
    if (!Finite(p)) return std::nullopt;
    // Converting a float too large for int is undefined, so each coordinate is first limited to
    // 1e9, which fits an int and is still far enough out to be refused below. Truncation comes
    // before the range checks: x -3.7 is cell -3, y 511.9 is cell 511, and y -0.5 counts as cell
    // 0.
    const SavedCell cell{static_cast<int>(std::trunc(std::clamp(p.x, -1e9f, 1e9f))),
                         static_cast<int>(std::trunc(std::clamp(p.y, -1e9f, 1e9f))),
                         static_cast<int>(std::trunc(std::clamp(p.z, -1e9f, 1e9f)))};
    if (std::abs(cell.x) > kWorldBorder || std::abs(cell.z) > kWorldBorder) return std::nullopt;
    if (cell.y < 0 || cell.y >= kWorldTop) return std::nullopt;
    return cell;
}

std::vector<int> WorldSave::SavedChunkLayers(int cx, int cz) {
    // The closing space keeps column 3 from matching the keys of column 30.
    const std::string prefix = "(" + std::to_string(cx) + " ";
    std::vector<int> layers;
    for (const std::string& key : Store().KeysWithPrefix(prefix)) {
        const char* first = key.data() + prefix.size();
        const char* last = key.data() + key.size();
        int cy = 0;
        // Parsing stops at the first character that is no digit, so this reads only cy; the rest
        // of the key is checked by rebuilding it.
        if (std::from_chars(first, last, cy).ec != std::errc{}) continue;
        // Only the exact name of a chunk of this column counts (no "+3", no "03", no other column).
        if (key != ChunkKey(cx, cy, cz)) continue;
        // 512 / 16 gives 32 layers, so 0 to 31 are accepted.
        if (cy < 0 || cy >= kWorldTop / 16) continue;
        layers.push_back(cy);
    }
    // Sorted as numbers, because in text order layer 10 would come before layer 2.
    std::sort(layers.begin(), layers.end());
    return layers;
}

bool WorldSave::SaveWorld(const std::function<void()>& writes) {
    engine::PrefsTransaction save(Store());
    // The callback gets no store, so only what it writes to the current one belongs to this
    // transaction.
    writes();
    return save.Commit();
}

// Nothing is spared: settings such as the volumes and the copies made by KeepAside go too.
bool WorldSave::WipeAll() {
    engine::PrefsTransaction wipe(Store());
    Store().DeleteAll();
    return wipe.Commit();
}

bool WorldSave::WipeAllBut(std::initializer_list<std::string_view> keptIntegers,
                           const std::function<void()>& firstWrites) {
    engine::PrefsTransaction wipe(Store());
    // The values must be copied out before DeleteAll, which removes them with the rest. The keys
    // are only views, valid for the length of this call.
    std::vector<std::pair<std::string_view, int>> kept;
    for (std::string_view key : keptIntegers)
        if (Store().HasKey(key)) kept.emplace_back(key, Store().GetInt(key));
    Store().DeleteAll();
    for (const auto& [key, value] : kept) Store().SetInt(key, value);
    // Running last, these writes win over a kept value of the same key.
    if (firstWrites) firstWrites();
    return wipe.Commit();
}
