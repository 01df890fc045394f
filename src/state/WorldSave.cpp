#include "state/WorldSave.h"

#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"

#include <utility>

namespace {

engine::Prefs& Store() { return engine::Prefs::Current(); }

}  // namespace

std::string WorldSave::ChunkKey(int cx, int cy, int cz) {
    return "(" + std::to_string(cx) + " " + std::to_string(cy) + " " + std::to_string(cz) + ")";
}

WorldSeeds WorldSave::LoadOrCreateSeeds() {
    WorldSeeds seeds;
    seeds.rand_vect2 = LoadOrCreateSeed2D();
    seeds.rand_coef = LoadOrCreateSeed3D();
    return seeds;
}

// Exactly 0 in both means "no seed yet": a world keeps its seed even when one half is 0.
engine::Vector2 WorldSave::LoadOrCreateSeed2D() {
    engine::Vector2 seed(Store().GetFloat(kSeed2DX, 0.0f), Store().GetFloat(kSeed2DY, 0.0f));
    if (seed.x != 0.0f || seed.y != 0.0f) return seed;
    seed.x = engine::Random::Range(-100.0f, 100.0f);
    seed.y = engine::Random::Range(-100.0f, 100.0f);
    Store().SetFloat(kSeed2DX, seed.x);
    Store().SetFloat(kSeed2DY, seed.y);
    return seed;
}

float WorldSave::LoadOrCreateSeed3D() {
    float seed = Store().GetFloat(kSeed3D, 0.0f);
    if (seed != 0.0f) return seed;
    seed = engine::Random::Range(0.0f, 1.0f);
    Store().SetFloat(kSeed3D, seed);
    return seed;
}

int WorldSave::StartSize() { return Store().GetInt(kStartSize, 0); }

std::optional<MyTrees> WorldSave::LoadTrees() {
    if (!Store().HasKey(kTrees)) return std::nullopt;
    return engine::FromJson<MyTrees>(Store().GetString(kTrees));
}

void WorldSave::SaveTrees(const MyTrees& trees) { Store().SetString(kTrees, engine::ToJson(trees)); }

std::optional<engine::Vector3> WorldSave::LoadPlayerPosition() {
    if (!Store().HasKey(kPlayerPosition)) return std::nullopt;
    const std::optional<PosPlayer> saved = engine::FromJson<PosPlayer>(Store().GetString(kPlayerPosition));
    if (!saved) return std::nullopt;
    return saved->player_pos;
}

std::string WorldSave::SavePlayerPosition(engine::Vector3 position) {
    std::string text = engine::ToJson(PosPlayer{position});
    Store().SetString(kPlayerPosition, text);
    return text;
}

std::optional<MyBlocks> WorldSave::LoadChunkEdits(std::string_view key) {
    if (!Store().HasKey(key)) return std::nullopt;
    return engine::FromJson<MyBlocks>(Store().GetString(key));
}

void WorldSave::SaveChunkEdits(std::string_view key, const std::vector<BlocksInfo>& edits) {
    MyBlocks record;
    record.blocks = edits;
    Store().SetString(key, engine::ToJson(record));
}

bool WorldSave::SaveWorld(const std::function<void()>& writes) {
    engine::PrefsTransaction save(Store());
    writes();
    return save.Commit();
}

bool WorldSave::WipeAll() {
    engine::PrefsTransaction wipe(Store());
    Store().DeleteAll();
    return wipe.Commit();
}

bool WorldSave::WipeAllBut(std::initializer_list<std::string_view> keptIntegers) {
    engine::PrefsTransaction wipe(Store());
    std::vector<std::pair<std::string_view, int>> kept;
    for (std::string_view key : keptIntegers)
        if (Store().HasKey(key)) kept.emplace_back(key, Store().GetInt(key));
    Store().DeleteAll();
    for (const auto& [key, value] : kept) Store().SetInt(key, value);
    return wipe.Commit();
}
