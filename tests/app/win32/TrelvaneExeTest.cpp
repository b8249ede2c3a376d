#include "AccessibleClient.h"
#include "CaseName.h"
#include "TempDir.h"
#include "Win32TestSupport.h"
#include "size/SizeText.h"
#include "ui/frmMain1Design.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>

#include <oleacc.h>
#include <shlobj.h>

namespace trelvane {
namespace {

using test::FindProcessWindow;
using test::TextBecomes;
using test::TextOf;
using test::WaitFor;
using test::WindowWaitMs;

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    std::wstring folder(path, ::GetModuleFileNameW(nullptr, path, MAX_PATH));
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

// The program under test: the one beside this suite, or the copy TRELVANE_PROGRAM names; a
// full path names itself.
std::wstring ProgramPath(const wchar_t* name) {
    if (std::wstring_view(name).find(L'\\') != std::wstring_view::npos) {
        return name;
    }
    if (std::wstring(name) == L"Trelvane.exe") {
        wchar_t path[MAX_PATH] = {};
        const DWORD length = ::GetEnvironmentVariableW(L"TRELVANE_PROGRAM", path, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            return std::wstring(path, length);
        }
    }
    return BesideThisProgram(name);
}

std::wstring Ascii(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// One run of a program of the build, ended by the test or, at the latest, here.
class TProcess {
public:
    // arguments follow the program's quoted name on the command line, as they are; the
    // process starts in folder, when one is given.
    explicit TProcess(const wchar_t* program, int showCommand = -1,
                      const std::wstring& arguments = L"", const wchar_t* folder = nullptr) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (showCommand >= 0) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = static_cast<WORD>(showCommand);
        }
        std::wstring commandLine = L"\"" + ProgramPath(program) + L"\"";
        if (!arguments.empty()) {
            commandLine += L" " + arguments;
        }
        started_ = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                    nullptr, folder, &startup, &info_) != FALSE;
    }
    ~TProcess() {
        if (started_) {
            if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
                ::TerminateProcess(info_.hProcess, 99);
                ::WaitForSingleObject(info_.hProcess, 5000);
            }
            ::CloseHandle(info_.hThread);
            ::CloseHandle(info_.hProcess);
        }
    }
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    bool Started() const { return started_; }
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }
    // The exit code, or nothing when the process is still running after timeoutMs.
    std::optional<DWORD> ExitCode(DWORD timeoutMs = 10000) const {
        if (::WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD code = 0;
        ::GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }
    // A top-level window of this process, once it exists.
    HWND Window(const wchar_t* className, const wchar_t* caption = nullptr) const {
        HWND found = nullptr;
        WaitFor([&] { return (found = FindProcessWindow(Id(), className, caption)) != nullptr; },
                WindowWaitMs);
        return found;
    }

private:
    bool started_ = false;
    PROCESS_INFORMATION info_{};
};

// The label of the group box whose top-left corner lies at the given point, once it is made:
// until then the point finds the group box itself.
HWND ControlAt(HWND groupBox, int left, int top) {
    HWND found = nullptr;
    if (groupBox != nullptr) {
        WaitFor(
            [&] {
                found =
                    ::ChildWindowFromPointEx(groupBox, POINT{left + 1, top + 1}, CWP_SKIPINVISIBLE);
                return found != nullptr && found != groupBox;
            },
            WindowWaitMs);
    }
    return found != groupBox ? found : nullptr;
}

// The main window exists a moment before its controls do, so they are waited for too.
HWND ChildOnceMade(HWND parent, const wchar_t* className) {
    HWND found = nullptr;
    if (parent != nullptr) {
        WaitFor(
            [&] {
                return (found = ::FindWindowExW(parent, nullptr, className, nullptr)) != nullptr;
            },
            WindowWaitMs);
    }
    return found;
}

struct TRunningProgram {
    TProcess process{L"Trelvane.exe"};
    HWND application = process.Window(L"TApplication");
    HWND main = process.Window(L"TfrmMain1");
    HWND groupBox = ChildOnceMade(main, L"TGroupBox");
};

