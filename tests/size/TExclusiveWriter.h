#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

#include <windows.h>

namespace trelvane::test {

// Another writer, on a thread of its own, that holds a file open with no sharing at all for as
// long as it lives and appends to it on request, as a download or a log writer would.
class TExclusiveWriter {
public:
    explicit TExclusiveWriter(const std::wstring& path);
    ~TExclusiveWriter();
    TExclusiveWriter(const TExclusiveWriter&) = delete;
    TExclusiveWriter& operator=(const TExclusiveWriter&) = delete;

    // Whether the writer holds the file.
    bool Holding() const { return holding_; }
    // Appends bytes and flushes them; says whether all were written, within 10 s.
    bool Append(std::size_t bytes);

private:
    void Run(const std::wstring& path);

    HANDLE request_ = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE done_ = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<std::size_t> bytes_ = 0; // 0 asks the writer to close the file and end
    std::atomic<bool> holding_ = false;
    std::atomic<bool> written_ = false;
    std::thread thread_;
};

} // namespace trelvane::test
