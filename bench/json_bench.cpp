// Saved records read with limits. A saved position with N extra members is refused in one pass
// before it is parsed; an edit list of the same length, read in full, is the floor it is held to
// (the ratio refused / read is what we watch, at 100k and 1M members: it must stay well under 1,
// and each grows linearly). The parser without the limits, on the same position, is the cost the
// limits take away: the ordered object searches its members at every insert.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"

namespace {

struct Position {
    engine::Vector3 player_pos{0.0f};
    JSON_RECORD(Position, player_pos)
};

struct Edit {
    std::string name_block;
    engine::Vector3 block_pos{0.0f};
    bool set_destroy = false;
    int direction = 0;
    JSON_RECORD(Edit, name_block, block_pos, set_destroy, direction)
};

struct Edits {
    std::vector<Edit> blocks;
    JSON_RECORD(Edits, blocks)
};

std::string PositionWithMembers(std::size_t members) {
    std::string text = R"({"player_pos":{"x":1.0,"y":2.0,"z":3.0})";
    for (std::size_t i = 0; i < members; ++i) text += ",\"m" + std::to_string(i) + "\":0";
    return text + "}";
}

// An edit list at least as long as the text it is compared with.
std::string EditListOfLength(std::size_t bytes) {
    Edits edits;
    const Edit one{"Stone", {1.0f, 2.0f, 3.0f}, true, 1};
    const std::size_t each = engine::ToJson(Edits{{one}}).size() - 12;
    edits.blocks.assign(bytes / each + 1, one);
    return engine::ToJson(edits);
}

void BM_RefuseManyMembers(benchmark::State& state) {
    const std::string text = PositionWithMembers(static_cast<std::size_t>(state.range(0)));
    engine::Debug::Capture quiet;
    for (auto _ : state) {
        auto read = engine::FromJson<Position>(text);
        if (read) state.SkipWithError("a record beyond the limits was read");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReadEditListOfTheSameLength(benchmark::State& state) {
    const std::string text = EditListOfLength(PositionWithMembers(static_cast<std::size_t>(state.range(0))).size());
    for (auto _ : state) {
        auto read = engine::FromJson<Edits>(text);
        if (!read) state.SkipWithError("the edit list did not read");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseManyMembersWithoutLimits(benchmark::State& state) {
    const std::string text = PositionWithMembers(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto tree = engine::OrderedJson::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_RefuseManyMembers)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEditListOfTheSameLength)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseManyMembersWithoutLimits)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
