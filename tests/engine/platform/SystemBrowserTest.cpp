// The system browser is started with the address as its one argument and without a shell: a stub
// `xdg-open` on the PATH writes down the arguments it got, and an address full of shell syntax
// arrives as it was and runs nothing.
#include "engine/platform/SystemBrowser.h"

#include "engine/core/Debug.h"
#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Waits a little for a detached program to write its file; the whole text, empty if it never came.
std::string ReadWhenWritten(const std::filesystem::path& file) {
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("end\n") != std::string::npos) return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return {};
}

class SystemBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        const auto stub = folder / "xdg-open";
        std::ofstream(stub) << "#!/bin/sh\nprintf 'count %s\\n' \"$#\" > \"" << (folder / "args").string()
                            << "\"\nfor a in \"$@\"; do printf 'arg %s\\n' \"$a\" >> \"" << (folder / "args").string()
                            << "\"; done\necho end >> \"" << (folder / "args").string() << "\"\n";
        chmod(stub.c_str(), 0700);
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
    EXPECT_EQ(ReadWhenWritten(folder / "args"), "count 1\narg " + address + "\nend\n");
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
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(folder / "args"));
    EXPECT_TRUE(engine::IsWebAddress("http://example.org/blockworld/privacy"));
}

TEST_F(SystemBrowser, AProgramThatIsNotThereIsNoCrashAndTheGameDoesNotWaitForOne) {
    EXPECT_TRUE(engine::StartDetached({"no-such-opener-anywhere", "https://example.org"}));   // started, then failed alone
    EXPECT_FALSE(engine::StartDetached({}));
}