TEST(TrelvaneExe, TitleFollowsAGrowingFileTickByTick) {
    test::TempDir dir;
    const std::wstring file = dir.path().wstring() + L"\\grow.bin";
    const HANDLE writer = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);

    TRunningProgram program;
    ASSERT_NE(program.groupBox, nullptr);
    EXPECT_TRUE(TextBecomes(program.main, L"Trelvane"));
    EXPECT_TRUE(TextBecomes(program.application, L"Trelvane"));
    const HWND edit = ChildOnceMade(program.groupBox, L"Edit");
    const HWND sizeLabel = ControlAt(program.groupBox, 106, 40);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(sizeLabel, nullptr);
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
    ASSERT_TRUE(TextBecomes(program.application, L"0 b/s"));

    std::int64_t size = 0;
    std::vector<char> chunk(1000, 'x');
    for (int tick = 1; tick <= 3; ++tick) {
        DWORD written = 0;
        const auto growth = static_cast<DWORD>(tick * 1000);
        ASSERT_TRUE(
            ::WriteFile(writer, chunk.data(), static_cast<DWORD>(chunk.size()), &written, nullptr));
        for (DWORD more = 1000; more < growth; more += 1000) {
            ::WriteFile(writer, chunk.data(), static_cast<DWORD>(chunk.size()), &written, nullptr);
        }
        ::FlushFileBuffers(writer);
        size += growth;
        const std::wstring sizeText = Ascii(SizeToStr(1, static_cast<long double>(size), "."));
        // One tick sets both, the label first.
        const std::wstring rateText = Ascii(SizeToStr(1, growth, ".") + "/s");
        ASSERT_TRUE(TextBecomes(sizeLabel, sizeText)) << tick;
        EXPECT_TRUE(TextBecomes(program.application, rateText)) << tick;
        EXPECT_EQ(TextOf(program.main), L"Trelvane");
    }
    ::CloseHandle(writer);
    ::PostMessageW(program.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.ExitCode(), 0u);
}

struct ArgumentCase {
    const char* name;
    const wchar_t* arguments; // %s stands for the file's path
    bool watched;
    bool details = false;
};

class StartedWithAPath : public testing::TestWithParam<ArgumentCase> {};

// The path is in the box before the window shows, so the first tick already watches it;
// --details, wherever it stands, shows the details from the start and is no path.
TEST_P(StartedWithAPath, PutsItInTheBoxAsIfTyped) {
    test::TempDir dir;
    const std::wstring file = dir.path().wstring() + L"\\d\u00e5ta b.bin";
    ASSERT_TRUE(test::CreateFileOfSize(file, 512));
    std::wstring arguments = GetParam().arguments;
    if (const std::size_t at = arguments.find(L"%s"); at != std::wstring::npos) {
        arguments.replace(at, 2, file);
    }
    const std::wstring expected = GetParam().watched ? file : L"";
    TProcess process(L"Trelvane.exe", -1, arguments);
    const HWND application = process.Window(L"TApplication");
    const HWND main = process.Window(L"TfrmMain1");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(main) != FALSE; }, WindowWaitMs));
    const HWND edit = ChildOnceMade(ChildOnceMade(main, L"TGroupBox"), L"Edit");
    ASSERT_NE(edit, nullptr);
    // Read once the window shows, not waited for: the box is filled before that.
    EXPECT_EQ(TextOf(edit), expected);
    const bool details = GetParam().details;
    EXPECT_NE(
        ::FindWindowExW(main, nullptr, L"Button", details ? L"Fewer details" : L"More details"),
        nullptr);
    RECT client{};
    ::GetClientRect(main, &client);
    EXPECT_EQ(client.bottom * frmMain1Design::ClientWidth,
              client.right *
                  (details ? frmMain1Design::DetailsClientHeight : frmMain1Design::ClientHeight));
    EXPECT_TRUE(TextBecomes(application, GetParam().watched ? L"0 b/s" : L"Trelvane"));
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StartedWithAPath,
    testing::Values(ArgumentCase{"quoted_path_with_a_blank", L"\"%s\"", true},
                    ArgumentCase{"first_of_two_dropped_files", L"\"%s\" C:\\other.bin", true},
                    ArgumentCase{"no_argument", L"", false},
                    ArgumentCase{"details_before_the_path", L"--details \"%s\"", true, true},
                    ArgumentCase{"details_after_the_path", L"\"%s\" --details", true, true},
                    ArgumentCase{"details_alone", L"--details", false, true}),
    [](const testing::TestParamInfo<ArgumentCase>& p) { return p.param.name; });

