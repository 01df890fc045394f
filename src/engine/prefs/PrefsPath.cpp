/*
 * Tries each source in turn and stops at the first that gives a path; the path is only built here,
 * not checked or created on disk.
 */
#include "engine/prefs/PrefsPath.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

// A variable set to nothing counts as unset, so an empty HOME falls through to the password
// database.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] != '\0' ? value : nullptr;
}

std::optional<std::filesystem::path> HomeFolder() {
    if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home);
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no size to suggest, hence the 16384 bytes. The strings in entry
    // point into this buffer, so the folder is copied into a path before returning.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] != '\0')
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ChoosePrefsPath(const std::filesystem::path& fromCommandLine) {
    if (!fromCommandLine.empty()) return fromCommandLine;
    if (const char* file = NonEmptyEnv("BLOCKWORLD_PREFS")) return std::filesystem::path(file);
    const std::filesystem::path inFolder = std::filesystem::path("blockworld") / "prefs.sqlite";
    if (const char* data = NonEmptyEnv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::filesystem::path(data) / inFolder;
    if (auto home = HomeFolder()) return *home / ".local" / "share" / inFolder;
    return std::nullopt;
}

}  // namespace engine
