#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace trelvane::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Creates or resizes a file to size bytes; large sizes stay sparse.
void ResizeFile(const std::string& path, std::uintmax_t size);

} // namespace trelvane::test
