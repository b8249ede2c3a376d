#include "AccessibleClient.h"
#include "CaseName.h"
#include "MainWindowFixture.h"
#include "TempDir.h"
#include "size/win32/Utf16.h"
#include "ui/Ticks.h"
#include "ui/frmMain1Design.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <oleacc.h>

// The window as a screen reader sees it through MSAA: each control's object is asked for
// with AccessibleObjectFromWindow, as a client does. Wine's oleacc answers for the standard
// classes with its generic objects; unlike Windows it has no progress bar object of its own
// (its progress bar reports no value), so the gauge's answers are compared with Windows'
// documented ones, not with a real progress bar here.
namespace trelvane {
namespace {

std::optional<long> Role(IAccessible& object) {
    VARIANT role;
    ::VariantInit(&role);
    if (FAILED(object.get_accRole(Self(), &role)) || role.vt != VT_I4) {
        ::VariantClear(&role);
        return std::nullopt;
    }
    return role.lVal;
}

// The value changes this process reports, gathered by an out-of-context hook, which the
// thread's message loop delivers.
std::vector<HWND> valueChanges;

void CALLBACK RecordValueChange(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                DWORD, DWORD) {
    if (event == EVENT_OBJECT_VALUECHANGE && object == OBJID_CLIENT && child == CHILDID_SELF) {
        valueChanges.push_back(window);
    }
}

class ScreenReader : public test::MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        MainWindowFixture::SetUp();
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        ::CoUninitialize();
    }

    std::optional<std::wstring> Value(IAccessible& object) {
        return TextProperty(object, &IAccessible::get_accValue);
    }
};

// What a screen reader gets from each control. Role 0: what the system's own object for the
// window says (wine's says "client" for a static text, where Windows' says "static text").
struct ControlCase {
    const char* name;
    frmMain1Design::Id id;
    long role;
    const wchar_t* accessibleName;
    const wchar_t* defaultAction;
};
TRELVANE_PRINTS_AS_ITS_NAME(ControlCase)

class ScreenReaderControls : public ScreenReader,
                             public testing::WithParamInterface<ControlCase> {};

TEST_P(ScreenReaderControls, RoleNameAndAction) {
    const HWND window = form->Control(GetParam().id);
    const TAccessible object = ClientObject(window);
    ASSERT_TRUE(object);
    std::optional<long> role = GetParam().role;
    if (role == 0) {
        void* standard = nullptr;
        ASSERT_EQ(
            ::CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible), &standard),
            S_OK);
        const TAccessible plain(static_cast<IAccessible*>(standard));
        role = Role(*plain);
    }
    EXPECT_EQ(Role(*object), role);
    EXPECT_EQ(TextProperty(*object, &IAccessible::get_accName),
              std::wstring(GetParam().accessibleName));
    const std::optional<std::wstring> action =
        TextProperty(*object, &IAccessible::get_accDefaultAction);
    EXPECT_EQ(action.value_or(L""), std::wstring(GetParam().defaultAction));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenReaderControls,
    testing::Values(ControlCase{"gPeak1", frmMain1Design::Id::gPeak1, ROLE_SYSTEM_PROGRESSBAR,
                                L"Speed against peak", L""},
                    // Named after the static text before it in z-order, as Windows names an edit.
                    ControlCase{"edtFile1", frmMain1Design::Id::edtFile1, ROLE_SYSTEM_TEXT,
                                L"File:", L""},
                    ControlCase{"lblMaxPeak1", frmMain1Design::Id::lblMaxPeak1,
                                ROLE_SYSTEM_STATICTEXT, L"0", L"Press"},
                    // A label that does nothing when clicked offers nothing.
                    ControlCase{"lblSpeed1", frmMain1Design::Id::lblSpeed1, 0, L"0", L""}),
    [](const testing::TestParamInfo<ControlCase>& p) { return p.param.name; });

