#include "ui/TMonitor.h"

#include "TempDir.h"
#include "size/win32/Utf16.h"
#include "ui/FakeWindow.h"
#include "ui/Ticks.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace trelvane {
namespace {

struct LongPathCase {
    const char* name;
    std::size_t length; // of the full form, in UTF-16 units
    bool extended;      // typed with the \\?\ prefix
    const char* size;   // the size label after the tick; "0" for the reset
};

void PrintTo(const LongPathCase& c, std::ostream* out) {
    *out << c.name;
}

// The monitor first watches a growing file, then the path changes to a long one.
class LongPath : public testing::TestWithParam<LongPathCase> {
protected:
    test::TempDir dir;
    test::FakeWindow window;
    std::wstring root;

    void SetUp() override {
        wchar_t full[MAX_PATH];
        const DWORD length =
            ::GetFullPathNameW(dir.path().wstring().c_str(), MAX_PATH, full, nullptr);
        ASSERT_GT(length, 0u);
        ASSERT_LT(length, 60u) << "temporary folder too deep";
        root.assign(full, length);
    }
    void Tick() { test::Tick(window); }

    // A file of the given size whose full path is length characters long.
    std::wstring MakeFileOfLength(std::size_t length, std::int64_t size) const {
        const std::wstring folder = root + L"\\f" + std::wstring(200, L'x');
        ::CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
        const std::wstring path = folder + L"\\" + std::wstring(length - folder.size() - 1, L'n');
        const HANDLE file = ::CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << ::GetLastError();
        LARGE_INTEGER end{};
        end.QuadPart = size;
        ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
        ::SetEndOfFile(file);
        ::CloseHandle(file);
        return path;
    }
};

// Windows gives no full form of MAX_PATH characters or more: such a path names no file, and
// the figures of the file watched before must not stay on screen.
TEST_P(LongPath, NamesNoFileFromMaxPathOn) {
    const std::string first = dir / "first.log";
    window.path = first;
    test::ResizeFile(first, 100);
    Tick();
    test::ResizeFile(first, 300);
    Tick();
    ASSERT_EQ(window.size(), "300 B");
    ASSERT_EQ(window.title, "200 B/s");

    const std::wstring path = MakeFileOfLength(GetParam().length, 6);
    ASSERT_EQ(path.size(), GetParam().length);
    window.path = Utf16ToUtf8(GetParam().extended ? L"\\\\?\\" + path : path);
    Tick();
    EXPECT_EQ(window.size(), GetParam().size);
    if (std::string(GetParam().size) == "0") {
        EXPECT_EQ(window.speed(), "0");
        EXPECT_EQ(window.peak(), "0");
        EXPECT_EQ(window.progress, 0);
        EXPECT_EQ(window.title, "Trelvane");
        EXPECT_FALSE(window.Monitor().FirstSampleTaken());
    } else {
        EXPECT_EQ(window.speed(), "0 b/s"); // another file starts afresh
        EXPECT_EQ(window.peak(), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongPath,
    testing::Values(LongPathCase{"259_characters_shows_its_size", 259, false, "6 B"},
                    LongPathCase{"260_characters_resets", 260, false, "0"},
                    LongPathCase{"261_characters_resets", 261, false, "0"},
                    LongPathCase{"extended_300_characters_resets", 300, true, "0"}),
    [](const testing::TestParamInfo<LongPathCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
