// Saved text comes from outside: a hand-edited or truncated store must not crash the game, fill
// its memory or give a world of water. Values no world can have are told once and left out,
// brought inside the world, or replaced.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "state/WorldSave.h"

namespace {

// Each loading test fills a scoped store with raw values, calls a WorldSave function and checks
// what comes back, and most also check what was logged. Debug::Capture is opened after the store
// is filled, so only messages from the load itself are counted. What happens to the store differs
// by kind: seeds that had to be drawn anew are written back, while the start size and the player
// position stay as they were stored. Unreadable records gain a copy under a second key. The limits
// checked are 30000 blocks either way in x and z, and heights from 0 up.
constexpr float kInf = std::numeric_limits<float>::infinity();

}  // namespace

TEST(SavedSeeds, ASeedThatCannotMakeTerrainIsDrawnAnewStoredAndTold) {
    // The 3D seed (First) and the 2D seed (First1 with First2) are judged separately, so a bad one
    // must not cost the world the good one.
    struct Case { const char* name; float first, first1, first2; bool keeps3D, keeps2D; };
    for (const Case& c : {Case{"good seeds", 0.3717f, 12.5f, -33.25f, true, true},
                          Case{"3D seed 1 is still one", 1.0f, 12.5f, -33.25f, true, true},
                          Case{"one half of the 2D seed 0", 0.5f, 0.0f, 7.0f, true, true},
                          Case{"3D seed above 1", 1.5f, 12.5f, -33.25f, false, true},
                          Case{"3D seed below 0", -0.25f, 12.5f, -33.25f, false, true},
                          Case{"3D seed infinite", kInf, 12.5f, -33.25f, false, true},
                          Case{"2D seed huge", 0.5f, 1e30f, 3.0f, true, false},
                          Case{"2D seed beyond 100", 0.5f, 3.0f, -100.5f, true, false},
                          Case{"2D seed infinite", 0.5f, -kInf, 3.0f, true, false}}) {
        SCOPED_TRACE(c.name);
        engine::ScopedCurrentPrefs prefs;
        // A fixed generator state makes the replacement seeds the same on every run.
        engine::Random::Seed(9);
        prefs->SetFloat("First", c.first);
        prefs->SetFloat("First1", c.first1);
        prefs->SetFloat("First2", c.first2);
        engine::Debug::Capture log;
        const WorldSeeds seeds = WorldSave::LoadOrCreateSeeds();
        // The negated flags add up as integers, one warning for each seed replaced: a 3D seed of
        // 1.5 gives 1 + 0 = 1, good seeds give 0.
        EXPECT_EQ(log.warnings().size(), static_cast<std::size_t>(!c.keeps3D + !c.keeps2D));
        // Comparing the equality with the flag tests both directions: a kept seed must be
        // unchanged, a refused one must really differ.
        EXPECT_EQ(seeds.rand_coef == c.first, c.keeps3D);
        EXPECT_GT(seeds.rand_coef, 0.0f);
        EXPECT_LE(seeds.rand_coef, 1.0f);
        // The pair stands or falls as one: for (3, -100.5) the first half is in range, yet the
        // vector read back must differ from the stored one.
        EXPECT_EQ(seeds.rand_vect2 == engine::Vector2(c.first1, c.first2), c.keeps2D);
        EXPECT_LE(std::fabs(seeds.rand_vect2.x), 100.0f);
        EXPECT_LE(std::fabs(seeds.rand_vect2.y), 100.0f);
        // What was drawn is what the next start reads.
        EXPECT_EQ(prefs->GetFloat("First"), seeds.rand_coef);
        EXPECT_EQ(prefs->GetFloat("First1"), seeds.rand_vect2.x);
        EXPECT_EQ(prefs->GetFloat("First2"), seeds.rand_vect2.y);
    }
}

TEST(SavedStartSize, IsHeldToTheSizesAWorldCanBeBuiltWith) {
    struct Case { int saved; int size; bool told; };
    // Sizes 0 to 5 are in range and anything else goes to the nearer end. 46341 is the first int
    // whose square no longer fits in 32 bits. The lowest int is written as a subtraction because
    // 2147483648 alone is no int literal.
    for (auto [saved, size, told] : {Case{3, 3, false}, Case{0, 0, false}, Case{5, 5, false}, Case{6, 5, true},
                                     Case{1000, 5, true}, Case{46341, 5, true}, Case{2147483647, 5, true},
                                     Case{-1, 0, true}, Case{-2147483647 - 1, 0, true}}) {
        SCOPED_TRACE(saved);
        engine::ScopedCurrentPrefs prefs;
        prefs->SetInt("StartSize", saved);
        engine::Debug::Capture log;
        EXPECT_EQ(WorldSave::StartSize(), size);
        EXPECT_EQ(log.Contains("StartSize"), told);
        EXPECT_EQ(prefs->GetInt("StartSize"), saved);   // the store is left as it is
    }
}

