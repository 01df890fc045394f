// The game's command line as a person types it: what runs, what shows the help, and what is
// refused with which words and exit status.
#include "engine/platform/AppOptions.h"

#include "config/GameInput.h"

#include <gtest/gtest.h>

#include <sstream>

using engine::AppOptions;
using engine::CommandLine;

namespace {

using Args = std::vector<std::string>;

// Each argument gets its own brackets so that an empty one, or one with a space in it, can be told
// apart in a failure trace: {"--prefs", ""} reads "[--prefs] [] " and {" 5"} reads "[ 5] ".
std::string Shown(const Args& args) {
    std::string text;
    for (const std::string& a : args) text += "[" + a + "] ";
    return text;
}

}  // namespace

TEST(CommandLine, RunsWithWhatItRead) {
    // One command line and the options it must produce. An empty screenshot or prefs means the
    // option was not given, and frames stays 0 unless a screenshot is asked for, when it falls
    // back to kDefaultScreenshotFrames.
    struct Case {
        Args args;
        std::string screenshot;
        int frames;
        std::string prefs;
        // Rows that leave these out also check that the size stays at the default 1280 by 720 when
        // neither option is typed.
        int width = 1280, height = 720;
    };
    // The size and frame rows sit on the inclusive ends of their ranges: 64 and 8192 for a side,
    // 1000000 for frames. The values just outside are in the table of mistakes below, so a changed
    // limit needs both tables edited.
    const Case cases[] = {
        {{}, "", 0, ""},
        {{"--screenshot", "a.png", "--frames", "5"}, "a.png", 5, ""},
        {{"--screenshot=a.png", "--frames=5"}, "a.png", 5, ""},
        {{"--frames=5", "--screenshot", "a.png"}, "a.png", 5, ""},   // in any order
        {{"--screenshot", "a.png"}, "a.png", AppOptions::kDefaultScreenshotFrames, ""},
        {{"--prefs", "x.sqlite"}, "", 0, "x.sqlite"},
        {{"--prefs=x.sqlite"}, "", 0, "x.sqlite"},
        {{"--prefs=rel/b.sqlite"}, "", 0, "rel/b.sqlite"},
        {{"--prefs=a=b.sqlite"}, "", 0, "a=b.sqlite"},   // only the first '=' splits
        {{"--prefs=--odd"}, "", 0, "--odd"},             // after '=', anything is the value
        {{"--prefs", "-"}, "", 0, "-"},
        {{"--prefs", "a", "--prefs", "b"}, "", 0, "b"},  // the last one counts
        {{"--screenshot", "a.png", "--frames", "5", "--frames", "7"}, "a.png", 7, ""},
        {{"--screenshot", "a.png", "--screenshot=b.png"}, "b.png", AppOptions::kDefaultScreenshotFrames, ""},
        {{"--width", "640", "--height=360"}, "", 0, "", 640, 360},
        {{"--width", "64", "--height", "8192"}, "", 0, "", 64, 8192},
        {{"--screenshot", "a.png", "--frames", "1000000"}, "a.png", 1000000, ""},
        {{"--"}, "", 0, ""},
        {{"--prefs", "x.sqlite", "--"}, "", 0, "x.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.args));
        const CommandLine line = CommandLine::Read(c.args);
        // An ASSERT, since the lines below dereference run. It leaves the whole test at the first
        // refused row, so later rows are not tried, and it prints the parser's own words.
        ASSERT_TRUE(line.run) << line.errors;
        EXPECT_EQ(line.output, "");
        EXPECT_EQ(line.errors, "");
        EXPECT_FALSE(line.run->help);
        EXPECT_EQ(line.run->screenshotPath, c.screenshot);
        EXPECT_EQ(line.run->frames, c.frames);
        EXPECT_EQ(line.run->prefsPath, c.prefs);
        EXPECT_EQ(line.run->width, c.width);
        EXPECT_EQ(line.run->height, c.height);
    }
}

TEST(CommandLine, HelpIsShownOnStdoutAndEndsTheRunWithStatusZero) {
    // Help wins over whatever follows it: after --help the unknown --bogus goes unreported, and
    // after -h neither the 0 nor the lack of --screenshot is a mistake. Valid options before it do
    // not hold it back.
    for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"--screenshot", "a.png", "--help"},
                             Args{"--help", "--bogus"}, Args{"-h", "--frames", "0"}}) {
        SCOPED_TRACE(Shown(args));
        const CommandLine line = CommandLine::Read(args, GameInput::KeysText());
        // With run empty the caller has nothing to start and is left with the status and the text
        // to print.
        EXPECT_FALSE(line.run);
        EXPECT_EQ(line.status, 0);
        EXPECT_EQ(line.output, AppOptions::Help(GameInput::KeysText()));
        EXPECT_EQ(line.errors, "");
    }
}

