/*
 * Reads the frame's pixels, encodes them as PNG in memory and puts the file in place through a
 * temporary one in the same folder. ScreenshotPathProblem tries a path in advance with the same
 * Target and CreateBeside that SaveScreenshot uses, so both look at the same file and folder.
 */
#include "engine/platform/Screenshot.h"

#include "engine/core/Debug.h"
#include "engine/render/OffscreenContext.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The file a picture replaces: through a link, the file it points at (the link stays a link).
fs::path Target(const std::string& path) {
    std::error_code error;
    if (fs::is_symlink(path, error)) {
        // Renaming onto a link would replace the link itself, so its target is found first. If
        // that fails, the path is used as given.
        fs::path real = fs::weakly_canonical(path, error);
        if (!error) return real;
    }
    return path;
}

// A bare name such as shot.png has no parent path, and its folder is the current one.
fs::path FolderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// A new file in the picture's folder to write the picture into before it takes the picture's
// name; -1 (with errno) when the folder takes no new file.
int CreateBeside(const fs::path& target, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For shot.png and process 42 the first try is .shot.png.42-0.part. Being in the picture's
        // own folder, the file can later be renamed into place without crossing file systems.
        name = (FolderOf(target) / ("." + target.filename().string() + "." + std::to_string(getpid()) + "-" +
                                    std::to_string(attempt) + ".part"))
                   .string();
        // O_EXCL makes the open fail if the name is already there, so no existing file is opened
        // or cut short.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        // Only a taken name is worth another number. Other errors, such as a missing folder,
        // return at once with errno still telling why.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A write may take only part of the bytes: if the first takes 60000 of 100000, the next starts at
// 60000. One interrupted by a signal is tried again.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Compares just the first eight bytes, and a shorter file fails. It does not decode the picture.
bool StartsAsPng(const fs::path& file) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    std::uint8_t start[sizeof kSignature] = {};
    const ssize_t got = read(fd, start, sizeof start);
    close(fd);
    return got == static_cast<ssize_t>(sizeof start) && std::memcmp(start, kSignature, sizeof start) == 0;
}

bool Fail(const std::string& path, const std::string& why) {
    Debug::LogWarning("screenshot: could not write ", path, ": ", why);
    return false;
}

}  // namespace

std::optional<std::string> ScreenshotPathProblem(const std::string& path) {
    if (path.empty()) return "no file name was given";
    const fs::path target = Target(path);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status)) return "it is a folder";
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) return "it is not a regular file";
        // The rename would need only the folder's permission, so the file's own is asked for here
        // to report a read-only picture.
        if (access(target.c_str(), W_OK) != 0) return std::string("it cannot be replaced (") + std::strerror(errno) + ")";
    }
    const fs::path folder = FolderOf(target);
    if (!fs::exists(folder, error)) return "the folder " + Quoted(folder) + " does not exist";
    if (!fs::is_directory(folder, error)) return Quoted(folder) + " is not a folder";
    std::string probe;
    // Making a real file and removing it tests what the save will do, beyond what permission bits
    // can tell.
    const int fd = CreateBeside(target, probe);
    if (fd < 0)
        return "no new file can be made in the folder " + Quoted(folder) + " (" + std::strerror(errno) + ")";
    close(fd);
    unlink(probe.c_str());
    return std::nullopt;
}

bool SaveScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return Fail(path, "nothing was drawn");
    std::vector<std::uint8_t> pixels = ReadPixelsTopDown(width, height);
    // Pixels are four bytes each with alpha last, so the loop visits bytes 3, 7, 11 and so on.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;   // the picture is opaque
    std::vector<std::uint8_t> png;
    // The encoder may hand over its output in several pieces, so each is added at the end. The
    // lambda captures nothing, as it must convert to a plain function pointer; the vector comes in
    // through context.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(context)->insert(
            static_cast<std::vector<std::uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4) || png.empty())
        return Fail(path, "the picture could not be encoded");

    const fs::path target = Target(path);
    std::string part;
    const int fd = CreateBeside(target, part);
    if (fd < 0) return Fail(path, std::string("no new file can be made beside it (") + std::strerror(errno) + ")");
    int error = 0;
    // A write that returns 0 need not set errno, and an error of 0 would count as success below,
    // so EIO stands in.
    if (!WriteAll(fd, png)) error = errno ? errno : EIO;
    if (close(fd) != 0 && error == 0) error = errno;   // a full disk may only show here
    // Checked while the older picture still has its name, so a bad file is removed without
    // touching it.
    if (error != 0 || !StartsAsPng(part)) {
        unlink(part.c_str());
        return Fail(path, error != 0 ? std::strerror(error) : "what was written does not read back as a picture");
    }
    if (rename(part.c_str(), target.c_str()) != 0) {
        // Kept before unlink, which may change errno.
        const int renameError = errno;
        unlink(part.c_str());
        return Fail(path, std::strerror(renameError));
    }
    if (!StartsAsPng(target)) return Fail(path, "the file there does not read back as a picture");
    Debug::Log("screenshot written to ", path);
    return true;
}

}  // namespace engine
