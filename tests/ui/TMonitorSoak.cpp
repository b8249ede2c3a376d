// Runs a window's monitor for many ticks over looks of a file that grows, shrinks, vanishes
// and comes back, with failed reads, mode switches and peak resets mixed in, and checks every
// tick against the monitor's rules, and that memory and open descriptors stay flat.
//   trelvane_soak [TICKS]   (1000000 by default)
#include "size/SizeText.h"
#include "ui/TMonitor.h"

#include "ui/FakeWindow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using namespace trelvane;

// Reading the folder takes a descriptor of its own, which is listed as well. Both calls in main
// count it alike, so it drops out of the comparison.
long OpenDescriptors() {
    long count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// Finds the "VmRSS:" line, skips those 6 characters and lets strtol pass the blanks and stop at
// the unit. Without such a line the result is -1, which main's memory check lets through.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// AddressSanitizer keeps freed memory in quarantine, so the resident size grows by design
// there; LeakSanitizer checks that build for leaks instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsMeasurable = false;
#else
constexpr bool MemoryIsMeasurable = true;
#endif

std::string Scaled(ByteCount count) {
    return SizeToStr(1, static_cast<long double>(count));
}

int failures = 0;

// Counts a failed check past the twentieth but prints no more of them, so a broken rule can't
// flood stderr in a long run while the exit code still reports it.
void Expect(bool condition, long tick, const char* what) {
    if (!condition && ++failures <= 20) {
        std::fprintf(stderr, "tick %ld: %s\n", tick, what);
    }
}

} // namespace

int main(int argc, char** argv) {
    const long ticks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    const std::string file = "/watched/soak.bin";
    test::FakeWindow window;
    const TMonitor& monitor = window.Monitor();

    // What the rules say the monitor holds.
    bool present = false;
    bool seeded = false;
    // The size at the last successful read, not the last tick's: a failed read leaves it alone, so
    // the next difference covers both periods.
    ByteCount previous = 0;
    ByteCount peak = 0;
    // Keeps its value while the file is absent, so a file that comes back resumes from the old
    // size.
    std::uintmax_t size = 0; // of the file while present

    // The fixed seed gives the same draws in each run, so a tick number in a failure message can
    // be reached again.
    std::mt19937_64 random(20261215);
    const long fdsBefore = OpenDescriptors();
    long rssAfterWarmUp = 0;

    for (long tick = 1; tick <= ticks; ++tick) {
        bool failNextProbe = false;
        std::uintmax_t next = size;
        switch (random() % 16) {
        case 0:
            present = false;
            break;
        case 1:
            failNextProbe = present;
            break;
        case 2:
            window.showBytes = !window.showBytes;
            break;
        case 3:
            window.lblMaxPeak1Click();
            peak = 0;
            Expect(window.peak() == "0", tick, "peak label after reset");
            break;
        case 4:
            break; // unchanged
        case 6:
            // If the last read succeeded and this size is taken, the change ties with the peak,
            // which must neither raise it nor rewrite its label.
            next = size + static_cast<std::uintmax_t>(peak); // a change equal to the peak
            break;
        case 5:
            next = random() % 8'000'000'000ULL; // beyond 32 bits now and then
            break;
        default:
            // % and / group from the left, so a shrink takes off at most a quarter: 1000 stays at
            // 750 or more, and the unsigned size can't wrap below zero.
            next = (random() % 2 == 0 && size > 0) ? size - random() % (size + 1) / 4
                                                   : size + random() % 5'000'000;
        }
        // One tick in sixteen ignores the drawn size. An absent file returns about half the time,
        // even in the tick that removed it; the monitor then sees no gap, so the model keeps its
        // figures.
        if (!(random() % 16 == 0) && (present || random() % 2 == 0)) {
            size = next;
            present = true;
        }

        // Taken after a possible peak click above, so the "0" written by that click is what must
        // be kept.
        const std::string peakBefore = window.peak();
        const auto bytesNow = static_cast<ByteCount>(size);
        window.Tick(!present        ? TLook::NoFile(file)
                    : failNextProbe ? TLook::Unreadable(file)
                                    : TLook::Sized(file, bytesNow));

        if (!present) {
            Expect(window.size() == "0" && window.speed() == "0" && window.peak() == "0", tick,
                   "no-file labels");
            Expect(window.progress == 0 && window.title == "Trelvane", tick, "no-file gauge/title");
            Expect(!window.taskbar, tick, "no-file taskbar without a bar");
            seeded = false;
            previous = 0;
            peak = 0;
            continue;
        }
        if (failNextProbe) {
            continue; // nothing may change; the next tick spans both periods
        }
        const auto current = static_cast<ByteCount>(size);
        // The first size after a gap is compared with itself, which leads to the no-change branch
        // below; otherwise the whole file would count as growth.
        if (!seeded) {
            previous = current;
            seeded = true;
        }
        const bool bytes = window.showBytes;
        Expect(window.size() == (bytes ? BytesToStr(current) : Scaled(current)), tick, "size");
        const ByteCount d = current > previous ? current - previous : previous - current;
        if (d == 0) {
            Expect(window.speed() == "0 b/s" && window.progress == 0, tick, "no change");
            Expect(window.peak() == peakBefore, tick, "peak kept");
        } else {
            const bool growth = current > previous;
            // Plain bytes are for growth alone: growing by 1536 reads "1536 /s" in byte mode,
            // while shrinking by as much reads "1.5 kB/s" in both modes.
            Expect(window.speed() == (growth && bytes ? BytesToStr(d) + " /s" : Scaled(d) + "/s"),
                   tick, "speed");
            if (d > peak) {
                peak = d;
                Expect(window.peak() == (bytes ? BytesToStr(peak) : Scaled(peak) + "/s"), tick,
                       "peak raised");
            } else {
                Expect(window.peak() == peakBefore, tick, "peak kept");
            }
            // The peak is at least d here, and d is not 0, so the division is defined. Half a
            // point of tolerance accepts either neighbour on a tie.
            const double share = 100.0 * static_cast<double>(d) / static_cast<double>(peak);
            Expect(std::fabs(window.progress - share) <= 0.5 + 1e-9, tick, "gauge share");
        }
        Expect(monitor.PeakSpeed() == peak, tick, "peak value");
        Expect(window.title == window.speed(), tick, "title follows the rate");
        // An empty optional differs from any number, so this also requires that a bar is shown.
        Expect(window.taskbar == window.progress, tick, "taskbar bar follows the gauge");
        previous = current;

        if (tick == 1000) {
            rssAfterWarmUp = ResidentKiB();
        }
    }

    const long fdsAfter = OpenDescriptors();
    const long rssAfter = ResidentKiB();
    std::printf("soak: %ld ticks, RSS %ld KiB after warm-up, %ld KiB at the end, "
                "%ld descriptors before, %ld after\n",
                ticks, rssAfterWarmUp, rssAfter, fdsBefore, fdsAfter);
    Expect(fdsAfter == fdsBefore, ticks, "descriptors leaked");
    // Runs shorter than 1000 ticks leave the warm-up figure at 0 and pass; otherwise less than 1
    // MiB of growth is tolerated.
    Expect(!MemoryIsMeasurable || rssAfterWarmUp <= 0 || rssAfter - rssAfterWarmUp < 1024, ticks,
           "memory grew");
    if (failures != 0) {
        std::printf("soak: %d failed checks\n", failures);
        return 1;
    }
    return 0;
}
