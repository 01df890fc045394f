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

TEST(PrefsPath, OptionThenVariableThenDataFolderThenHome) {
    using Args = std::vector<const char*>;
    struct Case {
        const char* label;
        Args args;
        std::optional<std::string> prefs, xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"option", {"game", "--prefs", "/tmp/a.sqlite"}, "/env.sqlite", "/xdg", "/home/p",
         "/tmp/a.sqlite"},
        {"option with =", {"game", "--fullscreen", "--prefs=rel/b.sqlite"}, "/env.sqlite", {}, "/h",
         "rel/b.sqlite"},
        {"variable", {"game"}, "/env.sqlite", "/xdg", "/home/p", "/env.sqlite"},
        {"data folder", {"game"}, {}, "/xdg", "/home/p", "/xdg/blockworld/prefs.sqlite"},
        {"empty variable is unset", {"game"}, "", "/xdg", "/home/p", "/xdg/blockworld/prefs.sqlite"},
        {"relative data folder is ignored", {"game"}, {}, "rel", "/home/p",
         "/home/p/.local/share/blockworld/prefs.sqlite"},
        {"home", {"game"}, {}, {}, "/home/p", "/home/p/.local/share/blockworld/prefs.sqlite"},
        {"option without a file is ignored", {"game", "--prefs"}, {}, {}, "/home/p",
         "/home/p/.local/share/blockworld/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScopedEnvironment environment(c.prefs, c.xdg, c.home);
        testing::internal::CaptureStderr();
        auto path = engine::ChoosePrefsPath(static_cast<int>(c.args.size()), c.args.data());
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(path);
        EXPECT_EQ(path->string(), c.expected);
    }
}

TEST(PrefsPath, WithoutHomeVariableTheAccountHomeFolderIsUsed) {
    ScopedEnvironment environment({}, {}, {});
    const char* args[] = {"game"};
    auto path = engine::ChoosePrefsPath(1, args);
    ASSERT_TRUE(path);   // the test user has an account entry
    EXPECT_TRUE(path->string().ends_with("/.local/share/blockworld/prefs.sqlite")) << *path;
}

TEST(PrefsPath, OptionWithoutAFileIsReported) {
    ScopedEnvironment environment({}, {}, "/home/p");
    const char* args[] = {"game", "--prefs"};
    testing::internal::CaptureStderr();
    engine::ChoosePrefsPath(2, args);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--prefs needs a file name"),
              std::string::npos);
}

}  // namespace
