/*
 * Checks what the program tells the taskbar about its gauge, by giving it a recording object in
 * place of the shell's. The fixture passes its Create to the application as the factory; a
 * TaskbarButtonCreated message makes the application ask for an object and bring it up to date,
 * and later ticks send what has changed. Objects and fixture share one TTaskbarLog: a test writes
 * there which call to refuse and, through Calls, takes out the calls made since it last looked.
 * The last test leaves the shell's own object in place.
 */
#include "MainWindowFixture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace trelvane {
namespace {

// What the taskbar objects were told, and which call, if any, they refuse.
struct TTaskbarLog {
    // The window that calls should name; a call for another one is logged with elsewhere.
    HWND button = nullptr;
    std::vector<std::string> calls;
    // Start of the log text of the call to refuse; empty refuses none.
    std::string refused;
    // Objects made and not yet released for good, which shows leaks and early releases alike.
    int alive = 0;
};

// A taskbar object as the shell hands it out, that records its calls instead of drawing.
class TRecordingTaskbar final : public ITaskbarList3 {
public:
    explicit TRecordingTaskbar(std::shared_ptr<TTaskbarLog> log) : log_(std::move(log)) {
        ++log_->alive;
    }
    ~TRecordingTaskbar() { --log_->alive; }
    TRecordingTaskbar(const TRecordingTaskbar&) = delete;
    TRecordingTaskbar& operator=(const TRecordingTaskbar&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(ITaskbarList)) ||
            IsEqualIID(iid, __uuidof(ITaskbarList2)) || IsEqualIID(iid, __uuidof(ITaskbarList3))) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE HrInit() override { return Record("HrInit", nullptr); }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND window, TBPFLAG state) override {
        return Record(state == TBPF_NORMAL       ? "state normal"
                      : state == TBPF_NOPROGRESS ? "state none"
                                                 : "state other",
                      window);
    }
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND window, ULONGLONG done,
                                               ULONGLONG total) override {
        return Record("value " + std::to_string(done) + "/" + std::to_string(total), window);
    }

    // From here on come calls the program has no business making: they go into the log, so the
    // next comparison of Calls fails.
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return Unexpected("AddTab"); }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return Unexpected("DeleteTab"); }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return Unexpected("ActivateTab"); }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return Unexpected("SetActiveAlt"); }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override {
        return Unexpected("MarkFullscreenWindow");
    }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return Unexpected("RegisterTab"); }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return Unexpected("UnregisterTab"); }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return Unexpected("SetTabOrder"); }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override {
        return Unexpected("SetTabActive");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override {
        return Unexpected("ThumbBarAddButtons");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override {
        return Unexpected("ThumbBarUpdateButtons");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override {
        return Unexpected("ThumbBarSetImageList");
    }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override {
        return Unexpected("SetOverlayIcon");
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override {
        return Unexpected("SetThumbnailTooltip");
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override {
        return Unexpected("SetThumbnailClip");
    }

private:
    HRESULT Record(const std::string& call, HWND window) {
        // rfind from position 0 tests for a prefix. An empty text is a prefix of everything, hence
        // the second condition.
        const bool refused = call.rfind(log_->refused, 0) == 0 && !log_->refused.empty();
        log_->calls.push_back(call +
                              (window != log_->button && window != nullptr ? " elsewhere" : "") +
                              (refused ? " refused" : ""));
        return refused ? E_FAIL : S_OK;
    }
    HRESULT Unexpected(const char* call) {
        log_->calls.push_back(std::string(call) + " unexpected");
        return E_NOTIMPL;
    }

    // Shared, because the application sits in the base class and is destroyed after the fixture's
    // members: an object it still holds then needs the log to count itself out.
    std::shared_ptr<TTaskbarLog> log_;
    ULONG references_ = 1;
};

using TCalls = std::vector<std::string>;

class TaskbarButton : public test::MainWindowFixture {
protected:
    // The base is built before log and the counters exist, so the factory may be stored there but
    // not called; its first call comes with an announcement.
    TaskbarButton()
        : MainWindowFixture([this](ITaskbarList3** taskbar) { return Create(taskbar); }) {}

    void SetUp() override {
        MainWindowFixture::SetUp();
        log->button = application.Handle();
    }

    HRESULT Create(ITaskbarList3** taskbar) {
        ++creations;
        if (FAILED(creation)) {
            return creation;
        }
        *taskbar = new TRecordingTaskbar(log);
        return S_OK;
    }

    // The taskbar tells the program that its button is there, as at start or after a
    // restart of Explorer.
    void Announce() const {
        ::SendMessageW(application.Handle(), ::RegisterWindowMessageW(L"TaskbarButtonCreated"), 0,
                       0);
    }

    void Resize(std::int64_t size) const { ASSERT_TRUE(test::SetFileSize(file, size)); }

    // The calls made since the last look.
    TCalls Calls() {
        // A moved-from vector has no promised content, so it is cleared before it takes new calls.
        TCalls calls = std::move(log->calls);
        log->calls.clear();
        return calls;
    }

    bool Shows(const std::string& size, const std::string& speed) {
        // Both in one condition, as the speed belongs to the tick that found the size and is gone
        // at the next.
        return Pump([&] { return Size() == size && Speed() == speed; }, 3000);
    }

    static bool NoErrorBox() { return ::FindWindowW(L"#32770", nullptr) == nullptr; }

    std::shared_ptr<TTaskbarLog> log = std::make_shared<TTaskbarLog>();
    HRESULT creation = S_OK;
    int creations = 0;
    test::TempDir dir;
    const std::wstring file = dir.path().wstring() + L"\\growing.log";
};

TEST_F(TaskbarButton, FollowsTheGaugeOnlyOnChangeAndAgainAfterExplorerRestarts) {
    Resize(0);
    SetPath(file);
    ASSERT_TRUE(Shows("0 B", "0 b/s"));
    EXPECT_EQ(Calls(), TCalls{}) << "no button announced yet";

    Announce();
    EXPECT_EQ(Calls(), (TCalls{"HrInit", "state normal", "value 0/100"}));
    // The value is the rate as a percentage of the peak, which the first step sets to 100 B/s: 50
    // B/s gives 50. Writing 150 again changes nothing, so the rate falls to 0; 150 to 100 and 100
    // to 50 are both 50 B/s, and the second sends nothing.
    const struct {
        std::int64_t size;
        const char* sizeText;
        const char* speed;
        TCalls calls;
    } steps[] = {{100, "100 B", "100 B/s", {"value 100/100"}},
                 {150, "150 B", "50 B/s", {"value 50/100"}},
                 {150, "150 B", "0 b/s", {"value 0/100"}},
                 {100, "100 B", "50 B/s", {"value 50/100"}},
                 {50, "50 B", "50 B/s", {}}}; // the same share: no call
    for (const auto& step : steps) {
        Resize(step.size);
        ASSERT_TRUE(Shows(step.sizeText, step.speed)) << step.sizeText;
        EXPECT_EQ(Calls(), step.calls) << step.sizeText;
    }
    ::DeleteFileW(file.c_str());
    ASSERT_TRUE(Shows("0", "0"));
    // With no file there is no gauge: the state alone is sent, with no value.
    EXPECT_EQ(Calls(), TCalls{"state none"});
    Resize(70);
    ASSERT_TRUE(Shows("70 B", "0 b/s"));
    EXPECT_EQ(Calls(), (TCalls{"state normal", "value 0/100"}));

    Announce();
    // The new object knows nothing, so all three calls are repeated though the gauge has not
    // moved.
    EXPECT_EQ(Calls(), (TCalls{"HrInit", "state normal", "value 0/100"}));
    EXPECT_EQ(log->alive, 1) << "the first object is released";
    EXPECT_EQ(ApplicationText(), L"0 b/s");
    EXPECT_TRUE(NoErrorBox());
}

// A call the taskbar refuses puts its object out of use until the next announcement; the
// program itself goes on as before and shows no box.
class RefusedCall : public TaskbarButton, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedCall, ObjectRestsUntilTheButtonIsAnnouncedAgain) {
    Resize(10);
    SetPath(file);
    ASSERT_TRUE(Shows("10 B", "0 b/s"));
    // Set before the announcement, because SendMessageW returns only after the calls have been
    // made.
    log->refused = GetParam();
    Announce();
    const TCalls calls = Calls();
    ASSERT_FALSE(calls.empty());
    // The object is given up at its first refusal, so no later call follows; at rate 0 all three
    // parameters occur in this sequence.
    EXPECT_EQ(calls.back(), std::string(GetParam()) + " refused") << "the last call made";
    EXPECT_EQ(log->alive, 0);

    Resize(20);
    ASSERT_TRUE(Shows("20 B", "10 B/s"));
    EXPECT_EQ(Calls(), TCalls{});
    EXPECT_EQ(ApplicationText(), L"10 B/s");
    EXPECT_TRUE(NoErrorBox());

    log->refused.clear();
    Announce();
    // 10 B grew to 20 B, so the rate is its own peak: 100. No messages are pumped in between, so
    // no tick has brought it down to 0.
    EXPECT_EQ(Calls(), (TCalls{"HrInit", "state normal", "value 100/100"}));
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusedCall,
                         testing::Values("HrInit", "state normal", "value 0/100"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             std::string name = p.param;
                             for (char& c : name) {
                                 // Test names may hold only letters, digits and underscores: value
                                 // 0/100 becomes value_0_100.
                                 c = c == ' ' || c == '/' ? '_' : c;
                             }
                             return name;
                         });

// Without a taskbar, or on a Windows before 7, there is no object to be had.
TEST_F(TaskbarButton, ProgramRunsAsBeforeWhenTheObjectCannotBeMade) {
    creation = REGDB_E_CLASSNOTREG;
    Resize(0);
    SetPath(file);
    ASSERT_TRUE(Shows("0 B", "0 b/s"));
    Announce();
    // One announcement makes one attempt, and its failure is not retried within it.
    EXPECT_EQ(creations, 1);
    Resize(300);
    ASSERT_TRUE(Shows("300 B", "300 B/s"));
    EXPECT_EQ(ApplicationText(), L"300 B/s");
    EXPECT_EQ(Calls(), TCalls{});
    EXPECT_TRUE(NoErrorBox());
}

// The shell's own object, where the system has one: the program goes on the same.
class ShellTaskbar : public test::MainWindowFixture {};

// The shell's object keeps no log to compare, so the test looks at the program instead: its speed
// text, its title and the absence of a box.
TEST_F(ShellTaskbar, AnnouncedButtonLeavesTheProgramAsItWas) {
    test::TempDir dir;
    const std::wstring file = dir.path().wstring() + L"\\watched.log";
    ASSERT_TRUE(test::CreateFileOfSize(file, 0));
    SetPath(file);
    ASSERT_TRUE(Pump([&] { return Speed() == "0 b/s"; }, 3000));
    ::SendMessageW(application.Handle(), ::RegisterWindowMessageW(L"TaskbarButtonCreated"), 0, 0);
    SetPath(L"");
    ASSERT_TRUE(Pump([&] { return Speed() == "0"; }, 3000));
    EXPECT_EQ(ApplicationText(), L"Trelvane");
    EXPECT_EQ(::FindWindowW(L"#32770", nullptr), nullptr);
}

} // namespace
} // namespace trelvane
