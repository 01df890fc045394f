#include "engine/prefs/PrefsPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets (or unsets, for nothing) the variables the choice reads, for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::optional<std::string> prefs, std::optional<std::string> xdg,
                      std::optional<std::string> home) {
        Set("BLOCKWORLD_PREFS", prefs);
        Set("XDG_DATA_HOME", xdg);
        Set("HOME", home);
    }
    ~ScopedEnvironment() {
        for (auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    void Set(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// The command-line file comes from the game's option parser (AppOptions), which has already
// refused an empty one; here it is the parser's answer, empty when --prefs was not given.
TEST(PrefsPath, OptionThenVariableThenDataFolderThenHome) {
    struct Case {
        const char* label;
        std::string option;
        std::optional<std::string> prefs, xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"option", "/tmp/a.sqlite", "/env.sqlite", "/xdg", "/home/p", "/tmp/a.sqlite"},
        {"relative option", "rel/b.sqlite", "/env.sqlite", {}, "/h", "rel/b.sqlite"},
        {"variable", "", "/env.sqlite", "/xdg", "/home/p", "/env.sqlite"},
        {"data folder", "", {}, "/xdg", "/home/p", "/xdg/blockworld/prefs.sqlite"},
        {"empty variable is unset", "", "", "/xdg", "/home/p", "/xdg/blockworld/prefs.sqlite"},
        {"relative data folder is ignored", "", {}, "rel", "/home/p",
         "/home/p/.local/share/blockworld/prefs.sqlite"},
        {"home", "", {}, {}, "/home/p", "/home/p/.local/share/blockworld/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScopedEnvironment environment(c.prefs, c.xdg, c.home);
        auto path = engine::ChoosePrefsPath(c.option);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->string(), c.expected);
    }
}

TEST(PrefsPath, WithoutHomeVariableTheAccountHomeFolderIsUsed) {
    ScopedEnvironment environment({}, {}, {});
    auto path = engine::ChoosePrefsPath({});
    ASSERT_TRUE(path);   // the test user has an account entry
    EXPECT_TRUE(path->string().ends_with("/.local/share/blockworld/prefs.sqlite")) << *path;
}

}  // namespace