// Started on x\uD800.bin (a lone surrogate, legal on NTFS) beside x\uFFFD.bin (777 B), the
// program keeps the unit in the box and watches that name: the file it was given or, where
// the file system cannot hold the name (wine on a Unix file system), no file, never the other.
TEST(TrelvaneExe, LoneSurrogateInTheNameNeverWatchesAnotherFile) {
    test::TempDir dir;
    ASSERT_TRUE(test::CreateFileOfSize(dir.path().wstring() + L"\\x\uFFFD.bin", 777));
    std::wstring file = dir.path().wstring() + L"\\x";
    file += static_cast<wchar_t>(0xD800);
    file += L".bin";
    TProcess process(L"Trelvane.exe", -1, L"\"" + file + L"\"");
    const HWND application = process.Window(L"TApplication");
    const HWND main = process.Window(L"TfrmMain1");
    const HWND groupBox = ChildOnceMade(main, L"TGroupBox");
    ASSERT_NE(groupBox, nullptr);
    const HWND edit = ChildOnceMade(groupBox, L"Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(TextOf(edit), file);
    const HWND sizeLabel = ControlAt(groupBox, 106, 40);
    ASSERT_NE(sizeLabel, nullptr);
    // Three ticks long, the size never reads the other file's.
    EXPECT_FALSE(WaitFor([&] { return TextOf(sizeLabel) == Ascii(SizeToStr(1, 777, ".")); }, 3000));
    EXPECT_TRUE(TextBecomes(application, L"Trelvane"));
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.ExitCode(), 0u);
}

struct CloseCase {
    const char* name;
    bool toApplicationWindow;
    UINT message;
    WPARAM wParam;
};
TRELVANE_PRINTS_AS_ITS_NAME(CloseCase)

class ClosingTheProgram : public testing::TestWithParam<CloseCase> {};

