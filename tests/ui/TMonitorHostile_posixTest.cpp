// Paths a user may type or a file system may present, run through whole ticks: the monitor
// must keep going with the figures its rules give, and nothing may block.
#include "ui/TMonitor.h"

#include "TempDir.h"
#include "ui/FakeWindow.h"
#include "ui/Ticks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace trelvane {
namespace {

using test::FakeWindow;
using test::ResizeFile;
using test::TempDir;

class HostilePaths : public testing::Test {
protected:
    // Two ticks on path, after a good tick on a real file so that a reset can be seen.
    void TwoTicks(const std::string& path) {
        ResizeFile(dir / "good", 4096);
        window.path = dir / "good";
        test::Tick(window);
        window.path = path;
        test::Tick(window);
        test::Tick(window);
    }

    void ExpectNoFile(const std::string& what) const {
        EXPECT_EQ(window.size(), "0") << what;
        EXPECT_EQ(window.speed(), "0") << what;
        EXPECT_EQ(window.title, "Trelvane") << what;
        EXPECT_FALSE(window.Monitor().FirstSampleTaken()) << what;
    }

    // A size read from the entry: a change from the good file's 4 kB, then none.
    void ExpectMeasured(const std::string& what, const char* size) const {
        EXPECT_EQ(window.size(), size) << what;
        EXPECT_EQ(window.speed(), "0 b/s") << what;
        EXPECT_TRUE(window.Monitor().FirstSampleTaken()) << what;
    }

    TempDir dir;
    FakeWindow window;
};

TEST_F(HostilePaths, TypedTextThatNamesNoFile) {
    std::string withNul = dir / "good";
    withNul += '\0';
    const std::string cases[] = {
        withNul, std::string(5000, 'a'), dir / "bad\xff\xfe utf8", dir / "*/x", "",
        "/",     dir / "loop",           dir / "dangling",
    };
    ASSERT_EQ(::symlink("loop", (dir / "loop").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    for (const std::string& path : cases) {
        TwoTicks(path);
        ExpectNoFile(path.substr(0, 60));
    }
}

TEST_F(HostilePaths, SpecialFilesAreMeasuredFromTheirEntry) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "sock";
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    // None of these is ever opened: a FIFO without a writer would block for good and the
    // zero device would never end.
    for (const std::string& path :
         {dir / "fifo", socketPath, std::string("/dev/zero"), std::string("/proc/self/status")}) {
        TwoTicks(path);
        ExpectMeasured(path, "0 B");
    }
    ::close(sock);
}

TEST_F(HostilePaths, FileReplacedByFolderBetweenTicks) {
    const std::string path = dir / "changing";
    ResizeFile(path, 2048);
    window.path = path;
    test::Tick(window);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    test::Tick(window);
    ExpectNoFile("folder");
    std::filesystem::remove(path);
    ResizeFile(path, 100);
    test::Tick(window);
    ExpectMeasured("file again", "100 B");
}

TEST_F(HostilePaths, FileTruncatedWhileItGrows) {
    const std::string path = dir / "log";
    window.path = path;
    for (const std::uintmax_t size : {1000u, 3000u, 6000u}) {
        ResizeFile(path, size);
        test::Tick(window);
    }
    ResizeFile(path, 0);
    test::Tick(window);
    EXPECT_EQ(window.size(), "0 B");
    EXPECT_EQ(window.speed(), "5.8594 kB/s");
    EXPECT_EQ(window.peak(), "5.8594 kB/s");
    EXPECT_EQ(window.progress, 100);
    ResizeFile(path, 512);
    test::Tick(window);
    EXPECT_EQ(window.speed(), "512 B/s");
    EXPECT_EQ(window.progress, 9);
}

} // namespace
} // namespace trelvane
