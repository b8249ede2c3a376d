#include "size/FileProbe.h"
#include "size/SizeText.h"

#include "ProbeAnswer.h"
#include "TExclusiveWriter.h"
#include "TImportHook.h"
#include "TempDir.h"
#include "size/win32/Utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace trelvane {
namespace {

using test::SizeAt;

// Files are made through the W functions, so that their names do not depend on the
// conversions under test.
class FileProbe : public testing::Test {
protected:
    test::TempDir dir;
    const std::wstring root = dir.path().wstring();

    std::wstring Wide(const std::wstring& name) const { return root + L"\\" + name; }
    std::string Path(const std::wstring& name) const { return Utf16ToUtf8(Wide(name)); }

    static void MakeFile(const std::wstring& path, std::int64_t size) {
        const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << ::GetLastError();
        LARGE_INTEGER end{};
        end.QuadPart = size;
        EXPECT_TRUE(::SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
        EXPECT_TRUE(::SetEndOfFile(file));
        ::CloseHandle(file);
    }
    void MakeFile(const wchar_t* name, std::int64_t size) const { MakeFile(Wide(name), size); }
    void MakeFolder(const wchar_t* name) const {
        ASSERT_TRUE(::CreateDirectoryW(Wide(name).c_str(), nullptr)) << ::GetLastError();
    }
};

TEST_F(FileProbe, FilesGiveTheirSize) {
    MakeFile(L"data.bin", 1234);
    MakeFile(L"empty", 0);
    EXPECT_EQ(SizeAt(Path(L"data.bin")), 1234);
    EXPECT_EQ(SizeAt(Path(L"empty")), 0);
}

TEST_F(FileProbe, NothingThereGivesMinusOne) {
    MakeFile(L"real", 10);
    const std::string cases[] = {
        "",
        Path(L"missing"),
        Path(L"no-folder\\file"),
        Path(L"real") + std::string("\0.txt", 5), // the W functions would stop at the NUL
        Path(L"re") + "\xff" + "al",              // not UTF-8
        Path(L"*\\real"),                         // wildcards only in the last component
    };
    for (const std::string& path : cases) {
        EXPECT_EQ(SizeAt(path), std::nullopt) << path;
    }
}

TEST_F(FileProbe, EveryKindOfFileIsFound) {
    const struct {
        const wchar_t* name;
        DWORD attributes;
    } files[] = {{L"hidden", FILE_ATTRIBUTE_HIDDEN},
                 {L"system", FILE_ATTRIBUTE_SYSTEM},
                 {L"readonly", FILE_ATTRIBUTE_READONLY}};
    for (const auto& file : files) {
        MakeFile(file.name, 9);
        ASSERT_TRUE(::SetFileAttributesW(Wide(file.name).c_str(), file.attributes));
        EXPECT_EQ(SizeAt(Path(file.name)), 9) << Path(file.name);
        ::SetFileAttributesW(Wide(file.name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(FileProbe, FileHeldWithoutSharingIsMeasured) {
    MakeFile(L"locked", 0);
    const HANDLE writer = ::CreateFileW(Wide(L"locked").c_str(), GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(::WriteFile(writer, "12345", 5, &written, nullptr));
    EXPECT_TRUE(::FlushFileBuffers(writer));
    EXPECT_EQ(SizeAt(Path(L"locked")), 5);
    ::CloseHandle(writer);
}

// No open for data is possible while the writer holds the file, yet each growth shows.
TEST_F(FileProbe, FileGrowingUnderAnExclusiveWriterIsMeasured) {
    const std::wstring file = Wide(L"download.part");
    test::TExclusiveWriter writer(file);
    ASSERT_TRUE(writer.Holding());
    const HANDLE reader =
        ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    ByteCount expected = 0;
    for (const std::size_t growth : {1u, 4095u, 65536u, 3u}) {
        ASSERT_TRUE(writer.Append(growth));
        expected += static_cast<ByteCount>(growth);
        EXPECT_EQ(SizeAt(Path(L"download.part")), expected);
        EXPECT_EQ(SizeAt(Path(L"*.part")), expected);
    }
}

// What the probe asks of Windows, seen through its import table.
struct TQueryLog {
    std::vector<std::wstring> queried;
    int opened = 0;
    bool queryFails = false;
    ByteCount liveSize = -1; // what the query reports instead of the real size; -1: the real one
};
TQueryLog queryLog;
decltype(&::GetFileAttributesExW) realQuery = nullptr;

BOOL WINAPI LoggedQuery(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
    queryLog.queried.emplace_back(path);
    if (queryLog.queryFails) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!realQuery(path, level, info)) {
        return FALSE;
    }
    if (queryLog.liveSize >= 0) {
        auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(info);
        data->nFileSizeHigh =
            static_cast<DWORD>(static_cast<std::uint64_t>(queryLog.liveSize) >> 32);
        data->nFileSizeLow = static_cast<DWORD>(queryLog.liveSize & 0xFFFFFFFF);
    }
    return TRUE;
}

HANDLE WINAPI RefusedOpenW(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
    ++queryLog.opened;
    ::SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
}

HANDLE WINAPI RefusedOpenA(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
    ++queryLog.opened;
    ::SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
}

struct LiveCase {
    const char* name;
    const wchar_t* typed;
    bool queryFails;
    ByteCount liveSize;
    ByteCount expected;
};

void PrintTo(const LiveCase& c, std::ostream* out) {
    *out << c.name;
}

// On NTFS the entry of a file held open by its writer keeps an old size, which wine never
// shows: here the query answers with the size such a file would have, or fails.
class LiveSize : public FileProbe, public testing::WithParamInterface<LiveCase> {};

TEST_P(LiveSize, FoundNameIsAskedAndNeverOpened) {
    MakeFile(L"today.log", 77);
    wchar_t full[MAX_PATH];
    const DWORD length = ::GetFullPathNameW(Wide(L"today.log").c_str(), MAX_PATH, full, nullptr);
    ASSERT_GT(length, 0u);
    const std::string typed = Path(GetParam().typed);

    queryLog = TQueryLog{};
    queryLog.queryFails = GetParam().queryFails;
    queryLog.liveSize = GetParam().liveSize;
    std::optional<ByteCount> size;
    {
        const test::TImportHook query("GetFileAttributesExW", LoggedQuery);
        const test::TImportHook openW("CreateFileW", RefusedOpenW);
        const test::TImportHook openA("CreateFileA", RefusedOpenA);
        ASSERT_TRUE(query.Installed());
        ASSERT_TRUE(openW.Installed());
        realQuery = query.Original<decltype(&::GetFileAttributesExW)>();
        size = SizeAt(typed);
    }
    EXPECT_EQ(size, GetParam().expected);
    EXPECT_EQ(queryLog.opened, 0);
    ASSERT_EQ(queryLog.queried.size(), 1u);
    EXPECT_EQ(queryLog.queried[0], L"\\\\?\\" + std::wstring(full, length));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveSize,
    testing::Values(LiveCase{"literal_name_takes_the_query", L"today.log", false, 5000, 5000},
                    LiveCase{"pattern_asks_for_the_match", L"*.log", false, 5000, 5000},
                    LiveCase{"other_case_asks_for_the_real_name", L"TODAY.LOG", false, 5000, 5000},
                    LiveCase{"size_past_32_bits_from_the_query", L"today.lo?", false, 5368709120LL,
                             5368709120LL},
                    LiveCase{"failed_query_keeps_the_entry_size", L"*.log", true, -1, 77}),
    [](const testing::TestParamInfo<LiveCase>& p) { return p.param.name; });

// A 32-bit program on 64-bit Windows is shown SysWOW64 for System32 unless it asks otherwise.
class SystemFolders : public testing::Test {
protected:
    std::wstring windows;

    void SetUp() override {
        BOOL wow64 = FALSE;
        if (sizeof(void*) != 4 || !::IsWow64Process(::GetCurrentProcess(), &wow64) || !wow64) {
            GTEST_SKIP() << "only a 32-bit process on 64-bit Windows is redirected";
        }
        wchar_t folder[MAX_PATH];
        const UINT length = ::GetSystemWindowsDirectoryW(folder, MAX_PATH);
        ASSERT_GT(length, 0u);
        windows.assign(folder, length);
    }

    // The size as this thread, redirected, sees it.
    static ByteCount QueriedSize(const std::wstring& path) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
            return -1;
        }
        return static_cast<ByteCount>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    }
};

TEST_F(SystemFolders, System32PathMeasuresTheRealSystem32) {
    const std::wstring typed = windows + L"\\System32\\kernel32.dll";
    const ByteCount real = QueriedSize(windows + L"\\Sysnative\\kernel32.dll");
    const ByteCount redirected = QueriedSize(typed);
    ASSERT_NE(real, -1);
    ASSERT_NE(real, redirected) << "the 32- and 64-bit files must differ to tell them apart";
    EXPECT_EQ(SizeAt(Utf16ToUtf8(typed)), real);
    EXPECT_EQ(SizeAt(Utf16ToUtf8(windows + L"\\System32\\kernel32.d?l")), real);
    EXPECT_EQ(QueriedSize(typed), redirected) << "the thread must be redirected again afterwards";
}

// A file only the real System32 holds is found under the name the user types.
TEST_F(SystemFolders, FileOnlyInTheRealSystem32IsFound) {
    const std::wstring name = L"trelvane-probe-" + std::to_wstring(::GetCurrentProcessId());
    const std::wstring real = windows + L"\\Sysnative\\" + name;
    const HANDLE file = ::CreateFileW(real.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        GTEST_SKIP() << "System32 cannot be written here: " << ::GetLastError();
    }
    DWORD written = 0;
    ::WriteFile(file, "123456789", 9, &written, nullptr);
    ::CloseHandle(file);
    const std::string typed = Utf16ToUtf8(windows + L"\\System32\\" + name);
    const auto size = SizeAt(typed);
    const ByteCount redirected = QueriedSize(windows + L"\\System32\\" + name);
    ::DeleteFileW(real.c_str());
    EXPECT_EQ(size, 9);
    EXPECT_EQ(redirected, -1) << "SysWOW64 must not hold the file";
}

TEST_F(FileProbe, SizesBeyond32BitsAreKept) {
    MakeFile(L"big", 5368709120LL); // sparse here
    EXPECT_EQ(SizeAt(Path(L"big")), 5368709120LL);
    MakeFile(L"big", 4294967295LL); // low 32 bits all ones: not the failure value
    EXPECT_EQ(SizeAt(Path(L"big")), 4294967295LL);
}

TEST_F(FileProbe, FolderIsNoFile) {
    MakeFolder(L"sub");
    EXPECT_EQ(SizeAt(Path(L"sub")), std::nullopt);
}

TEST_F(FileProbe, PatternUsesTheFirstMatch) {
    MakeFile(L"today.log", 77);
    EXPECT_EQ(SizeAt(Path(L"*.log")), 77);
    EXPECT_EQ(SizeAt(Path(L"today.lo?")), 77);
    EXPECT_EQ(SizeAt(Path(L"*.txt")), std::nullopt);
}

// Folders list their entries in name order; whichever matches first decides.
TEST_F(FileProbe, FirstMatchDecidesEvenAgainstLaterEntries) {
    MakeFolder(L"one");
    MakeFolder(L"one\\a_folder");
    MakeFile(L"one\\b_file", 3);
    EXPECT_EQ(SizeAt(Path(L"one\\?_*")), std::nullopt);

    MakeFolder(L"two");
    MakeFile(L"two\\a_file", 4);
    MakeFolder(L"two\\b_folder");
    EXPECT_EQ(SizeAt(Path(L"two\\?_*")), 4);
}

TEST_F(FileProbe, NamesOutsideTheAnsiCodePage) {
    MakeFile(L"\u03a9\u65e5\U0001f600.bin", 3);
    const std::string typed = Utf16ToUtf8(root) + "\\\u03a9\u65e5\U0001f600.bin";
    EXPECT_EQ(SizeAt(typed), 3);

    // Through the ANSI functions the Omega would turn into "?", which matches "a_b" first.
    MakeFile(L"a_b.txt", 1);
    MakeFile(L"a\u03a9b.txt", 2);
    const std::string omega = Utf16ToUtf8(root) + "\\a\u03a9b.txt";
    EXPECT_EQ(SizeAt(omega), 2);
}

// A lone surrogate, legal in an NTFS name, is kept all the way to the search, so that the
// name never finds the one with a replacement character in its place. Wine on a Unix file
// system may not keep such a name: then the file made is x\uFFFD.bin itself, and the probe
// must not find it either.
TEST_F(FileProbe, LoneSurrogateNeverFindsTheReplacementName) {
    MakeFile(L"x\uFFFD.bin", 777);
    std::wstring lone = L"x";
    lone += static_cast<wchar_t>(0xD800);
    lone += L".bin";
    const HANDLE file = ::CreateFileW(Wide(lone).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool kept = file != INVALID_HANDLE_VALUE;
    if (kept) {
        ::CloseHandle(file);
    }
    const std::string typed = Path(lone);
    EXPECT_EQ(typed.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(SizeAt(typed), kept ? std::optional<ByteCount>(0) : std::nullopt);
}

TEST_F(FileProbe, BareNameIsLookedUpInWorkingFolder) {
    MakeFile(L"here.txt", 42);
    wchar_t previous[MAX_PATH];
    ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    ASSERT_TRUE(::SetCurrentDirectoryW(root.c_str()));
    const auto size = SizeAt("here.txt");
    const auto dotted = SizeAt(".\\missing\\..\\here.txt");
    ::SetCurrentDirectoryW(previous);
    EXPECT_EQ(size, 42);
    EXPECT_EQ(dotted, 42); // the full form folds "." and ".." away
}

// A pattern without a folder lists the working folder, not its parent or the root.
TEST_F(FileProbe, BarePatternListsTheWorkingFolderOnly) {
    MakeFolder(L"work");
    MakeFolder(L"empty");
    MakeFile(L"work\\here.bin", 42);
    MakeFile(L"above.bin", 7);
    wchar_t previous[MAX_PATH];
    ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    ASSERT_TRUE(::SetCurrentDirectoryW(Wide(L"work").c_str()));
    const auto inWork = ProbeFile("*.bin");
    ASSERT_TRUE(::SetCurrentDirectoryW(Wide(L"empty").c_str()));
    const auto inEmpty = ProbeFile("*.bin");
    ::SetCurrentDirectoryW(previous);
    EXPECT_EQ(inWork, TLook::Sized("*.bin", 42));
    EXPECT_EQ(inEmpty, TLook::NoFile("*.bin"));
}

// The full form must fit 260 characters with its terminator.
TEST_F(FileProbe, FullPathLongerThanTheBufferGivesMinusOne) {
    const std::wstring folder = L"f" + std::wstring(200, 'x');
    MakeFolder(folder.c_str());
    const std::size_t used = root.size() + 1 + folder.size() + 1;
    ASSERT_LT(used + 10, static_cast<std::size_t>(MAX_PATH)) << "temporary folder too deep";
    const std::wstring fits = folder + L"\\" + std::wstring(MAX_PATH - 1 - used, 'a');
    const std::wstring tooLong = folder + L"\\" + std::wstring(MAX_PATH - used, 'b');
    ASSERT_EQ(Wide(fits).size(), static_cast<std::size_t>(MAX_PATH - 1));
    MakeFile(fits.c_str(), 6);
    MakeFile(L"\\\\?\\" + Wide(tooLong), 7);
    EXPECT_EQ(SizeAt(Path(fits.c_str())), 6);
    EXPECT_EQ(SizeAt(Path(tooLong.c_str())), std::nullopt);

    const std::wstring longer = folder + L"\\" + std::wstring(240, 'c');
    MakeFile(L"\\\\?\\" + Wide(longer), 8);
    EXPECT_EQ(SizeAt(Path(longer.c_str())), std::nullopt);
}

// A look carries the path it read, whatever that path names; a full form too long for a
// size names no file.
TEST_F(FileProbe, LookCarriesThePathItRead) {
    MakeFile(L"data.bin", 1234);
    MakeFile(L"empty", 0);
    MakeFile(L"big", 5368709120LL);
    MakeFolder(L"sub");
    const std::string paths[] = {
        Path(L"data.bin"), Path(L"empty"), Path(L"big"),  Path(L"sub"), Path(L"missing"),
        Path(L"*.bin"),    Path(L"su?"),   Path(L"*\\x"), "",           Path(L"re") + "\xff"};
    for (const std::string& path : paths) {
        EXPECT_EQ(ProbeFile(path).Path(), path) << path;
    }
    EXPECT_EQ(ProbeFile(Path(L"big")), TLook::Sized(Path(L"big"), 5368709120LL));

    const std::wstring folder = L"f" + std::wstring(200, 'x');
    MakeFolder(folder.c_str());
    const std::wstring longer = folder + L"\\" + std::wstring(240, 'c');
    MakeFile(L"\\\\?\\" + Wide(longer), 8);
    EXPECT_FALSE(ProbeFile(Path(longer.c_str())).NamesFile());
}

struct DosCase {
    const char* name;
    SYSTEMTIME local; // year, month, day of week, day, hour, minute, second, ms
    bool exists;
};

class DosRange : public testing::TestWithParam<DosCase> {};

// The boundaries lie in local time, which FileTimeToLocalFileTime takes at today's offset.
TEST_P(DosRange, LastWriteTimeMustFitADosDate) {
    test::TempDir folder;
    const std::wstring path = folder.path().wstring() + L"\\dated";
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, "12345678", 8, &written, nullptr);
    FILETIME local{};
    FILETIME utc{};
    ASSERT_TRUE(::SystemTimeToFileTime(&GetParam().local, &local));
    ASSERT_TRUE(::LocalFileTimeToFileTime(&local, &utc));
    ASSERT_TRUE(::SetFileTime(file, nullptr, nullptr, &utc));
    ::CloseHandle(file);

    EXPECT_EQ(SizeAt(Utf16ToUtf8(path)),
              GetParam().exists ? std::optional<ByteCount>(8) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DosRange,
    testing::Values(DosCase{"year_1975", {1975, 6, 0, 1, 12, 0, 0, 0}, false},
                    DosCase{"last_second_of_1979", {1979, 12, 0, 31, 23, 59, 59, 0}, false},
                    DosCase{"first_second_of_1980", {1980, 1, 0, 1, 0, 0, 0, 0}, true},
                    DosCase{"year_2000", {2000, 2, 0, 29, 12, 0, 0, 0}, true},
                    DosCase{"last_second_of_2107", {2107, 12, 0, 31, 23, 59, 59, 0}, true},
                    DosCase{"first_second_of_2108", {2108, 1, 0, 1, 0, 0, 0, 0}, false},
                    DosCase{"year_2120", {2120, 3, 0, 1, 12, 0, 0, 0}, false}),
    [](const testing::TestParamInfo<DosCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