TEST_P(ClosingTheProgram, EndsWithExitCodeZero) {
    TRunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ::PostMessageW(GetParam().toApplicationWindow ? program.application : program.main,
                   GetParam().message, GetParam().wParam, 0);
    EXPECT_EQ(program.process.ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTheProgram,
                         testing::Values(CloseCase{"close_button", false, WM_CLOSE, 0},
                                         CloseCase{"system_menu", false, WM_SYSCOMMAND, SC_CLOSE},
                                         CloseCase{"taskbar_entry", true, WM_SYSCOMMAND, SC_CLOSE}),
                         [](const testing::TestParamInfo<CloseCase>& p) { return p.param.name; });

TEST(TrelvaneExe, LogoffEndsTheProgramAtOnce) {
    TRunningProgram program;
    ASSERT_NE(program.application, nullptr);
    EXPECT_EQ(::SendMessageW(program.application, WM_QUERYENDSESSION, 0,
                             static_cast<LPARAM>(ENDSESSION_LOGOFF)),
              TRUE);
    ::SendMessageTimeoutW(program.application, WM_ENDSESSION, TRUE,
                          static_cast<LPARAM>(ENDSESSION_LOGOFF), SMTO_ABORTIFHUNG, 5000, nullptr);
    EXPECT_EQ(program.process.ExitCode(), 0u);
}

// Read back inside the running program: a thread started there at SetErrorMode sets the mode
// the program should already have and ends with the mode it had. Kernel32 lies at the same
// address in every process of one bitness.
TEST(TrelvaneExe, StartsWithTheSystemsDriveBoxesOff) {
    TRunningProgram program;
    ASSERT_NE(program.main, nullptr);
    const auto setErrorMode = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetErrorMode")));
    ASSERT_NE(setErrorMode, nullptr);
    const UINT wanted = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;
    const HANDLE thread =
        ::CreateRemoteThread(program.process.Handle(), nullptr, 0, setErrorMode,
                             reinterpret_cast<void*>(static_cast<UINT_PTR>(wanted)), 0, nullptr);
    ASSERT_NE(thread, nullptr) << ::GetLastError();
    const bool ended = ::WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0;
    DWORD previous = 0;
    ::GetExitCodeThread(thread, &previous);
    ::CloseHandle(thread);
    ASSERT_TRUE(ended);
    EXPECT_EQ(previous & wanted, wanted) << previous;
    ::PostMessageW(program.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.ExitCode(), 0u);
}

TEST(TrelvaneExe, StartsMinimisedWhenAskedAndShowsTheWindowCentredOnRestore) {
    TProcess process(L"Trelvane.exe", SW_SHOWMINNOACTIVE);
    const HWND application = process.Window(L"TApplication");
    const HWND main = process.Window(L"TfrmMain1");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(application) && ::IsIconic(application); },
                        WindowWaitMs));
    EXPECT_FALSE(::IsWindowVisible(main));
    EXPECT_TRUE(TextBecomes(application, L"Trelvane"));

    ::PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(main) != FALSE; }, WindowWaitMs));
    RECT outer{};
    ::GetWindowRect(main, &outer);
    EXPECT_EQ(outer.left, (::GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (::GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.ExitCode(), 0u);
}

TEST(TrelvaneExe, StartsMaximisedWhenAsked) {
    TProcess process(L"Trelvane.exe", SW_SHOWMAXIMIZED);
    const HWND main = process.Window(L"TfrmMain1");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitFor([&] { return ::IsZoomed(main) != FALSE; }, WindowWaitMs));
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.ExitCode(), 0u);
}

TEST(TrelvaneExe, NoTimerMeansApplicationErrorAndExitCodeOne) {
    TProcess process(L"trelvane_failing_timer.exe");
    ASSERT_TRUE(process.Started());
    const HWND box = process.Window(L"#32770", L"Application Error");
    ASSERT_NE(box, nullptr);
    // The box is found by its caption a moment before its text is made.
    std::wstring text;
    WaitFor([&] { return !(text = test::MessageBoxText(box)).empty(); });
    EXPECT_NE(text.find(L"EOutOfResources"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"trelvane_failing_timer.exe"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\nNot enough timers available."), std::wstring::npos) << text;
    const HWND main = FindProcessWindow(process.Id(), L"TfrmMain1");
    EXPECT_TRUE(main == nullptr || !::IsWindowVisible(main));
    test::PressOk(box);
    EXPECT_EQ(process.ExitCode(), 1u);
}

// The fixed and text parts of the version record, and the two icon pictures.
TEST(TrelvaneExe, CarriesTheVersionRecordAndTheIcon) {
    const std::wstring program = BesideThisProgram(L"Trelvane.exe");
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> record(size);
    ASSERT_TRUE(::GetFileVersionInfoW(program.c_str(), 0, size, record.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00000000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00010004u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00000000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00010004u);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    WORD* translation = nullptr;
    ASSERT_TRUE(::VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
                                 reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x041D);
    EXPECT_EQ(translation[1], 1252);
    const std::pair<const wchar_t*, const wchar_t*> strings[] = {
        {L"FileVersion", L"0.0.1.4"},      {L"ProductVersion", L"1.0.0.0"},
        {L"FileDescription", L"Trelvane"}, {L"InternalName", L"Trelvane"},
        {L"ProductName", L"Trelvane"},     {L"OriginalFilename", L"Trelvane.exe"}};
    for (const auto& [key, expected] : strings) {
        wchar_t* value = nullptr;
        const std::wstring query = std::wstring(L"\\StringFileInfo\\041D04E4\\") + key;
        ASSERT_TRUE(::VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void**>(&value),
                                     &length))
            << std::string(query.begin(), query.end());
        EXPECT_STREQ(value, expected);
    }

    const HMODULE module = ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    const HRSRC group = ::FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14)); // group icon
    ASSERT_NE(group, nullptr);
#pragma pack(push, 2)
    struct IconEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
    // The 16-colour pictures up to 64 pixels, and 256 (written as 0) stored as PNG.
    struct Expected {
        BYTE size, colours;
        WORD bitCount;
    };
    constexpr Expected expected[] = {{16, 16, 4}, {24, 16, 4}, {32, 16, 4},
                                     {48, 16, 4}, {64, 16, 4}, {0, 0, 32}};
    struct IconGroup {
        WORD reserved, type, count;
        IconEntry entries[std::size(expected)];
    };
#pragma pack(pop)
    const auto* icons =
        static_cast<const IconGroup*>(::LockResource(::LoadResource(module, group)));
    ASSERT_EQ(icons->count, std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const IconEntry& entry = icons->entries[i];
        EXPECT_EQ(entry.width, expected[i].size);
        EXPECT_EQ(entry.height, entry.width);
        EXPECT_EQ(entry.colours, expected[i].colours);
        EXPECT_EQ(entry.bitCount, expected[i].bitCount);
    }
    const HRSRC largest = ::FindResourceW(module, MAKEINTRESOURCEW(icons->entries[5].id),
                                          MAKEINTRESOURCEW(3)); // icon
    ASSERT_NE(largest, nullptr);
    const auto* png =
        static_cast<const unsigned char*>(::LockResource(::LoadResource(module, largest)));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(png) + 1, 3), "PNG");
    ::FreeLibrary(module);
}

