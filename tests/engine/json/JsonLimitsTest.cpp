// A saved text beyond what any record of the game can be (too many members, too deep, too large) is
// refused before it is parsed, with one warning that says why; a record at the limits still reads.
#include "SavedShapes.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"

#include <gtest/gtest.h>

namespace {

using namespace shapes;

// {"player_pos":{"x":1.0,"y":2.0,"z":3.0}, "m0":0, "m1":0, ...}
std::string PositionWithExtraMembers(std::size_t extra) {
    std::string text = R"({"player_pos":{"x":1.0,"y":2.0,"z":3.0})";
    text.reserve(text.size() + extra * 12);
    for (std::size_t i = 0; i < extra; ++i) text += ",\"m" + std::to_string(i) + "\":0";
    return text + "}";
}

std::string Nested(std::size_t depth) {
    return R"({"player_pos":{"x":1.0,"y":2.0,"z":3.0},"deep":)" + std::string(depth, '[') +
           std::string(depth, ']') + "}";
}

TEST(JsonLimits, TextBeyondTheLimitsIsRefusedWithOneWarningThatSaysWhy) {
    struct Case { const char* label; std::string text; const char* why; };
    const Case cases[] = {
        {"a million members", PositionWithExtraMembers(1000000), "more than 256 members"},
        {"257 members", PositionWithExtraMembers(256), "more than 256 members"},
        {"nested 100000 deep", Nested(100000), "deeper than 64"},
        {"65 levels", Nested(64), "deeper than 64"},
        {"larger than 32 MiB", R"({"player_pos":")" + std::string(engine::kMaxJsonBytes, 'a') + "\"}", "bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Debug::Capture log;
        EXPECT_EQ(engine::FromJson<PosPlayer>(c.text), std::nullopt);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("PosPlayer"), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.why), std::string::npos) << log.lines()[0].text;
    }
}

TEST(JsonLimits, RecordsAtTheLimitsStillRead) {
    const PosPlayer expected{{1.0f, 2.0f, 3.0f}};
    for (const std::string& text : {PositionWithExtraMembers(255), Nested(63)}) {
        engine::Debug::Capture log;
        EXPECT_EQ(engine::FromJson<PosPlayer>(text), expected);
        EXPECT_TRUE(log.lines().empty());
    }
}

// Braces, brackets and colons inside strings are text, not structure.
TEST(JsonLimits, StructureInsideStringsIsNotCounted) {
    MyBlocks edits;
    edits.blocks.push_back({std::string(300, ':') + std::string(100, '[') + "\\\"{", {1, 2, 3}, true, 1});
    const std::optional<MyBlocks> read = engine::FromJson<MyBlocks>(engine::ToJson(edits));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->blocks[0].name_block, edits.blocks[0].name_block);
}

}  // namespace