TEST(CommandLine, AMistakeIsNamedWithTheUsageAndWhereToReadMoreAndStatusTwo) {
    // The opening shared by the rows with a bad frame count; each adds the value in quotes exactly
    // as typed, so " 5" must be reported as ' 5' with its space kept.
    const std::string frames = "option '--frames' needs a whole number from 1 to 1000000, not ";
    struct Case {
        Args args;
        // The message without the "blockworld: " that the check below puts in front.
        std::string said;
    };
    // Some rows pin down which mistake is named. A following option is not swallowed as a value,
    // so "--screenshot --frames 5" lacks a value, yet "-1" and "-5" do reach the number check.
    // 99999999999999999999 is too big for 64 bits and must be refused, not wrapped into range.
    // With two bad sizes only the first is named. Since --frames may come before --screenshot,
    // that it lacks one can be known only after the later arguments are read.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus", "value"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--screen", "a.png"}, "unknown option '--screen'"},   // no guessing at abbreviations
        {{"--bogus", "--help"}, "unknown option '--bogus'"},    // read in order, as typed
        {{"shot.png"}, "unexpected argument 'shot.png'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--", "--prefs", "x"}, "unexpected argument '--prefs'"},
        {{"--prefs", ""}, "option '--prefs' needs a non-empty value"},
        {{"--prefs="}, "option '--prefs' needs a non-empty value"},
        {{"--screenshot", ""}, "option '--screenshot' needs a non-empty value"},
        {{"--screenshot=", "--frames", "5"}, "option '--screenshot' needs a non-empty value"},
        {{"--screenshot", "a.png", "--frames="}, "option '--frames' needs a non-empty value"},
        {{"--prefs"}, "option '--prefs' needs a value"},
        {{"--screenshot"}, "option '--screenshot' needs a value"},
        {{"--screenshot", "--frames", "5"}, "option '--screenshot' needs a value"},
        {{"--prefs", "-h"}, "option '--prefs' needs a value"},
        {{"--frames", "10"}, "option '--frames' needs --screenshot FILE"},
        {{"--frames=10", "--prefs", "x.sqlite"}, "option '--frames' needs --screenshot FILE"},
        {{"--screenshot", "a.png", "--frames", "abc"}, frames + "'abc'"},
        {{"--screenshot", "a.png", "--frames", "-1"}, frames + "'-1'"},
        {{"--screenshot", "a.png", "--frames", "0"}, frames + "'0'"},
        {{"--screenshot", "a.png", "--frames", "1000001"}, frames + "'1000001'"},
        {{"--screenshot", "a.png", "--frames", "99999999999999999999"}, frames + "'99999999999999999999'"},
        {{"--screenshot", "a.png", "--frames", "5x"}, frames + "'5x'"},
        {{"--screenshot", "a.png", "--frames", " 5"}, frames + "' 5'"},
        {{"--screenshot", "a.png", "--frames", "+5"}, frames + "'+5'"},
        {{"--screenshot", "a.png", "--frames", "2.5"}, frames + "'2.5'"},
        {{"--width", "-5"}, "option '--width' needs a whole number from 64 to 8192, not '-5'"},
        {{"--height", "63"}, "option '--height' needs a whole number from 64 to 8192, not '63'"},
        {{"--width", "16384", "--height", "16384"}, "option '--width' needs a whole number from 64 to 8192, not '16384'"},
        {{"--height", "8193"}, "option '--height' needs a whole number from 64 to 8192, not '8193'"},
        {{"--help=yes"}, "option '--help' takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.args));
        const CommandLine line = CommandLine::Read(c.args);
        EXPECT_FALSE(line.run);
        // Status 2 sets a mistyped command line apart from the 0 that help ends with.
        EXPECT_EQ(line.status, 2);
        EXPECT_EQ(line.output, "");
        // One line that names the mistake, then the usage, then where to read more.
        std::istringstream lines(line.errors);
        // A line that is missing leaves its string empty, so too short an error text fails the
        // comparisons below.
        std::string first, usage, more;
        std::getline(lines, first);
        std::getline(lines, usage);
        std::getline(lines, more);
        // rfind with position 0 can match only at the very start, which makes this a "starts with"
        // test: words after the expected ones would pass, words before them would not.
        EXPECT_EQ(first.rfind("blockworld: " + c.said, 0), 0u) << first;
        // getline has taken the line break off, so this holds only while Usage() is a single line
        // without one at its end.
        EXPECT_EQ(usage, AppOptions::Usage());
        EXPECT_EQ(more, "try 'blockworld --help' for more information");
    }
}

