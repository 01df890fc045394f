// The capture rule with the draws it makes: the first catch ever, each stage's threshold at the
// draws on either side of it, and an owned species that stays free.
#include "catching/CaptureRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using CaptureRule::Outcome;

namespace {

struct Draws {
    std::vector<int> values;      // handed out in turn
    std::vector<int> ranges;      // the upper bounds asked for
    CaptureRule::Draw draw() {
        return [this](int min, int max) {
            EXPECT_EQ(min, 0);
            ranges.push_back(max);
            const int v = values.at(ranges.size() - 1);
            EXPECT_LT(v, max);
            return v;
        };
    }
};

}  // namespace

TEST(CaptureRule, DecidesByFirstCatchStageDrawAndOwnership) {
    struct Case {
        const char* what;
        bool first, evolve, superEvolve, owned;
        std::vector<int> draws;     // what the generator gives
        std::vector<int> asked;     // the upper bounds it is asked for
        Outcome outcome;
    };
    const Case cases[] = {
        {"first catch, stage 0: no draw", true, false, false, true, {}, {}, Outcome::Capture},
        {"first catch, stage 1: a draw of 0..0", true, true, false, false, {0}, {1}, Outcome::Capture},
        {"first catch, stage 2: a draw of 0..0", true, true, true, false, {0}, {1}, Outcome::Capture},
        {"first catch, super flag alone: 0", true, false, true, false, {0}, {2}, Outcome::Capture},
        {"first catch, super flag alone: 1", true, false, true, false, {1}, {2}, Outcome::Escape},
        {"stage 0 draws 20", false, false, false, false, {20}, {100}, Outcome::Escape},
        {"stage 0 draws 21", false, false, false, false, {21}, {100}, Outcome::Capture},
        {"stage 0 draws 21, owned", false, false, false, true, {21}, {100}, Outcome::Nothing},
        {"stage 1 draws 40", false, true, false, false, {40}, {100}, Outcome::Escape},
        {"stage 1 draws 41", false, true, false, false, {41}, {100}, Outcome::Capture},
        {"stage 2 draws 60", false, true, true, false, {60}, {100}, Outcome::Escape},
        {"stage 2 draws 61", false, true, true, false, {61}, {100}, Outcome::Capture},
        {"super flag alone draws 0", false, false, true, false, {0}, {100}, Outcome::Escape},
        {"super flag alone draws 1", false, false, true, false, {1}, {100}, Outcome::Capture},
        {"stage 2 draws 99, owned", false, true, true, true, {99}, {100}, Outcome::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draws draws{c.draws, {}};
        int askedOwned = 0;
        const Outcome got = CaptureRule::Decide(c.first, c.evolve, c.superEvolve, [&] {
            ++askedOwned;
            return c.owned;
        }, draws.draw());
        EXPECT_EQ(got, c.outcome);
        EXPECT_EQ(draws.ranges, c.asked);
        // Ownership is asked only after a draw that does not escape, and never on a first catch.
        const bool asks = !c.first && got != Outcome::Escape;
        EXPECT_EQ(askedOwned, asks ? 1 : 0);
    }
}
