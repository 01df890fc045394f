// Runs a piece of a test as a user who may read a store file but not write it or its folder.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

// Runs `body` as a user who may read the file but not write it or its folder (as root, which
// may write anything, the child first becomes nobody). Returns the child's exit status.
inline int AsReader(const std::filesystem::path& folder, const std::function<int()>& body) {
    chmod(folder.c_str(), 0555);
    chmod((folder / "prefs.sqlite").c_str(), 0444);
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(folder.c_str(), 0755);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}
