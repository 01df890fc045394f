// The browser build's word to its page: JSON the page parses every frame, whatever the labels say.
#include "engine/platform/PageState.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

using namespace engine;

TEST(PageState, IsJsonThePageReadsBackField) {
    PageState state;
    state.frame = 12;
    state.playing = true;
    // The fractions used here (2.5, 4.25, 900.5, 30.25) are exact in binary, so the equality
    // checks below need no tolerance even for float fields.
    state.firstPlayableSeconds = 2.5;
    state.frameMilliseconds = 4.25;
    state.screenWidth = 1170;
    state.screenHeight = 2532;
    state.jump = {900.5f, 2200, 210, 210};
    state.eye = Vector3{1.5f, -2, 30.25f};
    // A raw quote, backslash, newline or tab would break a JSON string, so parse would throw
    // unless ToJson escapes them.
    state.buttons = {{"Save", {10, 20, 30, 40}}, {"Say \"hi\"\\\n\tnow", {0, 0, 1, 1}}, {"Größe", {}}};
    const auto page = nlohmann::json::parse(state.ToJson());
    EXPECT_EQ(page["frame"], 12);
    EXPECT_EQ(page["playing"], true);
    // Never set above, so this reads the default.
    EXPECT_EQ(page["paused"], false);
    EXPECT_EQ(page["firstPlayableSeconds"], 2.5);
    EXPECT_EQ(page["frameMilliseconds"], 4.25);
    EXPECT_EQ(page["screen"], nlohmann::json({1170, 2532}));
    EXPECT_EQ(page["jump"], nlohmann::json({900.5, 2200, 210, 210}));
    EXPECT_EQ(page["eye"], nlohmann::json({1.5, -2, 30.25}));
    // ASSERT, because indexing a const array past its end is undefined.
    ASSERT_EQ(page["buttons"].size(), 3u);
    EXPECT_EQ(page["buttons"][0]["text"], "Save");
    EXPECT_EQ(page["buttons"][0]["rect"], nlohmann::json({10, 20, 30, 40}));
    EXPECT_EQ(page["buttons"][1]["text"], "Say \"hi\"\\\n\tnow");
    EXPECT_EQ(page["buttons"][2]["text"], "Größe");
}

TEST(PageState, BeforeTheWorldIsShownItsTimeIsNull) {
    const auto page = nlohmann::json::parse(PageState{}.ToJson());
    // The key has to be present with a null value: operator[] on a const json cannot add a missing
    // one.
    EXPECT_TRUE(page["firstPlayableSeconds"].is_null());
    EXPECT_TRUE(page["eye"].is_null());
    EXPECT_TRUE(page["buttons"].empty());
}
