/*
 * Checks how a typed path turns into a file size on POSIX. Most tests lay out real files, folders,
 * links or a FIFO in a temporary folder, then compare what SizeAt or ProbeFile answers with the
 * known size, or with nullopt or NoFile where no file counts as found. Two parameterized suites
 * take the finer rules apart: Wildcards calls the matcher on plain strings with no file system,
 * and DosRange moves a file's last write time across the limits of a DOS date. Tests that change
 * the working folder, which the whole process shares, put it back before checking their results.
 */
#include "size/FileProbe.h"
#include "size/SizeText.h"

#include "CaseName.h"
#include "ProbeAnswer.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace trelvane {
namespace {

using test::ResizeFile;
using test::SizeAt;
using test::TempDir;

class FileProbe : public testing::Test {
protected:
    // googletest builds a new fixture object for each test, so files left by one test cannot match
    // a pattern in another.
    TempDir dir;
};

TEST_F(FileProbe, FilesGiveTheirSize) {
    ResizeFile(dir / "data.bin", 1234);
    ResizeFile(dir / "empty", 0);
    EXPECT_EQ(SizeAt(dir / "data.bin"), 1234);
    EXPECT_EQ(SizeAt(dir / "empty"), 0);
}

TEST_F(FileProbe, HiddenAndReadOnlyFilesAreFound) {
    ResizeFile(dir / ".hidden", 7);
    ResizeFile(dir / "readonly", 9);
    ASSERT_EQ(::chmod((dir / "readonly").c_str(), 0444), 0);
    EXPECT_EQ(SizeAt(dir / ".hidden"), 7);
    EXPECT_EQ(SizeAt(dir / "readonly"), 9);
}

TEST_F(FileProbe, SizesBeyond32BitsAreKept) {
    // 5368709120 is 5 * 2^30; cut to 32 bits it would come back as 1073741824.
    ResizeFile(dir / "big", 5368709120ULL); // sparse
    EXPECT_EQ(SizeAt(dir / "big"), 5368709120LL);
    ResizeFile(dir / "big", 4294967295ULL); // low 32 bits all ones: not the failure value
    EXPECT_EQ(SizeAt(dir / "big"), 4294967295LL);
}

TEST_F(FileProbe, NothingThereGivesMinusOne) {
    // The last two paths fail for their length, not just for absence: 5000 characters in one
    // component, and a component one byte over NAME_MAX.
    const std::string cases[] = {
        "",
        dir / "missing",
        dir / "no-folder/file",
        std::string(5000, 'x'),
        dir / std::string(NAME_MAX + 1, 'n'),
    };
    for (const std::string& path : cases) {
        EXPECT_EQ(SizeAt(path), std::nullopt) << path.substr(0, 80);
    }
}

TEST_F(FileProbe, EmbeddedNulNamesNoFile) {
    ResizeFile(dir / "real", 10);
    std::string path = dir / "real";
    // The length 5 counts the NUL and ".txt"; without it the string would be built from a C string
    // and end up empty. A probe that passed the path on as a C string would stop at the NUL and
    // find "real" with its 10 bytes.
    path += std::string("\0.txt", 5);
    EXPECT_EQ(SizeAt(path), std::nullopt);
}

TEST_F(FileProbe, FolderIsNoFile) {
    std::filesystem::create_directory(dir / "sub");
    EXPECT_EQ(SizeAt(dir / "sub"), std::nullopt);
}

TEST_F(FileProbe, BareNameIsLookedUpInWorkingFolder) {
    ResizeFile(dir / "here.txt", 42);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const auto size = SizeAt("here.txt");
    // POSIX resolves "missing" before it applies "..", so the lookup fails although here.txt
    // exists.
    const auto dotted = SizeAt("./missing/../here.txt");
    std::filesystem::current_path(previous);
    EXPECT_EQ(size, 42);
    EXPECT_EQ(dotted, std::nullopt); // the path is taken as typed: "missing" must exist to be left
}

// A pattern without a folder lists the working folder, not its parent or the root.
TEST_F(FileProbe, BarePatternListsTheWorkingFolderOnly) {
    std::filesystem::create_directory(dir / "work");
    std::filesystem::create_directory(dir / "empty");
    ResizeFile(dir / "work/here.bin", 42);
    // The decoy: a pattern looked up in the parent folder would answer 7, from "work" and from
    // "empty" alike.
    ResizeFile(dir / "above.bin", 7);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir / "work");
    const auto inWork = ProbeFile("*.bin");
    std::filesystem::current_path(dir / "empty");
    const auto inEmpty = ProbeFile("*.bin");
    std::filesystem::current_path(previous);
    // The look holds the pattern as typed, not here.bin, the name that matched.
    EXPECT_EQ(inWork, TLook::Sized("*.bin", 42));
    EXPECT_EQ(inEmpty, TLook::NoFile("*.bin"));
}

