// Something other than a file where the store should be: a named pipe, a device, a socket, a
// folder. Opening must not wait (a pipe's open blocks until a writer comes), nothing there is
// moved or changed, and the run keeps its preferences in memory and says why.
#include "engine/prefs/Prefs.h"

#include "TempFolder.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using engine::Prefs;
using namespace std::chrono_literals;

struct Opened {
    std::unique_ptr<Prefs> store;
    std::string log;
};

// Opens the store on another thread and gives up after a second. Should the open hang in a named
// pipe, a writer is opened on the pipe to release it, so the test fails instead of hanging.
std::optional<Opened> OpenWithin1Second(const std::filesystem::path& file) {
    engine::Debug::Capture capture;
    auto opening = std::async(std::launch::async, [file] { return Prefs::OpenFile(file); });
    const bool inTime = opening.wait_for(1s) == std::future_status::ready;
    if (!inTime) {
        const int writer = open(file.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
    }
    Opened opened{opening.get(), ""};
    for (const auto& line : capture.lines()) opened.log += line.text + "\n";
    if (!inTime) return std::nullopt;
    return opened;
}

bool MakeSocket(const std::filesystem::path& file, int& fd) {
    fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || file.string().size() >= sizeof address.sun_path) return false;
    file.string().copy(address.sun_path, sizeof address.sun_path - 1);
    return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

std::filesystem::file_type TypeAt(const std::filesystem::path& file) {
    return std::filesystem::symlink_status(file).type();
}

}  // namespace

TEST(PrefsOddPath, ANamedPipeIsRefusedAtOnceAndTheRunKeepsPrefsInMemory) {
    TempFolder folder;
    const auto pipe = folder / "prefs.sqlite";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    const auto opened = OpenWithin1Second(pipe);
    ASSERT_TRUE(opened) << "opening the store waited on the named pipe";
    EXPECT_TRUE(opened->store->InMemory());
    EXPECT_NE(opened->log.find("it is a named pipe, not a file"), std::string::npos) << opened->log;
    EXPECT_NE(opened->log.find(pipe.string()), std::string::npos) << opened->log;
    EXPECT_NE(opened->log.find("kept in memory"), std::string::npos) << opened->log;
    EXPECT_EQ(TypeAt(pipe), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);   // nothing set aside
    opened->store->SetInt("Balls", 3);
    EXPECT_EQ(opened->store->GetInt("Balls"), 3);
}

TEST(PrefsOddPath, AFolderADeviceASocketOrALinkToAPipeIsRefusedAndLeftAsItIs) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "a folder");
    WriteBytes(folder / "a folder" / "inside", "keep me");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder / "pipe", folder / "link to a pipe");
    int socketFd = -1;
    ASSERT_TRUE(MakeSocket(folder / "socket", socketFd));

    struct Case {
        std::filesystem::path path;
        const char* what;
        std::filesystem::file_type type;   // still there afterwards
    };
    const Case cases[] = {
        {folder / "a folder", "it is a folder", std::filesystem::file_type::directory},
        {"/dev/null", "it is a device", std::filesystem::file_type::character},
        {"/dev/zero", "it is a device", std::filesystem::file_type::character},
        {folder / "socket", "it is a socket", std::filesystem::file_type::socket},
        {folder / "link to a pipe", "it is a named pipe", std::filesystem::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto opened = OpenWithin1Second(c.path);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(opened->store->InMemory());
        EXPECT_NE(opened->log.find(std::string(c.what) + ", not a file"), std::string::npos) << opened->log;
        EXPECT_EQ(TypeAt(c.path), c.type);
    }
    close(socketFd);
    EXPECT_EQ(ReadBytes(folder / "a folder" / "inside"), "keep me");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
}
