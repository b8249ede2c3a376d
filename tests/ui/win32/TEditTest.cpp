#include "CaseName.h"
#include "MainWindowFixture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace trelvane {
namespace {

using test::TextOf;

// A drop as the shell hands it over: a DROPFILES header, then the wide names, each ended by
// a zero, and one more zero at the end, in movable global memory the receiver frees.
HDROP MakeDrop(const std::vector<std::wstring>& names) {
    std::wstring list;
    for (const std::wstring& name : names) {
        list += name;
        list += L'\0';
    }
    list += L'\0';
    const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GHND, bytes);
    auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->pt = POINT{150, 30};
    header->fNC = FALSE;
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(),
                list.size() * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(::GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
}

class PathBox : public test::MainWindowFixture {
protected:
    std::wstring BoxText() const { return TextOf(form->edtFile1()); }
};

TEST_F(PathBox, WindowTakesFileDrops) {
    EXPECT_NE(::GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

struct DropCase {
    const char* name;
    const wchar_t* before;
    bool twoFiles;
};

class FileDrop : public PathBox, public testing::WithParamInterface<DropCase> {};

TEST_P(FileDrop, FirstFileReplacesTheWholeTextAndIsWatched) {
    test::TempDir dir;
    const std::wstring file = dir.path().wstring() + L"\\d\u00e5ta b.bin";
    ASSERT_TRUE(test::CreateFileOfSize(file, 512));
    SetPath(GetParam().before);
    ::SendMessageW(form->edtFile1(), EM_SETSEL, 1, 1);
    std::vector<std::wstring> names{file};
    if (GetParam().twoFiles) {
        names.push_back(dir.path().wstring() + L"\\second.bin");
    }
    ::SendMessageW(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(names)), 0);
    EXPECT_EQ(BoxText(), file);
    // The reading thread learns the new path and the next tick shows the file.
    EXPECT_TRUE(Pump([&] { return Size() == "512 B"; })) << Size();
    EXPECT_TRUE(Pump([&] { return ApplicationText() == L"0 b/s"; }));
    // The drop is one step the user can take back.
    ::SendMessageW(form->edtFile1(), EM_UNDO, 0, 0);
    EXPECT_EQ(BoxText(), GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileDrop,
                         testing::Values(DropCase{"empty_box", L"", false},
                                         DropCase{"filled_box", L"C:\\old\\path.iso", false},
                                         DropCase{"first_of_two", L"C:\\old", true}),
                         [](const testing::TestParamInfo<DropCase>& p) { return p.param.name; });

TEST_F(PathBox, DropWithoutFilesChangesNothing) {
    SetPath(L"C:\\kept.iso");
    ::SendMessageW(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({})), 0);
    EXPECT_EQ(BoxText(), L"C:\\kept.iso");
}

struct BrokenDropCase {
    const char* name;
    DWORD pFiles;
    std::size_t blockBytes; // the header, then as much of "C:\\abcdefghijklmn" as fits
};
TRELVANE_PRINTS_AS_ITS_NAME(BrokenDropCase)

class BrokenDrop : public PathBox, public testing::WithParamInterface<BrokenDropCase> {};

// Another process can post any handle as a drop: one whose names run past the end of its
// block, or start outside it, is refused and left to its owner. The block sizes are
// multiples of 16, which Windows' heap does not round up.
TEST_P(BrokenDrop, IsRefusedAndLeftUnfreed) {
    SetPath(L"C:\\kept.iso");
    const HGLOBAL memory = ::GlobalAlloc(GHND, GetParam().blockBytes);
    ASSERT_NE(memory, nullptr);
    auto* bytes = static_cast<unsigned char*>(::GlobalLock(memory));
    const std::wstring names = L"C:\\abcdefghijklmn";
    if (GetParam().blockBytes >= sizeof(DROPFILES)) {
        DROPFILES header{};
        header.pFiles = GetParam().pFiles;
        header.fWide = TRUE;
        std::memcpy(bytes, &header, sizeof header);
        std::memcpy(
            bytes + sizeof header, names.data(),
            std::min(names.size() * sizeof(wchar_t), GetParam().blockBytes - sizeof header));
    }
    ::GlobalUnlock(memory);
    ::SendMessageW(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_EQ(BoxText(), L"C:\\kept.iso");
    EXPECT_EQ(::GlobalSize(memory), GetParam().blockBytes);
    ::GlobalFree(memory);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDrop,
    testing::Values(BrokenDropCase{"names_without_their_nuls", sizeof(DROPFILES), 48},
                    BrokenDropCase{"names_past_the_block", 4096, 48},
                    BrokenDropCase{"names_inside_the_header", 4, 48},
                    BrokenDropCase{"block_shorter_than_a_header", sizeof(DROPFILES), 16}),
    [](const testing::TestParamInfo<BrokenDropCase>& p) { return p.param.name; });

struct PasteCase {
    const char* name;
    UINT message;
    WPARAM wParam;
};

class Paste : public PathBox, public testing::WithParamInterface<PasteCase> {};

// The text goes in where the caret is, as any paste does, and keeps its trailing blank.
// The context menu and Shift+Insert send WM_PASTE on Windows; wine's EDIT pastes by itself
// on Shift+Insert, so that key is not tried here.
TEST_P(Paste, DropsTrailingLineBreaks) {
    SetPath(L"C:\\dir\\");
    ::SendMessageW(form->edtFile1(), EM_SETSEL, 7, 7);
    PutOnClipboard(form->Handle(), L"name \r\n");
    ::SendMessageW(form->edtFile1(), GetParam().message, GetParam().wParam, 1);
    EXPECT_EQ(BoxText(), L"C:\\dir\\name ");
}

INSTANTIATE_TEST_SUITE_P(Ways, Paste,
                         testing::Values(PasteCase{"paste_message", WM_PASTE, 0},
                                         PasteCase{"ctrl_v", WM_CHAR, 0x16}),
                         [](const testing::TestParamInfo<PasteCase>& p) { return p.param.name; });

TEST_F(PathBox, PasteOfNoTextChangesNothing) {
    SetPath(L"C:\\kept.iso");
    ASSERT_TRUE(::OpenClipboard(form->Handle()));
    ::EmptyClipboard();
    ::CloseClipboard();
    ::SendMessageW(form->edtFile1(), WM_PASTE, 0, 0);
    EXPECT_EQ(BoxText(), L"C:\\kept.iso");
}

struct SelectionCase {
    const char* name;
    const wchar_t* clipboard; // null: no text on the clipboard
    const wchar_t* after;
};

class PasteOverSelection : public PathBox, public testing::WithParamInterface<SelectionCase> {};

// Text that trims to nothing still replaces the selection, as any paste of text does;
// with no text on the clipboard there is no paste at all.
TEST_P(PasteOverSelection, ReplacesItWhenThereIsText) {
    SetPath(L"C:\\dir\\name");
    ::SendMessageW(form->edtFile1(), EM_SETSEL, 7, -1);
    if (GetParam().clipboard != nullptr) {
        PutOnClipboard(form->Handle(), GetParam().clipboard);
    } else {
        ASSERT_TRUE(::OpenClipboard(form->Handle()));
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    ::SendMessageW(form->edtFile1(), WM_PASTE, 0, 0);
    EXPECT_EQ(BoxText(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Clipboards, PasteOverSelection,
                         testing::Values(SelectionCase{"line_breaks_only", L"\r\n", L"C:\\dir\\"},
                                         SelectionCase{"no_text", nullptr, L"C:\\dir\\name"}),
                         [](const testing::TestParamInfo<SelectionCase>& p) {
                             return p.param.name;
                         });

// A drop or a paste over a watched file switches files in one edit: the new file starts
// afresh, and the difference between the two files is never shown as a rate or the peak.
struct SwitchCase {
    const char* name;
    bool drop;
};

class FileSwitch : public PathBox, public testing::WithParamInterface<SwitchCase> {};

TEST_P(FileSwitch, ShowsNoRateAndClearsThePeak) {
    test::TempDir dir;
    const std::wstring watched = dir.path().wstring() + L"\\watched.bin";
    const std::wstring other = dir.path().wstring() + L"\\other.bin";
    ASSERT_TRUE(test::CreateFileOfSize(watched, 1000));
    ASSERT_TRUE(test::CreateFileOfSize(other, 3048));
    SetPath(watched);
    ASSERT_TRUE(Pump([&] { return Size() == "1000 B"; })) << Size();
    ASSERT_TRUE(test::CreateFileOfSize(watched, 1500));
    ASSERT_TRUE(Pump([&] { return Peak() == "500 B/s"; })) << Peak();
    if (GetParam().drop) {
        ::SendMessageW(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({other})),
                       0);
    } else {
        ::SendMessageW(form->edtFile1(), EM_SETSEL, 0, -1);
        PutOnClipboard(form->Handle(), other);
        ::SendMessageW(form->edtFile1(), WM_PASTE, 0, 0);
    }
    ASSERT_EQ(BoxText(), other);
    ASSERT_TRUE(Pump([&] { return Size() == "2.9766 kB"; })) << Size();
    EXPECT_EQ(Speed(), "0 b/s");
    EXPECT_EQ(ApplicationText(), L"0 b/s");
    EXPECT_EQ(Peak(), "0");
    EXPECT_EQ(form->gPeak1()->Progress(), 0);
    EXPECT_EQ(form->Monitor().PeakSpeed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, FileSwitch,
                         testing::Values(SwitchCase{"drop", true}, SwitchCase{"paste", false}),
                         [](const testing::TestParamInfo<SwitchCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
