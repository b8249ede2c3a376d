#include "ui/TProbeThread.h"

#include "ui/Ticks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <windows.h>

namespace trelvane {
namespace {

using test::AnswerOf;
using test::TAnswer;

constexpr UINT Period = 20;
constexpr DWORD Patience = 20000;
constexpr UINT AnswerMessage = WM_APP + 7;

// A reader the test steers from outside: it counts its reads, notes how many overlap, and
// holds each one while the gate is shut. Shared with the thread, which may outlive a test.
class TFakeReader {
public:
    TFakeReader() {
        ::InitializeCriticalSection(&lock_);
        gate_ = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);
    }
    ~TFakeReader() {
        ::CloseHandle(gate_);
        ::DeleteCriticalSection(&lock_);
    }
    TFakeReader(const TFakeReader&) = delete;
    TFakeReader& operator=(const TFakeReader&) = delete;

    TLook Read(const std::string& path) {
        Locked([&] {
            ++started;
            mostInside = std::max(mostInside, ++inside);
            lastPath = path;
            thread = ::GetCurrentThreadId();
        });
        ::WaitForSingleObject(gate_, INFINITE);
        bool failNow = false;
        TAnswer result;
        Locked([&] {
            --inside;
            ++finished;
            failNow = std::exchange(fail, false);
            result = answer;
        });
        if (failNow) {
            throw std::runtime_error("The network path was not found");
        }
        return test::LookOf(path, result);
    }
    void Shut() { ::ResetEvent(gate_); }
    void Open() { ::SetEvent(gate_); }
    void Locked(const std::function<void()>& action) {
        ::EnterCriticalSection(&lock_);
        action();
        ::LeaveCriticalSection(&lock_);
    }

    int started = 0;
    int finished = 0;
    int inside = 0;
    int mostInside = 0;
    std::string lastPath;
    DWORD thread = 0;
    TAnswer answer = 100;
    bool fail = false;

private:
    CRITICAL_SECTION lock_;
    HANDLE gate_;
};

class ProbeThread : public testing::Test {
protected:
    void SetUp() override {
        window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                   nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        thread.reset();
        ::DestroyWindow(window);
    }

    void Start() {
        thread = std::make_unique<TProbeThread>(
            [shared = reader](const std::string& path) { return shared->Read(path); }, Period,
            [target = window] { ::PostMessageW(target, AnswerMessage, 0, 0); });
    }
    int Get(int TFakeReader::*field) {
        int value = 0;
        reader->Locked([&] { value = reader.get()->*field; });
        return value;
    }

    // Handles this thread's messages until done() holds or the time is up; the answer
    // message takes what waits and applies it, as the window does.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = Patience) {
        const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
        for (;;) {
            MSG message{};
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == AnswerMessage && message.hwnd == window) {
                    ++wakes;
                    Apply();
                } else {
                    ::DispatchMessageW(&message);
                }
            }
            if (done()) {
                return true;
            }
            const ULONGLONG now = ::GetTickCount64();
            if (now >= deadline) {
                return false;
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    void Apply() {
        try {
            if (auto look = thread->Take()) {
                applied.push_back(AnswerOf(*look));
                appliedOn.push_back(::GetCurrentThreadId());
            }
        } catch (const std::runtime_error& error) {
            errors.emplace_back(error.what());
        }
    }
    // Lets a number of periods pass while handling messages.
    void LetPeriodsPass(int periods) {
        const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(periods) * Period;
        PumpUntil([until] { return ::GetTickCount64() >= until; });
    }

    std::shared_ptr<TFakeReader> reader = std::make_shared<TFakeReader>();
    HWND window = nullptr;
    std::unique_ptr<TProbeThread> thread;
    std::vector<TAnswer> applied;
    std::vector<DWORD> appliedOn;
    std::vector<std::string> errors;
    int wakes = 0;
};

TEST_F(ProbeThread, AnswersAreAppliedOnTheWindowsThread) {
    Start();
    thread->SetPath("\\\\server\\share\\watched.log");
    ASSERT_TRUE(PumpUntil([&] { return !applied.empty(); }));
    EXPECT_EQ(applied.front(), TAnswer(100));
    EXPECT_EQ(appliedOn.front(), ::GetCurrentThreadId());
    DWORD readOn = 0;
    reader->Locked([&] { readOn = reader->thread; });
    EXPECT_NE(readOn, ::GetCurrentThreadId());
    EXPECT_TRUE(PumpUntil([&] {
        std::string last;
        reader->Locked([&] { last = reader->lastPath; });
        return last == "\\\\server\\share\\watched.log";
    }));
}

TEST_F(ProbeThread, HungReadHoldsBackTheNextAndCountsOnceWhenAnswered) {
    reader->answer = std::nullopt;
    reader->Shut();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return Get(&TFakeReader::started) == 1; }));
    LetPeriodsPass(10);
    EXPECT_EQ(Get(&TFakeReader::started), 1);
    EXPECT_TRUE(applied.empty());

    reader->Locked([&] { reader->answer = 4096; });
    reader->Open();
    ASSERT_TRUE(PumpUntil([&] { return applied.size() == 1; }));
    EXPECT_EQ(applied.front(), TAnswer(4096));
    reader->Locked([&] { reader->answer = 8192; });
    ASSERT_TRUE(PumpUntil([&] { return Get(&TFakeReader::finished) >= 4 && applied.size() >= 2; }));
    EXPECT_EQ(applied[1], TAnswer(8192));
    EXPECT_EQ(Get(&TFakeReader::mostInside), 1);
}

TEST_F(ProbeThread, UnchangedAnswersDoNotWakeTheWindow) {
    Start();
    ASSERT_TRUE(PumpUntil([&] { return Get(&TFakeReader::finished) >= 6; }));
    PumpUntil([] { return true; });
    EXPECT_EQ(applied, std::vector<TAnswer>{100});
    EXPECT_EQ(wakes, 1);
    thread->ShowNextAnswer();
    EXPECT_TRUE(PumpUntil([&] { return applied.size() == 2; }));
}

TEST_F(ProbeThread, GoingAwayDuringAHungReadReturnsAtOnce) {
    reader->Shut();
    Start();
    ASSERT_TRUE(PumpUntil([&] { return Get(&TFakeReader::started) == 1; }));
    const ULONGLONG before = ::GetTickCount64();
    thread.reset();
    EXPECT_LT(::GetTickCount64() - before, 5000u); // a join would never return
    reader->Open();
    ASSERT_TRUE(PumpUntil([&] { return Get(&TFakeReader::finished) >= 1; }));
    LetPeriodsPass(5);
    EXPECT_EQ(Get(&TFakeReader::started), 1);
    EXPECT_EQ(wakes, 0);
}

TEST_F(ProbeThread, ErrorOfTheReadIsRaisedOnTheWindowsThread) {
    reader->fail = true;
    Start();
    ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors.front(), "The network path was not found");
    EXPECT_TRUE(PumpUntil([&] { return applied.size() == 1; }));
    EXPECT_EQ(applied.front(), TAnswer(100));
}

} // namespace
} // namespace trelvane
