/*
 * Pins the JSON text of the saved records, member names and order included, and what reading makes
 * of incomplete or broken input. ToJson's output is compared as exact text and then given to
 * FromJson, which returns an optional: either a value equal to the original, or nullopt with a
 * warning in the debug log. Missing and unknown members are tolerated, while a member of the wrong
 * kind rejects the whole text.
 */
#include "SavedShapes.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"

#include <gtest/gtest.h>

namespace {

using namespace shapes;

TEST(SavedShapesJson, EditListHasTheGameMemberNamesInOrder) {
    MyBlocks edits{{{"Stone", {3.0f, 52.0f, -7.0f}, true, -2},
                    {"Dirt", {-16.0f, 0.0f, 31.0f}, false, 1}}};
    std::string text = engine::ToJson(edits);
    EXPECT_EQ(text,
              R"({"blocks":[)"
              R"({"name_block":"Stone","block_pos":{"x":3.0,"y":52.0,"z":-7.0},"set_destroy":true,"direction":-2},)"
              R"({"name_block":"Dirt","block_pos":{"x":-16.0,"y":0.0,"z":31.0},"set_destroy":false,"direction":1}]})");
    // An empty optional is unequal to any value, so this also fails when the text isn't read at
    // all.
    EXPECT_EQ(engine::FromJson<MyBlocks>(text), edits);
}

TEST(SavedShapesJson, PlayerPositionHasTheGameMemberNames) {
    // -0.1f has no exact binary form. The text must still say -0.1, not the longer digits the
    // float has when widened to a double.
    PosPlayer pp{{12.5f, 101.25f, -0.1f}};
    std::string text = engine::ToJson(pp);
    EXPECT_EQ(text, R"({"player_pos":{"x":12.5,"y":101.25,"z":-0.1}})");
    EXPECT_EQ(engine::FromJson<PosPlayer>(text), pp);
}

TEST(SavedShapesJson, TreesHaveTheGameMemberNamesInOrder) {
    MyTrees trees{{{{8.0f, 61.0f, 8.0f}, {0.0f, 0.0f}}, {{-8.0f, 57.0f, 24.0f}, {-1.0f, 1.0f}}},
                  {{{2.0f, -3.0f}}}};
    std::string text = engine::ToJson(trees);
    EXPECT_EQ(text,
              R"({"trees":[{"coord_tree":{"x":8.0,"y":61.0,"z":8.0},"cx_cz_pos":{"x":0.0,"y":0.0}},)"
              R"({"coord_tree":{"x":-8.0,"y":57.0,"z":24.0},"cx_cz_pos":{"x":-1.0,"y":1.0}}],)"
              R"("not_trees":[{"cx_cz_not":{"x":2.0,"y":-3.0}}]})");
    EXPECT_EQ(engine::FromJson<MyTrees>(text), trees);
}

TEST(SavedShapesJson, CollectionOfSeventyTwoEntriesWithEmptyNamesAfterTheCaughtOnes) {
    MyQuibbets collection;
    // Only the first two of the 72 entries get a name; the other 70 must be written with an empty
    // one, not left out.
    collection.quibbets.resize(72);
    collection.quibbets[0].name = "Charm";
    collection.quibbets[1].name = "Bat";
    // The array is left open here, so each later entry brings its own leading comma and the
    // closing brackets come after the loop.
    std::string expected = R"({"quibbets":[{"name":"Charm"},{"name":"Bat"})";
    for (int i = 2; i < 72; ++i) expected += R"(,{"name":""})";
    expected += "]}";
    std::string text = engine::ToJson(collection);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(engine::FromJson<MyQuibbets>(text), collection);
}

TEST(SavedShapesJson, EmptyListsAreWrittenAsEmptyArrays) {
    EXPECT_EQ(engine::ToJson(MyTrees{}), R"({"trees":[],"not_trees":[]})");
    EXPECT_EQ(engine::FromJson<MyTrees>(R"({"trees":[],"not_trees":[]})"), MyTrees{});
}

TEST(SavedShapesJson, TextOfStringsSurvivesQuotesEscapesAndUnicode) {
    // The length 6 is needed for the last name: without it the string would end at the NUL and
    // hold just "nul".
    MyQuibbets collection{{{"say \"hi\"\\ \n\t"}, {"Ёжик 🦔"}, {std::string("nul\0in", 6)}}};
    EXPECT_EQ(engine::FromJson<MyQuibbets>(engine::ToJson(collection)), collection);
}

TEST(SavedShapesJson, BrokenUtf8InAStringIsReplacedNotThrown) {
    // The byte 0xFF can't occur in UTF-8, so the writer has to replace it to give valid JSON.
    MyQuibbets collection{{{"bad \xff byte"}}};
    auto back = engine::FromJson<MyQuibbets>(engine::ToJson(collection));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->quibbets[0].name, "bad \xEF\xBF\xBD byte");   // U+FFFD
}

