/*
 * Puts a real application and its main form on screen for each test and reads back the texts the
 * form shows. SetUp builds the form on the application, publishes it in the global frmMain1,
 * passes its handles to the application and pumps messages until it is visible; TearDown takes it
 * away again. The probe handed to the form loads probeFile on each look, so a swapped function
 * takes effect at the next look.
 */
#pragma once

#include "Win32TestSupport.h"
#include "app/win32/TApplication.h"
#include "ui/frmMain1Design.h"
#include "ui/win32/TfrmMain1.h"
#include "ui/win32/WindowClass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>

namespace trelvane::test {

// The application and its window as start-up makes them, shown, with the monitor at rest.
class MainWindowFixture : public testing::Test {
protected:
    explicit MainWindowFixture(TTaskbarFactory taskbar = CreateTaskbarList)
        : application(std::move(taskbar)) {}

    TApplication application;
    // The window's probe; a test may point it elsewhere from any thread.
    std::atomic<TLook (*)(const std::string&)> probeFile{ProbeFile};
    std::unique_ptr<TfrmMain1> form;

    void SetUp() override {
        application.SetTitle(ApplicationName);
        form = std::make_unique<TfrmMain1>(
            application, [this](const std::string& path) { return probeFile.load()(path); });
        frmMain1 = form.get();
        application.SetMainWindow(form->Handle(), form->Keys());
        application.ShowMainWindow(SW_SHOWNORMAL);
        ASSERT_TRUE(Pump([&] { return ::IsWindowVisible(form->Handle()) != FALSE; }));
    }

    void TearDown() override {
        // The global goes first, so that code running while the form is destroyed finds null there
        // and not a half-destroyed window.
        frmMain1 = nullptr;
        form.reset();
    }

    bool Pump(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
        return PumpUntil(application, done, timeoutMs);
    }

    void SetPath(const std::wstring& path) const {
        ::SendMessageW(form->edtFile1(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    }
    std::string Size() const { return form->ValueLabel(TValueLabel::lblFileSize1)->Caption(); }
    std::string Speed() const { return form->ValueLabel(TValueLabel::lblSpeed1)->Caption(); }
    std::string Peak() const { return form->ValueLabel(TValueLabel::lblMaxPeak1)->Caption(); }
    std::wstring ApplicationText() const { return TextOf(application.Handle()); }
};

} // namespace trelvane::test