// One parser for everyone: the store's file arrives as the parser read it, in either form.
TEST(CommandLine, TheArgvFormReadsTheSameAsTheListForm) {
    // The first entry is the program's name, which must not be read as an argument; otherwise it
    // would be refused as unexpected. The count of 5 passed below includes it and has to change
    // along with this list.
    const char* argv[] = {"blockworld", "--prefs=p.sqlite", "--screenshot", "s.png", "--frames=3"};
    const CommandLine line = CommandLine::Read(5, argv);
    ASSERT_TRUE(line.run);
    EXPECT_EQ(line.run->prefsPath, "p.sqlite");
    EXPECT_EQ(line.run->screenshotPath, "s.png");
    EXPECT_EQ(line.run->frames, 3);
}

TEST(CommandLine, HelpNamesEveryOptionVariableAndKeyWithExamplesInLinesThatFitATerminal) {
    const std::string help = AppOptions::Help(GameInput::KeysText());   // the game's keys, as it runs
    // The key list must follow its heading directly and unaltered, so Help may not indent or
    // rewrap the text it is given.
    EXPECT_NE(help.find("KEYS\n" + GameInput::KeysText()), std::string::npos);
    EXPECT_EQ(AppOptions::Help().find("KEYS"), std::string::npos);   // no keys given, no section
    // Only presence is checked here, neither order nor section. A new option or variable has to be
    // added to this list by hand to be covered.
    for (const char* part : {"usage: blockworld", "OPTIONS", "ENVIRONMENT", "KEYS", "EXAMPLES", "EXIT STATUS",
                             "--width W", "--height H", "--prefs FILE", "--screenshot FILE", "--frames N",
                             "-h, --help", "--frames=300", "'--' ends the options", "BLOCKWORLD_PREFS",
                             "XDG_DATA_HOME", "SDL_VIDEODRIVER", "offscreen", "F2", "screenshots",
                             "SDL_VIDEODRIVER=offscreen blockworld --screenshot shot.png --frames 300"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    std::istringstream lines(help);
    // The limit takes in the game's key lines too, as they are part of this help. size() counts
    // bytes, so a character outside ASCII uses up more than one of the 100.
    for (std::string text; std::getline(lines, text);) EXPECT_LE(text.size(), 100u) << text;
}
