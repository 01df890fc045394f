#include "engine/prefs/PrefsPath.h"

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kOption = "--prefs";

std::optional<std::filesystem::path> FromCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == kOption) {
            if (i + 1 < argc && argv[i + 1][0] != '\0') return std::filesystem::path(argv[i + 1]);
            std::fprintf(stderr, "Preferences: --prefs needs a file name; it was ignored.\n");
            return std::nullopt;
        }
        if (arg.starts_with(kOption) && arg.size() > kOption.size() && arg[kOption.size()] == '=') {
            std::string_view value = arg.substr(kOption.size() + 1);
            if (!value.empty()) return std::filesystem::path(value);
            std::fprintf(stderr, "Preferences: --prefs= needs a file name; it was ignored.\n");
            return std::nullopt;
        }
    }
    return std::nullopt;
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] != '\0' ? value : nullptr;
}

std::optional<std::filesystem::path> HomeFolder() {
    if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home);
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] != '\0')
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ChoosePrefsPath(int argc, const char* const* argv) {
    if (auto file = FromCommandLine(argc, argv)) return file;
    if (const char* file = NonEmptyEnv("BLOCKWORLD_PREFS")) return std::filesystem::path(file);
    const std::filesystem::path inFolder = std::filesystem::path("blockworld") / "prefs.sqlite";
    if (const char* data = NonEmptyEnv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::filesystem::path(data) / inFolder;
    if (auto home = HomeFolder()) return *home / ".local" / "share" / inFolder;
    return std::nullopt;
}

}  // namespace engine
