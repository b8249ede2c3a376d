/*
 * Runs a thread that keeps a file open with share mode 0 and appends to it on request. The caller
 * stores bytes_ and sets request_; the thread writes, stores written_ and sets done_. The first
 * done_ reports the opening instead, and the constructor waits for it.
 */
#include "TExclusiveWriter.h"

#include <vector>

namespace trelvane::test {

TExclusiveWriter::TExclusiveWriter(const std::wstring& path)
    : thread_([this, path] { Run(path); }) {
    ::WaitForSingleObject(done_, 10000);
}

TExclusiveWriter::~TExclusiveWriter() {
    // Stored before the event is set, or the thread could wake to the old count.
    bytes_ = 0;
    ::SetEvent(request_);
    thread_.join();
    ::CloseHandle(request_);
    ::CloseHandle(done_);
}

bool TExclusiveWriter::Append(std::size_t bytes) {
    if (!holding_ || bytes == 0) {
        return false;
    }
    bytes_ = bytes;
    written_ = false;
    ::SetEvent(request_);
    return ::WaitForSingleObject(done_, 10000) == WAIT_OBJECT_0 && written_;
}

void TExclusiveWriter::Run(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // Stored before done_ is set, which happens on failure too, so the constructor need not wait
    // out its 10 s.
    holding_ = file != INVALID_HANDLE_VALUE;
    ::SetEvent(done_);
    if (!holding_) {
        return;
    }
    ::SetFilePointer(file, 0, nullptr, FILE_END);
    while (::WaitForSingleObject(request_, INFINITE) == WAIT_OBJECT_0 && bytes_ != 0) {
        const std::vector<char> data(bytes_, 'x');
        DWORD written = 0;
        written_ =
            ::WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
            written == data.size() && ::FlushFileBuffers(file);
        ::SetEvent(done_);
    }
    ::CloseHandle(file);
}

} // namespace trelvane::test