// The group box's controls in the order a screen reader walks them, the z-order the
// standard objects list children in: each caption right before its value.
TEST_F(ScreenReader, EachCaptionComesRightBeforeItsValue) {
    form->SetCaption(TValueLabel::lblFileSize1, "1000 B");
    form->SetCaption(TValueLabel::lblSpeed1, "0 b/s");
    std::vector<std::wstring> names;
    for (HWND child = ::GetWindow(form->GroupBox1()->Handle(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const TAccessible object = ClientObject(child);
        ASSERT_TRUE(object);
        names.push_back(TextProperty(*object, &IAccessible::get_accName).value_or(L"?"));
    }
    const std::vector<std::wstring> expected = {L"File:",     L"File:",  L"Size:",
                                                L"1000 B",    L"Speed:", L"0 b/s",
                                                L"Max peak:", L"0",      L"Speed against peak"};
    EXPECT_EQ(names, expected);
}

// Real ticks of the real window: 1000 bytes (the peak, all of it), then 500 (half), then none.
TEST_F(ScreenReader, GaugeValueFollowsTheShareWithAnEventForEachChange) {
    const HWND gauge = form->gPeak1()->Handle();
    const HWINEVENTHOOK hook =
        ::SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                          &RecordValueChange, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    valueChanges.clear();
    const TAccessible object = ClientObject(gauge);
    ASSERT_TRUE(object);
    EXPECT_EQ(Value(*object), L"0%");

    const test::TempDir dir;
    const std::string file = dir / "growing.bin";
    test::ResizeFile(file, 0);
    SetPath(*Utf8ToUtf16(file));
    ASSERT_TRUE(Pump([&] { return Size() == "0 B"; }));
    const struct {
        std::uintmax_t size;
        const char* speed;
        const wchar_t* value;
    } steps[] = {{1000, "1000 B/s", L"100%"}, {1500, "500 B/s", L"50%"}, {1500, "0 b/s", L"0%"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.speed);
        const std::size_t seen = valueChanges.size();
        test::ResizeFile(file, step.size);
        ASSERT_TRUE(Pump([&] { return Speed() == step.speed; }));
        EXPECT_EQ(Value(*object), std::wstring(step.value));
        EXPECT_TRUE(Pump([&] { return valueChanges.size() > seen; }));
        EXPECT_EQ(valueChanges.back(), gauge);
    }

    // The value it already has is no change: the next change is the only event.
    const std::size_t seen = valueChanges.size();
    form->SetPeakProgress(0);
    form->SetPeakProgress(30);
    EXPECT_TRUE(Pump([&] { return valueChanges.size() > seen; }));
    Pump([] { return true; });
    EXPECT_EQ(valueChanges.size(), seen + 1);
    EXPECT_EQ(Value(*object), L"30%");
    EXPECT_TRUE(::UnhookWinEvent(hook));
}

TEST_F(ScreenReader, PeakLabelsDefaultActionResetsThePeak) {
    // A steady file, so that no tick sets the figures back to 0 meanwhile.
    const test::TempDir dir;
    const std::string file = dir / "steady.bin";
    test::ResizeFile(file, 100);
    SetPath(*Utf8ToUtf16(file));
    ASSERT_TRUE(Pump([&] { return Size() == "100 B"; }));
    test::TickToPeak(*form, 5000);
    form->SetCaption(TValueLabel::lblMaxPeak1, "4.8828 kB/s");
    const TAccessible object = ClientObject(form->lblMaxPeak1()->Handle());
    ASSERT_TRUE(object);
    EXPECT_EQ(TextProperty(*object, &IAccessible::get_accName), L"4.8828 kB/s");
    EXPECT_EQ(TextProperty(*object, &IAccessible::get_accDescription), L"Click to reset peak.");
    EXPECT_EQ(TextProperty(*object, &IAccessible::get_accKeyboardShortcut), L"Ctrl+R");
    EXPECT_EQ(object->accDoDefaultAction(Self()), S_OK);
    // The reset runs in the label's window procedure once the call has returned.
    EXPECT_EQ(Peak(), "4.8828 kB/s");
    EXPECT_TRUE(Pump([&] { return form->Monitor().PeakSpeed() == 0; }));
    EXPECT_EQ(Peak(), "0");
}

std::optional<long> State(IAccessible& object) {
    VARIANT state;
    ::VariantInit(&state);
    if (FAILED(object.get_accState(Self(), &state)) || state.vt != VT_I4) {
        ::VariantClear(&state);
        return std::nullopt;
    }
    return state.lVal;
}

// The graph is a chart named for what it shows, described by the view's description, which
// follows the ticks.
TEST_F(ScreenReader, HistoryIsAChartWithTheViewsDescription) {
    form->SetDetailsShown(true);
    const TAccessible object = ClientObject(form->pbHistory1()->Handle());
    ASSERT_TRUE(object);
    EXPECT_EQ(Role(*object), ROLE_SYSTEM_CHART);
    EXPECT_EQ(TextProperty(*object, &IAccessible::get_accName), L"Speed history");
    EXPECT_EQ(TextProperty(*object, &IAccessible::get_accDescription),
              *Utf8ToUtf16(form->Shown().details.description));
    form->Tick(TLook::Sized(form->FileText(), 0));
    form->Tick(TLook::Sized(form->FileText(), 1000));
    const std::string description = form->Shown().details.description;
    ASSERT_NE(description, TDetails{}.description);
    EXPECT_EQ(TextProperty(*object, &IAccessible::get_accDescription), *Utf8ToUtf16(description));
}

// The toggle is a push button, pressed while the details show, named by its text, with
// Alt+M as its shortcut.
TEST_F(ScreenReader, DetailsToggleIsAPushButtonPressedWhileShown) {
    const HWND toggle = form->Control(frmMain1Design::DetailsId::btnDetails1);
    const TAccessible object = ClientObject(toggle);
    ASSERT_TRUE(object);
    EXPECT_EQ(TextProperty(*object, &IAccessible::get_accKeyboardShortcut), L"Alt+M");
    for (const bool shown : {false, true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        if (shown != form->DetailsShown()) {
            ::SendMessageW(toggle, BM_CLICK, 0, 0);
        }
        ASSERT_EQ(form->DetailsShown(), shown);
        EXPECT_EQ(Role(*object), ROLE_SYSTEM_PUSHBUTTON);
        const std::optional<long> state = State(*object);
        ASSERT_TRUE(state);
        EXPECT_EQ((*state & STATE_SYSTEM_PRESSED) != 0, shown);
        EXPECT_EQ(*state & STATE_SYSTEM_CHECKED, 0);
        EXPECT_EQ(TextProperty(*object, &IAccessible::get_accName),
                  shown ? L"Fewer details" : L"More details");
    }
}

// The details follow the group box, each caption right before its value.
TEST_F(ScreenReader, DetailsCaptionsComeRightBeforeTheirValues) {
    form->SetDetailsShown(true);
    std::vector<std::wstring> names;
    for (HWND child = ::GetWindow(form->GroupBox1()->Handle(), GW_HWNDNEXT); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const TAccessible object = ClientObject(child);
        ASSERT_TRUE(object);
        names.push_back(TextProperty(*object, &IAccessible::get_accName).value_or(L"?"));
    }
    const std::vector<std::wstring> expected = {L"Speed history", L"Average:", L"0",
                                                L"Last change:", L"none"};
    EXPECT_EQ(names, expected);
}

TEST_F(ScreenReader, GaugeObjectFailsCleanlyOnceTheWindowIsGone) {
    const TAccessible object = ClientObject(form->gPeak1()->Handle());
    ASSERT_TRUE(object);
    ASSERT_EQ(Role(*object), ROLE_SYSTEM_PROGRESSBAR);
    frmMain1 = nullptr;
    form.reset();
    VARIANT role;
    ::VariantInit(&role);
    EXPECT_EQ(object->get_accRole(Self(), &role), RPC_E_DISCONNECTED);
    BSTR text = nullptr;
    EXPECT_EQ(object->get_accValue(Self(), &text), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accName(Self(), &text), RPC_E_DISCONNECTED);
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, Self()), RPC_E_DISCONNECTED);
    IDispatch* parent = nullptr;
    EXPECT_EQ(object->get_accParent(&parent), RPC_E_DISCONNECTED);
}

} // namespace
} // namespace trelvane
