/*
 * Makes a randomly named folder that lasts as long as its object, and sets files to a given length
 * without writing data.
 */
#include "TempDir.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace trelvane::test {

TempDir::TempDir() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("trelvane-test-" + std::to_string(seed()));
        // False means a folder of this name already exists, so it is left alone and another number
        // is tried.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Emptying the folder needs the owner's rights on it, which a test may have removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ResizeFile(const std::string& path, std::uintmax_t size) {
    // resize_file fails on a missing file, so an empty one comes first.
    if (!std::filesystem::exists(path)) {
        std::ofstream(path, std::ios::binary).close();
    }
    std::filesystem::resize_file(path, size);
}

} // namespace trelvane::test