TEST(SavedPlayerPosition, FarOutIsBroughtInsideTheBorderAndNoPlaceAtAllIsNone) {
    using Place = std::optional<SavedPlace>;
    struct Case { const char* text; Place read; bool told; };
    // The flag in SavedPlace is false when the stored height is used and true when only x and z
    // count, in which case y is 0.
    const auto at = [](float x, float y, float z) { return Place(SavedPlace{{x, y, z}, false}); };
    const auto surface = [](float x, float z) { return Place(SavedPlace{{x, 0.0f, z}, true}); };
    // Coordinates are clamped one by one: x 1e6 becomes 30000 while y 63 stays, and y 1e9 becomes
    // 512. 1e39 is beyond the largest float, about 3.4e38, so there is no number to clamp and no
    // place is returned.
    for (const Case& c : {Case{R"({"player_pos":{"x":-20.5,"y":63.0,"z":40.25}})", at(-20.5f, 63, 40.25f), false},
                          Case{R"({"player_pos":{"x":1e6,"y":63.0,"z":1e6}})", at(30000, 63, 30000), true},
                          Case{R"({"player_pos":{"x":-1e5,"y":63.0,"z":5}})", at(-30000, 63, 5), true},
                          Case{R"({"player_pos":{"x":1,"y":1e9,"z":5}})", at(1, 512, 5), true},
                          // Below the bottom, or with members missing (each would read as 0, in
                          // the bottom layer of rock): on the surface of the column.
                          Case{R"({"player_pos":{"x":1,"y":-40,"z":5}})", surface(1, 5), true},
                          Case{R"({"player_pos":{"x":1,"y":-0.5,"z":5}})", surface(1, 5), true},
                          Case{R"({"player_pos":{"x":3,"z":4}})", surface(3, 4), true},
                          Case{R"({"player_pos":{}})", surface(0, 0), true},
                          Case{R"({})", surface(0, 0), true},
                          Case{R"({"player_pos":{"x":1e6,"z":-4}})", surface(30000, -4), true},
                          Case{R"({"player_pos":{"x":1e39,"y":2,"z":5}})", std::nullopt, true},
                          Case{R"({"player_pos":{"x":1,"y":2)", std::nullopt, true}}) {
        SCOPED_TRACE(c.text);
        engine::ScopedCurrentPrefs prefs;
        prefs->SetString("PP", c.text);
        engine::Debug::Capture log;
        // The capture has to be ended by GetCapturedStderr in the same pass, since googletest
        // allows only one stderr capture at a time.
        testing::internal::CaptureStderr();
        EXPECT_EQ(WorldSave::LoadPlayerPosition(), c.read);
        const std::string said = testing::internal::GetCapturedStderr();   // the reader tells of unparsable text
        EXPECT_EQ(!log.warnings().empty() || !said.empty(), c.told);
        // Held in a local so that begin and end below belong to the same vector.
        const std::vector<std::string> warnings = log.warnings();
        // With x 1e6 and no y, two things are put right, but the player still gets one message
        // about the position.
        EXPECT_LE(std::count_if(warnings.begin(), warnings.end(),
                                [](const std::string& w) { return w.find("player position") != std::string::npos; }),
                  1);   // said once
        EXPECT_EQ(prefs->GetString("PP"), c.text);
    }
    // A round trip through the game's own save: 40000 and -31000.5 come back on the border, and
    // the height of 60 is kept, so the flag stays false.
    engine::ScopedCurrentPrefs prefs;
    WorldSave::SavePlayerPosition({40000.0f, 60.0f, -31000.5f});
    EXPECT_EQ(WorldSave::LoadPlayerPosition(), (SavedPlace{{30000, 60, -30000}, false}));
}

