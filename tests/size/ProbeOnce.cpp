// Looks at one path once (or the given number of times), so that a system-call trace shows
// the cost of one probe.
#include "size/FileProbe.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: trelvane_probe_once size|exists|probe PATH [TIMES]\n");
        return 2;
    }
    const std::string what = argv[1];
    const std::string path = argv[2];
    for (int more = argc == 4 ? std::atoi(argv[3]) - 1 : 0; more > 0; --more) {
        trelvane::ProbeFile(path);
    }
    if (what == "size") {
        std::printf("%lld\n", static_cast<long long>(trelvane::GetSizeOfFile(path)));
    } else if (what == "probe") {
        const trelvane::TLook look = trelvane::ProbeFile(path);
        const long long size = look.HasSize() ? look.Size() : -1;
        std::printf("%lld\n", look.NamesFile() ? size : -2LL);
    } else {
        std::printf("%d\n", trelvane::FileExists(path) ? 1 : 0);
    }
    return 0;
}
