// Looks at one path once (or the given number of times), so that a system-call trace shows
// the cost of one probe. Prints the size, -1 for a size that could not be read, -2 for no
// file.
#include "size/FileProbe.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: trelvane_probe_once PATH [TIMES]\n");
        return 2;
    }
    const std::string path = argv[1];
    for (int more = argc == 3 ? std::atoi(argv[2]) - 1 : 0; more > 0; --more) {
        trelvane::ProbeFile(path);
    }
    const trelvane::TLook look = trelvane::ProbeFile(path);
    const long long size = look.HasSize() ? look.Size() : -1;
    std::printf("%lld\n", look.NamesFile() ? size : -2LL);
    return 0;
}
