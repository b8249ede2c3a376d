#include "app/win32/TTaskbarButton.h"

#include "ui/GaugeRule.h"

#include <utility>

namespace trelvane {

namespace {

// No value given since the bar appeared.
constexpr int NoValue = -1;

// The shell's taskbar object. Declared here: mingw's uuid library would bring along every
// identifier of the shell's headers, some 36 KB.
constexpr CLSID TaskbarListClass{
    0x56fdf344, 0xfd6d, 0x11d0, {0x95, 0x8a, 0x00, 0x60, 0x97, 0xc9, 0xa0, 0x90}};

} // namespace

HRESULT CreateTaskbarList(ITaskbarList3** taskbar) {
    return ::CoCreateInstance(TaskbarListClass, nullptr, CLSCTX_INPROC_SERVER,
                              __uuidof(ITaskbarList3), reinterpret_cast<void**>(taskbar));
}

TTaskbarButton::TTaskbarButton(TTaskbarFactory factory) : factory_(std::move(factory)) {
    const HRESULT result = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE: this thread had it already; each success is paired with an uninitialise.
    comInitialised_ = SUCCEEDED(result);
    // Someone made this thread multi-threaded first: the taskbar object works there too.
    comUsable_ = comInitialised_ || result == RPC_E_CHANGED_MODE;
}

TTaskbarButton::~TTaskbarButton() {
    Release();
    if (comInitialised_) {
        ::CoUninitialize();
    }
}

void TTaskbarButton::Announced(HWND window) {
    Release();
    if (!comUsable_) {
        return;
    }
    ITaskbarList3* taskbar = nullptr;
    if (FAILED(factory_(&taskbar)) || taskbar == nullptr) {
        return;
    }
    taskbar_ = taskbar;
    if (FAILED(taskbar_->HrInit())) {
        Release();
        return;
    }
    window_ = window;
    barShown_ = false;
    valueShown_ = NoValue;
    Show();
}

void TTaskbarButton::SetProgress(std::optional<int> progress) {
    wanted_ = progress;
    Show();
}

// A call the taskbar refuses leaves its object out of use until it announces the button
// again; the program itself goes on as before.
void TTaskbarButton::Show() {
    if (taskbar_ == nullptr) {
        return;
    }
    const bool bar = wanted_.has_value();
    if (bar != barShown_) {
        if (FAILED(taskbar_->SetProgressState(window_, bar ? TBPF_NORMAL : TBPF_NOPROGRESS))) {
            Release();
            return;
        }
        barShown_ = bar;
        valueShown_ = NoValue;
    }
    if (bar && ClampProgress(*wanted_) != valueShown_) {
        const int value = ClampProgress(*wanted_);
        if (FAILED(taskbar_->SetProgressValue(window_, static_cast<ULONGLONG>(value), 100))) {
            Release();
            return;
        }
        valueShown_ = value;
    }
}

void TTaskbarButton::Release() {
    if (taskbar_ != nullptr) {
        taskbar_->Release();
        taskbar_ = nullptr;
    }
}

} // namespace trelvane