// A screen reader is another process: the gauge's object reaches it through COM.
TEST(TrelvaneExe, ScreenReaderInAnotherProcessReadsTheGauge) {
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        TRunningProgram program;
        const HWND gauge = ChildOnceMade(program.groupBox, L"TGauge");
        ASSERT_NE(gauge, nullptr);
        TAccessible object = ClientObject(gauge);
        ASSERT_NE(object, nullptr);
        const VARIANT self = Self();
        VARIANT role;
        ::VariantInit(&role);
        EXPECT_EQ(object->get_accRole(self, &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_PROGRESSBAR);
        BSTR value = nullptr;
        EXPECT_EQ(object->get_accValue(self, &value), S_OK);
        EXPECT_EQ(std::wstring(value != nullptr ? value : L""), L"0%");
        ::SysFreeString(value);
        object.reset();
        ::PostMessageW(program.main, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.process.ExitCode(), 0u);
    }
    ::CoUninitialize();
}

// The stand-ins the build made, one for each DLL the program loads after start.
std::vector<std::wstring> PlantedDllNames() {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(BesideThisProgram(L"planted\\*.dll").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring file = found.cFileName;
        names.push_back(file.substr(0, file.size() - 4));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

// A copy of a program of the build with every stand-in beside it and in the folder it starts
// in, and wine told to prefer a DLL found there, as Windows does for any that is not a
// KnownDLL. Wine takes a child's WINEDLLOVERRIDES from its own start, not from the parent, so
// the preference goes in its settings for programs of that name, for as long as the folders
// last. Each stand-in leaves NAME.loaded beside itself in a process that loads it.
class TPlantedFolders {
public:
    explicit TPlantedFolders(const wchar_t* program)
        : beside_(dir_.path().wstring() + L"\\beside"),
          current_(dir_.path().wstring() + L"\\current"),
          settings_(std::wstring(L"Software\\Wine\\AppDefaults\\") + program + L"\\DllOverrides") {
        ::CreateDirectoryW(beside_.c_str(), nullptr);
        ::CreateDirectoryW(current_.c_str(), nullptr);
        program_ = beside_ + L"\\" + program;
        copied_ = ::CopyFileW(ProgramPath(program).c_str(), program_.c_str(), TRUE) != FALSE;
        HKEY overrides = nullptr;
        copied_ = copied_ &&
                  ::RegCreateKeyExW(HKEY_CURRENT_USER, settings_.c_str(), 0, nullptr, 0,
                                    KEY_SET_VALUE, nullptr, &overrides, nullptr) == ERROR_SUCCESS;
        for (const std::wstring& name : PlantedDllNames()) {
            const std::wstring planted = BesideThisProgram((L"planted\\" + name + L".dll").c_str());
            for (const std::wstring* folder : {&beside_, &current_}) {
                const std::wstring copy = *folder + L"\\" + name + L".dll";
                copied_ = copied_ && ::CopyFileW(planted.c_str(), copy.c_str(), TRUE) != FALSE;
            }
            constexpr wchar_t nativeFirst[] = L"native,builtin";
            copied_ = copied_ && ::RegSetValueExW(overrides, name.c_str(), 0, REG_SZ,
                                                  reinterpret_cast<const BYTE*>(nativeFirst),
                                                  sizeof nativeFirst) == ERROR_SUCCESS;
        }
        if (overrides != nullptr) {
            ::RegCloseKey(overrides);
        }
    }
    ~TPlantedFolders() { ::RegDeleteKeyW(HKEY_CURRENT_USER, settings_.c_str()); }
    TPlantedFolders(const TPlantedFolders&) = delete;
    TPlantedFolders& operator=(const TPlantedFolders&) = delete;

    bool Copied() const { return copied_; }
    const wchar_t* Program() const { return program_.c_str(); }
    const wchar_t* Current() const { return current_.c_str(); }
    // The names of the stand-ins some process loaded, from either folder.
    std::vector<std::wstring> Loaded() const {
        std::vector<std::wstring> loaded;
        for (const std::wstring* folder : {&beside_, &current_}) {
            for (const std::wstring& name : PlantedDllNames()) {
                const std::wstring mark = *folder + L"\\" + name + L".loaded";
                if (::GetFileAttributesW(mark.c_str()) != INVALID_FILE_ATTRIBUTES) {
                    loaded.push_back(name);
                }
            }
        }
        return loaded;
    }

private:
    test::TempDir dir_;
    std::wstring beside_;
    std::wstring current_;
    std::wstring settings_;
    std::wstring program_;
    bool copied_ = false;
};

std::wstring Names(const std::vector<std::wstring>& names) {
    std::wstring text;
    for (const std::wstring& name : names) {
        text += name + L" ";
    }
    return text;
}

// The program reads the stand-ins, uses the system's cryptography (the stack protector's seed),
// its theming, a screen reader's oleacc and the shell's taskbar object, and loads none of the
// planted copies.
TEST(TrelvaneExe, LoadsNoDllPlantedBesideItOrInItsCurrentFolder) {
    ASSERT_GE(PlantedDllNames().size(), 5u);
    const TPlantedFolders folders(L"Trelvane.exe");
    ASSERT_TRUE(folders.Copied());
    test::TempDir dir;
    const std::wstring file = dir.path().wstring() + L"\\grow.bin";
    ASSERT_TRUE(test::CreateFileOfSize(file, 0));
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        TProcess process(folders.Program(), -1, L"\"" + file + L"\"", folders.Current());
        const HWND application = process.Window(L"TApplication");
        const HWND main = process.Window(L"TfrmMain1");
        const HWND gauge = ChildOnceMade(ChildOnceMade(main, L"TGroupBox"), L"TGauge");
        ASSERT_NE(gauge, nullptr);
        TAccessible object = ClientObject(gauge);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(TextProperty(*object, &IAccessible::get_accName), L"Speed against peak");
        object.reset();
        // The shell announces the button; the program makes its taskbar object and goes on.
        ::SendMessageTimeoutW(application, ::RegisterWindowMessageW(L"TaskbarButtonCreated"), 0, 0,
                              SMTO_ABORTIFHUNG, 5000, nullptr);
        ASSERT_TRUE(TextBecomes(application, L"0 b/s"));
        ASSERT_TRUE(test::SetFileSize(file, 1000));
        EXPECT_TRUE(TextBecomes(application, L"1000 B/s"));
        ::PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(process.ExitCode(), 0u);
    }
    ::CoUninitialize();
    const std::vector<std::wstring> loaded = folders.Loaded();
    EXPECT_TRUE(loaded.empty()) << Names(loaded);
}

// What the stand-ins catch: a program of the build that does not narrow the search, started
// the same way, loads the cryptography DLLs and the theming one from its own folder.
TEST(TrelvaneExe, PlantedDllsAreTakenByAProgramThatKeepsTheDefaultSearch) {
    const TPlantedFolders folders(L"trelvane_failing_timer.exe");
    ASSERT_TRUE(folders.Copied());
    TProcess process(folders.Program(), -1, L"", folders.Current());
    const HWND box = process.Window(L"#32770", L"Application Error");
    ASSERT_NE(box, nullptr);
    test::PressOk(box);
    EXPECT_EQ(process.ExitCode(), 1u);
    const std::wstring loaded = Names(folders.Loaded());
    for (const wchar_t* name : {L"bcrypt ", L"crypt32 ", L"uxtheme "}) {
        EXPECT_NE(loaded.find(name), std::wstring::npos) << loaded;
    }
}

// What another process gives the program as a message's lParam, or does to one of its windows.
enum class Forged {
    Number,            // lParam as given
    SystemCode,        // an address that every process can read: kernel32's first bytes
    ExitProcess,       // kernel32's ExitProcess, the same in every process of one bitness
    CreationData,      // a window's creation data, copied by the system, naming 0x1234
    DropOfThisProcess, // a drop list made in the sending process, as wParam
    UserDataAnAddress, // no message: the window's user data set to 0x1234
};

enum class Target { Main, Application, Gauge };

struct ForgedCase {
    const char* name;
    Target target;
    UINT message;
    WPARAM wParam;
    Forged lParam;
    LPARAM number;
    bool posted;
};
TRELVANE_PRINTS_AS_ITS_NAME(ForgedCase)

class FromAnotherProcess : public testing::TestWithParam<ForgedCase> {};

// Whatever arrives, the program answers at once afterwards, keeps the design's proportions at
// a whole scale, and closes normally.
TEST_P(FromAnotherProcess, LeavesTheProgramAnsweringAtTheDesignsScale) {
    const ForgedCase& forged = GetParam();
    TRunningProgram program;
    const HWND gauge = ChildOnceMade(program.groupBox, L"TGauge");
    ASSERT_NE(gauge, nullptr);
    const HWND target = forged.target == Target::Main          ? program.main
                        : forged.target == Target::Application ? program.application
                                                               : gauge;
    const HMODULE kernel32 = ::GetModuleHandleW(L"kernel32.dll");
    CREATESTRUCTW creation{};
    creation.lpCreateParams = reinterpret_cast<void*>(0x1234);
    creation.lpszClass = L"TfrmMain1";
    creation.lpszName = L"Trelvane";
    HGLOBAL drop = nullptr;
    WPARAM wParam = forged.wParam;
    LPARAM lParam = forged.number;
    switch (forged.lParam) {
    case Forged::Number:
        break;
    case Forged::SystemCode:
        lParam = reinterpret_cast<LPARAM>(kernel32);
        break;
    case Forged::ExitProcess:
        lParam = reinterpret_cast<LPARAM>(::GetProcAddress(kernel32, "ExitProcess"));
        break;
    case Forged::CreationData:
        lParam = reinterpret_cast<LPARAM>(&creation);
        break;
    case Forged::DropOfThisProcess:
        drop = ::GlobalAlloc(GHND, sizeof(DROPFILES) + 8);
        static_cast<DROPFILES*>(::GlobalLock(drop))->pFiles = sizeof(DROPFILES);
        ::GlobalUnlock(drop);
        wParam = reinterpret_cast<WPARAM>(drop);
        break;
    case Forged::UserDataAnAddress:
        ::SetWindowLongPtrW(target, GWLP_USERDATA, 0x1234);
        break;
    }
    if (forged.lParam == Forged::UserDataAnAddress) {
        ::InvalidateRect(target, nullptr, TRUE);
    } else if (forged.posted) {
        EXPECT_TRUE(::PostMessageW(target, forged.message, wParam, lParam));
    } else {
        ::SendMessageTimeoutW(target, forged.message, wParam, lParam, SMTO_ABORTIFHUNG, 5000,
                              nullptr);
    }
    DWORD_PTR answer = 0;
    EXPECT_NE(::SendMessageTimeoutW(program.main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer),
              0)
        << "no answer within a second";
    RECT client{};
    ::GetClientRect(program.main, &client);
    EXPECT_EQ(client.right % 242, 0) << client.right << " x " << client.bottom;
    EXPECT_EQ(client.bottom % 122, 0) << client.right << " x " << client.bottom;
    EXPECT_EQ(client.right / 242, client.bottom / 122) << client.right << " x " << client.bottom;
    EXPECT_TRUE(TextBecomes(program.main, L"Trelvane"));
    ::PostMessageW(program.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.process.ExitCode(), 0u);
    if (drop != nullptr) {
        ::GlobalFree(drop);
    }
}

constexpr UINT DpiChanged = 0x02E0;

INSTANTIATE_TEST_SUITE_P(
    Messages, FromAnotherProcess,
    testing::Values(ForgedCase{"dpi_65535", Target::Main, DpiChanged, MAKEWPARAM(65535, 65535),
                               Forged::Number, 0, false},
                    ForgedCase{"dpi_47_below_any_monitor", Target::Main, DpiChanged,
                               MAKEWPARAM(47, 47), Forged::Number, 0, false},
                    ForgedCase{"dpi_961_above_any_monitor", Target::Main, DpiChanged,
                               MAKEWPARAM(961, 961), Forged::Number, 0, false},
                    ForgedCase{"dpi_0", Target::Main, DpiChanged, 0, Forged::Number, 0, false},
                    ForgedCase{"dpi_of_two_densities", Target::Main, DpiChanged,
                               MAKEWPARAM(96, 65535), Forged::Number, 0, false},
                    ForgedCase{"dpi_192_rect_at_0x1234", Target::Main, DpiChanged,
                               MAKEWPARAM(192, 192), Forged::Number, 0x1234, false},
                    ForgedCase{"dpi_192_rect_in_system_code", Target::Main, DpiChanged,
                               MAKEWPARAM(192, 192), Forged::SystemCode, 0, false},
                    ForgedCase{"dpi_144_posted_rect_at_0x1234", Target::Main, DpiChanged,
                               MAKEWPARAM(144, 144), Forged::Number, 0x1234, true},
                    ForgedCase{"taskbar_entry_dpi_65535", Target::Application, DpiChanged,
                               MAKEWPARAM(65535, 65535), Forged::Number, 0, false},
                    ForgedCase{"creation_again_naming_0x1234", Target::Main, WM_NCCREATE, 0,
                               Forged::CreationData, 0, false},
                    ForgedCase{"user_data_set_to_0x1234", Target::Main, 0, 0,
                               Forged::UserDataAnAddress, 0, false},
                    ForgedCase{"timer_calling_exit_process", Target::Main, WM_TIMER, 1,
                               Forged::ExitProcess, 0, true},
                    ForgedCase{"drop_handle_0x1234", Target::Main, WM_DROPFILES, 0x1234,
                               Forged::Number, 0, true},
                    ForgedCase{"drop_of_the_sending_process", Target::Main, WM_DROPFILES, 0,
                               Forged::DropOfThisProcess, 0, true},
                    ForgedCase{"screen_reader_flags_0x1234", Target::Gauge, WM_GETOBJECT, 0x1234,
                               Forged::Number, OBJID_CLIENT, false},
                    ForgedCase{"answer_posted_with_none_waiting", Target::Main, WM_APP + 1, 0x1234,
                               Forged::Number, 0x1234, true}),
    [](const testing::TestParamInfo<ForgedCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