TEST(SavedShapesJson, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // Defaults hold inside nested records too: the second entry's position names only y, so it
    // reads as (0, 4, 0).
    auto edits = engine::FromJson<MyBlocks>(
        R"({"blocks":[{"name_block":"Sand","later_field":[1,2,3]},{"direction":2,"block_pos":{"y":4}}]})");
    ASSERT_TRUE(edits);
    ASSERT_EQ(edits->blocks.size(), 2u);
    EXPECT_EQ(edits->blocks[0], (BlocksInfo{"Sand", {0.0f, 0.0f, 0.0f}, false, 0}));
    EXPECT_EQ(edits->blocks[1], (BlocksInfo{"", {0.0f, 4.0f, 0.0f}, false, 2}));
    // An object without members is a valid record with defaults, unlike the rejected texts in
    // GarbageAndWrongShapesGiveNothingAndOneWarning.
    EXPECT_EQ(engine::FromJson<MyBlocks>("{}"), MyBlocks{});
}

TEST(SavedShapesJson, WholeNumbersReadIntoFloatMembers) {
    // Whole numbers are accepted for floats, but not the reverse: 1.5 for an int is rejected.
    EXPECT_EQ(engine::FromJson<PosPlayer>(R"({"player_pos":{"x":3,"y":-4,"z":5}})"),
              (PosPlayer{{3.0f, -4.0f, 5.0f}}));
}

TEST(SavedShapesJson, GarbageAndWrongShapesGiveNothingAndOneWarning) {
    struct Case { const char* label; std::string text; };
    // The early cases break the text itself: 0xC3, for one, opens a two-byte sequence that 0x28
    // can't finish. From "null" on the JSON is well formed but doesn't fit the record: 3000000000
    // is above the int limit of 2147483647, and 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {"empty text", ""},
        {"not JSON", "hello world"},
        {"cut short", R"({"blocks":[{"name_block":"Stone")"},
        {"trailing junk", R"({"blocks":[]} x)"},
        {"invalid UTF-8", "{\"blocks\":[{\"name_block\":\"\xc3\x28\"}]}"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']')},
        {"null", "null"},
        {"array for a record", "[1,2,3]"},
        {"object for a list", R"({"blocks":{}})"},
        {"number for a name", R"({"blocks":[{"name_block":3}]})"},
        {"string for a number", R"({"blocks":[{"block_pos":{"x":"1","y":0,"z":0}}]})"},
        {"number for a bool", R"({"blocks":[{"set_destroy":1}]})"},
        {"fraction for an int", R"({"blocks":[{"direction":1.5}]})"},
        {"int beyond 32 bits", R"({"blocks":[{"direction":3000000000}]})"},
        {"float beyond range", R"({"blocks":[{"block_pos":{"x":1e39}}]})"},
        {"null for a vector", R"({"blocks":[{"block_pos":null}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A capture made anew for each case keeps the line count below from including earlier
        // warnings.
        engine::Debug::Capture log;
        EXPECT_EQ(engine::FromJson<MyBlocks>(c.text), std::nullopt);
        // This has to be an ASSERT because the next check indexes the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("MyBlocks"), std::string::npos) << log.lines()[0].text;
    }
}

TEST(SavedShapesJson, WarningSaysWhereTheWrongMemberIs) {
    engine::Debug::Capture log;
    // The first entry and the x are valid, so the path in the warning must carry the right index
    // and lead through the nested position to y.
    auto edits = engine::FromJson<MyBlocks>(
        R"({"blocks":[{"direction":1},{"block_pos":{"x":0,"y":"up"}}]})");
    EXPECT_EQ(edits, std::nullopt);
    EXPECT_TRUE(log.Contains("blocks[1].block_pos.y"));
    EXPECT_TRUE(log.Contains("a string where a number belongs"));
}

}  // namespace
