// Feeds arbitrary byte strings to the probe as paths inside a scratch folder of awkward
// entries, and to the wildcard matcher as pattern and name.
#include "size/FileProbe.h"
#include "size/SizeText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string scratch;

// In TMPDIR when it is set, so that a run can clear its own scratch folders alone.
void MakeScratch() {
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                       "/trelvane-fuzz-XXXXXX";
    scratch = ::mkdtemp(name.data());
    std::ofstream(scratch + "/a.log") << "0123456789";
    std::ofstream(scratch + "/.hidden") << "x";
    std::ofstream(scratch + "/\xc3\xa9t\xc3\xa9.txt") << "ab";
    fs::create_directories(scratch + "/dir/sub");
    std::ofstream(scratch + "/dir/inner.bin") << "abc";
    ::mkfifo((scratch + "/pipe").c_str(), 0600);
    ::symlink("loop2", (scratch + "/loop1").c_str());
    ::symlink("loop1", (scratch + "/loop2").c_str());
    ::symlink("gone", (scratch + "/dangling").c_str());
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = scratch + "/sock";
    if (sock >= 0 && socketPath.size() < sizeof(address.sun_path)) {
        socketPath.copy(address.sun_path, socketPath.size());
        ::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The folder holds nothing that changes, so two looks must agree, and every entry in it
    // has a size to read.
    const std::string path = scratch + "/" + std::string(input);
    const trelvane::TLook probed = trelvane::ProbeFile(path);
    Check(probed.Path() == path);
    Check(probed == trelvane::ProbeFile(path));
    Check(!probed.NamesFile() || (probed.HasSize() && probed.Size() >= 0));
    if (input.find('\0') != std::string_view::npos) {
        Check(!probed.NamesFile());
    }

    const std::size_t split = input.find('/');
    const std::string_view pattern = input.substr(0, split);
    const std::string_view name =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const bool matches = trelvane::MatchesWildcard(pattern, name);
    if (pattern.find_first_of("*?") == std::string_view::npos) {
        Check(matches == (pattern == name));
    }
    Check(trelvane::MatchesWildcard("*", name));
    Check(trelvane::MatchesWildcard(name, name)); // every pattern matches its own text
    return 0;
}