TEST_F(FileProbe, LinksAreFollowed) {
    ResizeFile(dir / "target", 55);
    ASSERT_EQ(::symlink((dir / "target").c_str(), (dir / "link").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "gone").c_str(), (dir / "dangling").c_str()), 0);
    // The two links point at each other, so following them never reaches a file and the system
    // gives up with an error.
    ASSERT_EQ(::symlink((dir / "loop2").c_str(), (dir / "loop1").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "loop1").c_str(), (dir / "loop2").c_str()), 0);
    EXPECT_EQ(SizeAt(dir / "link"), 55);
    for (const char* name : {"dangling", "loop1"}) {
        EXPECT_EQ(SizeAt(dir / name), std::nullopt) << name;
    }
}

TEST_F(FileProbe, FifoIsMeasuredWithoutBlocking) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Opening a FIFO with no writer would block this thread for good.
    EXPECT_EQ(SizeAt(dir / "pipe"), 0);
    // A pattern finds the pipe by another way, through the folder listing, and that way must not
    // open it either.
    EXPECT_EQ(SizeAt(dir / "pip?"), 0);
}

TEST_F(FileProbe, UnreadableFolderHidesItsFiles) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    std::filesystem::create_directory(dir / "locked");
    ResizeFile(dir / "locked/f", 3);
    // Mode 0 takes away both rights the probe could use: search, needed to reach "f" by name, and
    // read, needed to list the folder for "*". The checks that follow must not return early, or
    // the folder would stay locked.
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0), 0);
    EXPECT_EQ(SizeAt(dir / "locked/f"), std::nullopt);
    EXPECT_EQ(SizeAt(dir / "locked/*"), std::nullopt);
    ::chmod((dir / "locked").c_str(), 0700);
}

// The names in the order the folder listing gives them.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    while (const dirent* item = ::readdir(listing)) {
        // The name is copied because the next readdir may overwrite the entry. "." and ".." are
        // listed too.
        names.emplace_back(item->d_name);
    }
    ::closedir(listing);
    return names;
}

TEST_F(FileProbe, PatternUsesFirstMatchInListingOrder) {
    std::filesystem::create_directory(dir / "m_dir");
    ResizeFile(dir / "m_file", 321);
    ResizeFile(dir / "other.log", 77);

    EXPECT_EQ(SizeAt(dir / "*.log"), 77);
    EXPECT_EQ(SizeAt(dir / "other.lo?"), 77);
    EXPECT_EQ(SizeAt(dir / "*.txt"), std::nullopt);

    // Whichever of the two comes first decides, even when the other is a file.
    bool folderFirst = false;
    // Listing order depends on the file system, so the expected answer is worked out from the
    // folder itself. Nothing may be added or removed between this listing and the probes below.
    for (const std::string& name : Listing(dir.path().string())) {
        if (name == "m_dir" || name == "m_file") {
            folderFirst = name == "m_dir";
            break;
        }
    }
    EXPECT_EQ(SizeAt(dir / "m_*").has_value(), !folderFirst);
    if (!folderFirst) {
        EXPECT_EQ(SizeAt(dir / "m_*"), 321);
    }
}

TEST_F(FileProbe, StarAloneMatchesWhatTheListingGivesFirst) {
    ResizeFile(dir / "only", 5);
    const std::vector<std::string> names = Listing(dir.path().string());
    ASSERT_FALSE(names.empty());
    // "*" also matches "." and "..", which are folders. Only when "only" heads the listing is
    // there a size; otherwise a folder decides and the answer is nullopt.
    EXPECT_EQ(SizeAt(dir / "*").has_value(), names.front() == "only");
}

TEST_F(FileProbe, WildcardOutsideLastComponentNamesNoFile) {
    std::filesystem::create_directory(dir / "sub");
    ResizeFile(dir / "sub/x", 4);
    EXPECT_EQ(SizeAt(dir / "sub/x"), 4);
    // sub/x exists, so a probe that expanded wildcards in the folder part would answer 4 here.
    EXPECT_EQ(SizeAt(dir / "*/x"), std::nullopt);
    EXPECT_EQ(SizeAt(dir / "su?/x"), std::nullopt);
}

TEST_F(FileProbe, QuestionMarkIsOneUtf8Character) {
    ResizeFile(dir / "\u00e9.txt", 12);
    EXPECT_EQ(SizeAt(dir / "?.txt"), 12);
    EXPECT_EQ(SizeAt(dir / "??.txt"), std::nullopt);
}

