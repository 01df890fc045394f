// The system browser is started with the address as its one argument and without a shell: a stub
// `xdg-open` on the PATH writes down the arguments it got, and an address full of shell syntax
// arrives as it was and runs nothing.
#include "engine/platform/SystemBrowser.h"

#include "engine/core/Debug.h"
#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// The stub's last act is to write "end" into a named pipe: opening the pipe here blocks until the
// detached program opens it, so the test waits on the program itself, however slow the machine.
std::string ReadWhenWritten(const std::filesystem::path& file, const std::filesystem::path& done) {
    std::ifstream(done).ignore(std::numeric_limits<std::streamsize>::max());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SystemBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        const auto stub = folder / "xdg-open";
        std::ofstream(stub) << "#!/bin/sh\nprintf 'count %s\\n' \"$#\" >> \"" << (folder / "args").string()
                            << "\"\nfor a in \"$@\"; do printf 'arg %s\\n' \"$a\" >> \"" << (folder / "args").string()
                            << "\"; done\necho end >> \"" << (folder / "args").string() << "\"\necho end > \""
                            << (folder / "done").string() << "\"\n";
        chmod(stub.c_str(), 0700);
        mkfifo((folder / "done").c_str(), 0600);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (folder.path.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

    TempFolder folder;
    std::string oldPath;
};

}  // namespace

TEST_F(SystemBrowser, TheAddressIsTheOpenersOneArgumentAndNoShellReadsIt) {
    const std::string marker = (folder / "ran").string();
    const std::string address = "https://store.example/app?id=com.example.blockworld&hl=ru;touch$IFS" + marker +
                                "|`touch$IFS" + marker + "`$(touch$IFS" + marker + ")'\"";
    engine::Debug::Capture log;
    ASSERT_TRUE(engine::OpenInSystemBrowser(address));
    EXPECT_EQ(ReadWhenWritten(folder / "args", folder / "done"), "count 1\narg " + address + "\nend\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(log.Contains("opened in the browser: " + address));
}

TEST_F(SystemBrowser, WhatIsNoWebAddressIsNeverHandedOver) {
    for (const std::string address : {"file:///etc/passwd", "--help", "javascript:alert(1)", "",
                                      "https://example.org/a b", "https://example.org/\nx", "store.example/app"}) {
        SCOPED_TRACE(address);
        engine::Debug::Capture log;
        EXPECT_FALSE(engine::IsWebAddress(address));
        EXPECT_FALSE(engine::OpenInSystemBrowser(address));
        EXPECT_TRUE(log.Contains("not a web address"));
    }
    // A web address after them reaches the stub, which writes down every run it has had: only that one.
    const std::string after = "https://example.org/blockworld";
    ASSERT_TRUE(engine::OpenInSystemBrowser(after));
    EXPECT_EQ(ReadWhenWritten(folder / "args", folder / "done"), "count 1\narg " + after + "\nend\n");
    EXPECT_TRUE(engine::IsWebAddress("http://example.org/blockworld/privacy"));
}

TEST_F(SystemBrowser, AProgramThatIsNotThereIsNoCrashAndTheGameDoesNotWaitForOne) {
    EXPECT_TRUE(engine::StartDetached({"no-such-opener-anywhere", "https://example.org"}));   // started, then failed alone
    EXPECT_FALSE(engine::StartDetached({}));
}