// What cannot be read is kept under a backup key before anything replaces it, once per text.
TEST(SavedRecords, AnUnreadableOneIsKeptAsideUnderABackupKeyOnce) {
    // The loaders return different types, so each is reduced to whether it gave a value.
    struct Case { const char* key; std::function<bool()> load; };
    const Case cases[] = {
        {"PP", [] { return WorldSave::LoadPlayerPosition().has_value(); }},
        {"Trees", [] { return WorldSave::LoadTrees().has_value(); }},
        {"(0 3 -1)", [] { return WorldSave::LoadChunkEdits("(0 3 -1)").has_value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::ScopedCurrentPrefs prefs;
        const std::string key = c.key;
        prefs->SetString(key, R"({"cut short)");
        // The first backup name is already taken, so the loader has to move on to the next free
        // one instead of overwriting older text.
        prefs->SetString(key + ".unreadable", "kept from before");
        engine::Debug::Capture log;
        EXPECT_FALSE(c.load());
        EXPECT_FALSE(c.load());   // the next start: the same text is not kept twice
        EXPECT_EQ(prefs->GetString(key + ".unreadable"), "kept from before");
        EXPECT_EQ(prefs->GetString(key + ".unreadable-2"), R"({"cut short)");
        // A third name would appear here if the second load had copied the same text again.
        EXPECT_FALSE(prefs->HasKey(key + ".unreadable-3"));
        EXPECT_TRUE(log.Contains(key + ".unreadable-2"));
    }
    engine::ScopedCurrentPrefs prefs;
    // The start of this key is a well-formed chunk key, so a match on the prefix alone would
    // report layer 3.
    prefs->SetString("(0 3 -1).unreadable", "x");
    EXPECT_TRUE(WorldSave::SavedChunkLayers(0, -1).empty());   // a backup is no chunk's list
}

TEST(SavedTrees, RecordsOutsideTheWorldAreLeftOutAndToldOnce) {
    engine::ScopedCurrentPrefs prefs;
    // Three of the five records are bad: a tree at x 8e9, a tree whose position is fine but whose
    // cx_cz_pos is 1e30, and a not_trees entry at -1e12.
    prefs->SetString("Trees", R"({"trees":[)"
                              R"({"coord_tree":{"x":8.0,"y":60.0,"z":8.0},"cx_cz_pos":{"x":0.0,"y":0.0}},)"
                              R"({"coord_tree":{"x":8e9,"y":60.0,"z":8.0},"cx_cz_pos":{"x":5e8,"y":0.0}},)"
                              R"({"coord_tree":{"x":24.0,"y":60.0,"z":8.0},"cx_cz_pos":{"x":1e30,"y":0.0}}],)"
                              R"("not_trees":[{"cx_cz_not":{"x":1.0,"y":-2.0}},{"cx_cz_not":{"x":-1e12,"y":0.0}}]})");
    engine::Debug::Capture log;
    const std::optional<MyTrees> trees = WorldSave::LoadTrees();
    ASSERT_TRUE(trees);
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ(trees->trees.size(), 1u);
    EXPECT_EQ(trees->trees[0].coord_tree, engine::Vector3(8, 60, 8));
    ASSERT_EQ(trees->not_trees.size(), 1u);
    EXPECT_EQ(trees->not_trees[0].cx_cz_not, engine::Vector2(1, -2));
    // Both lists share one warning carrying the total, 2 trees + 1 not_trees entry = 3.
    EXPECT_EQ(log.warnings().size(), 1u);
    EXPECT_TRUE(log.Contains("3 records"));
}

TEST(SavedEdits, TheCellOfAnEditIsItsPositionTruncatedInsideTheWorldOrNone) {
    struct Case { engine::Vector3 pos; std::optional<SavedCell> cell; };
    // Truncation goes toward zero, so -7.9 gives -7 where rounding down would give -8. The border
    // of 30000 is itself inside; heights run from 0 to 511.
    for (auto [pos, cell] : {Case{{3, 52, -7}, SavedCell{3, 52, -7}},
                             Case{{3.9f, 52.5f, -7.9f}, SavedCell{3, 52, -7}},
                             Case{{30000, 0, -30000}, SavedCell{30000, 0, -30000}},
                             Case{{30001, 5, 0}, std::nullopt},
                             Case{{0, 5, -1e5f}, std::nullopt},
                             Case{{0, -1, 0}, std::nullopt},
                             Case{{0, 511, 0}, SavedCell{0, 511, 0}},
                             Case{{0, 512, 0}, std::nullopt},
                             Case{{kInf, 5, 0}, std::nullopt},
                             Case{{0, std::nanf(""), 0}, std::nullopt},
                             Case{{3.4e38f, 5, 0}, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << pos.x << " " << pos.y << " " << pos.z);
        // Converting a NaN, an infinity or 3.4e38 to int is undefined in C++, so the range has to
        // be settled on the float before any conversion.
        EXPECT_EQ(WorldSave::CellOfEdit({"Stone", pos, true, 1}), cell);
    }
}

TEST(SavedEdits, TheLayersOfAColumnAreTheExactChunkKeysOfThatColumn) {
    engine::ScopedCurrentPrefs prefs;
    // Only text identical to the key that would be written counts: "(2 03 -3)", "(2 +4 -3)" and
    // the one with a trailing space are passed over, as is layer 99 despite its proper form.
    for (const char* key : {"(2 0 -3)", "(2 7 -3)", "(2 3 -3)", "(2 3 -30)", "(2 3 3)", "(21 3 -3)", "(2 03 -3)",
                            "(2 +4 -3)", "(2 5 -3) ", "(2 -1 -3)", "(2 99 -3)", "(2 x -3)", "PP", "(-2 1 -3)"})
        prefs->SetString(key, "{}");
    // The layers come back ascending although 7 was stored before 3.
    EXPECT_EQ(WorldSave::SavedChunkLayers(2, -3), (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(WorldSave::SavedChunkLayers(-2, -3), (std::vector<int>{1}));
    EXPECT_TRUE(WorldSave::SavedChunkLayers(5, 5).empty());
}