// A look carries the path it read, whatever that path names, so that an answer for a path
// the box no longer shows is known for one.
TEST_F(FileProbe, LookCarriesThePathItRead) {
    ResizeFile(dir / "data.bin", 1234);
    ResizeFile(dir / "empty", 0);
    ResizeFile(dir / "big", 5368709120ULL);
    std::filesystem::create_directory(dir / "sub");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink((dir / "gone").c_str(), (dir / "dangling").c_str()), 0);
    ResizeFile(dir / "old", 8);
    // 315532799 is 23:59:59 on 31 December 1979 in UTC, the same moment as the last_second_of_1979
    // case of DosRange.
    const timeval times[2] = {{315532799, 0}, {315532799, 0}}; // 1979 in every time zone
    ASSERT_EQ(::utimes((dir / "old").c_str(), times), 0);
    std::string withNul = dir / "data.bin";
    withNul += std::string("\0x", 2);
    const std::string paths[] = {dir / "data.bin", dir / "empty",         dir / "big",
                                 dir / "sub",      dir / "pipe",          dir / "dangling",
                                 dir / "old",      dir / "missing",       dir / "*.bin",
                                 dir / "su?",      dir / "*/x",           "",
                                 withNul,          std::string(5000, 'x')};
    for (const std::string& path : paths) {
        EXPECT_EQ(ProbeFile(path).Path(), path) << path.substr(0, 80);
    }
    EXPECT_EQ(ProbeFile(dir / "big"), TLook::Sized(dir / "big", 5368709120LL));
    EXPECT_EQ(ProbeFile(dir / "sub"), TLook::NoFile(dir / "sub"));
    EXPECT_EQ(ProbeFile(dir / "old"), TLook::NoFile(dir / "old"));
}

struct WildcardCase {
    // Becomes part of the googletest test name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    const char* pattern;
    const char* text;
    bool matches;
};
TRELVANE_PRINTS_AS_ITS_NAME(WildcardCase)

class Wildcards : public testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, Match) {
    EXPECT_EQ(MatchesWildcard(GetParam().pattern, GetParam().text), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wildcards,
    testing::Values(WildcardCase{"literal", "a.log", "a.log", true},
                    WildcardCase{"case_sensitive", "A.log", "a.log", false},
                    WildcardCase{"star_matches_empty", "a*.log", "a.log", true},
                    WildcardCase{"star_matches_run", "*.log", "today.log", true},
                    WildcardCase{"star_backtracks", "*a*b", "xaxxab", true},
                    WildcardCase{"star_needs_suffix", "*.log", "today.log1", false},
                    WildcardCase{"star_matches_dot", "*", ".", true},
                    WildcardCase{"question_needs_one", "?", "", false},
                    WildcardCase{"question_is_one_ascii", "a?c", "abc", true},
                    WildcardCase{"question_is_one_utf8", "a?c", "a\u00e9c", true},
                    WildcardCase{"question_is_one_4_byte", "?", "\U0001F600", true},
                    WildcardCase{"question_not_two", "a?c", "abbc", false},
                    WildcardCase{"star_then_question_utf8", "*?", "\u00e9", true},
                    WildcardCase{"star_gives_back_whole_utf8", "*??.txt", "\u65e5.txt", false},
                    WildcardCase{"invalid_byte_is_one", "?", "\xff", true},
                    WildcardCase{"trailing_stars", "ab**", "ab", true}),
    [](const testing::TestParamInfo<WildcardCase>& p) { return p.param.name; });

// Midnight at the start of a UTC date.
std::time_t Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm date{};
    // tm counts years from 1900 and months from 0: Utc(1980, 1, 1) sets 80 and 0 and gives
    // 315532800.
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_sec = second;
    // timegm reads the fields as UTC, where mktime would apply the local zone and shift the
    // boundaries. The dates from 2107 on need a time_t wider than 32 bits.
    return ::timegm(&date);
}

struct DosCase {
    const char* name;
    std::time_t written;
    bool exists;
};
TRELVANE_PRINTS_AS_ITS_NAME(DosCase)

class DosRange : public testing::TestWithParam<DosCase> {};

// A DOS date keeps the year in seven bits counted from 1980, so it reaches from 1980 to 1980 + 127
// = 2107. A file dated outside that range is expected to count as not there.
TEST_P(DosRange, LastWriteTimeMustFitADosDate) {
    TempDir folder;
    const std::string path = folder / "dated";
    ResizeFile(path, 8);
    // The first entry is the access time, the second the last write time. They are set after
    // ResizeFile, since changing the size would stamp the file with the current time.
    const timeval times[2] = {{GetParam().written, 0}, {GetParam().written, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
    EXPECT_EQ(SizeAt(path), GetParam().exists ? std::optional<ByteCount>(8) : std::nullopt);
}

// Each limit is tested from both sides, one second apart, so a bound that is off by a single
// second fails a case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DosRange,
    testing::Values(DosCase{"year_1975", Utc(1975, 6, 1), false},
                    DosCase{"last_second_of_1979", Utc(1979, 12, 31, 23, 59, 59), false},
                    DosCase{"first_second_of_1980", Utc(1980, 1, 1), true},
                    DosCase{"last_second_of_2107", Utc(2107, 12, 31, 23, 59, 59), true},
                    DosCase{"first_second_of_2108", Utc(2108, 1, 1), false},
                    DosCase{"year_2120", Utc(2120, 3, 1), false}),
    [](const testing::TestParamInfo<DosCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
