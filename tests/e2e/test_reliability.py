"""The real program on a real X server against hostile paths and a file system that changes
under it, then a soak: the program must keep ticking with the figures its rules give, never
block, never crash, and keep its memory and descriptors flat.

One program serves the whole file, as one user's window would; the soak lasts
TRELVANE_SOAK_SECONDS (60 by default).
"""
import os
import threading
import time

import pytest

from conftest import Display, Program


def resize(path, size):
    with open(path, "ab") as file:
        file.truncate(size)


class Watched:
    def __init__(self, program, work):
        self.program = program
        self.work = work
        self.good = work / "good.bin"

    def title(self):
        return self.program.property("_NET_WM_ICON_NAME")

    def title_reads(self, text, seconds):
        return self.program.wait_property("_NET_WM_ICON_NAME", text, seconds)

    def live_on_good_file(self):
        """A live, seeded tick on a real file: 6 kB, just grown by 2 kB. A missing file
        first, so that the first sample of the good one is not mistaken."""
        self.program.type_path(str(self.work / "missing"))
        assert self.title_reads("Trelvane", 10)
        resize(self.good, 4096)
        self.program.type_path(str(self.good))
        assert self.title_reads("0 b/s", 10)
        resize(self.good, 6144)
        assert self.title_reads("2 kB/s", 10)

    def running(self):
        return self.program.process.poll() is None


@pytest.fixture(scope="module")
def watched(program_path, tmp_path_factory):
    work = tmp_path_factory.mktemp("reliability")
    # Started in a folder of its own, so that a bare "?" has known entries to match.
    (work / "cwd").mkdir()
    os.mkfifo(work / "fifo")
    (work / "folder").mkdir()
    os.symlink("loop2", work / "loop1")
    os.symlink("loop1", work / "loop2")
    os.symlink(work / "nowhere", work / "dangling")
    (work / "m1").touch()
    display = Display()
    program = Program(program_path, display.env, cwd=work / "cwd")
    try:
        assert program.find_window(), "the window is not mapped"
        yield Watched(program, work)
    finally:
        program.stop()
        display.close()


HOSTILE = [
    ("path_of_5000_characters", "a" * 5000, "Trelvane"),
    ("wildcard_in_a_folder_name", "{work}/*/x", "Trelvane"),
    ("lone_question_mark", "?", "Trelvane"),
    ("symlink_loop", "{work}/loop1", "Trelvane"),
    ("dangling_link", "{work}/dangling", "Trelvane"),
    ("folder", "{work}/folder", "Trelvane"),
    # Measured from their entries, never opened: each is a file that records no size.
    ("fifo_with_no_writer", "{work}/fifo", "0 b/s"),
    ("zero_device", "/dev/zero", "0 b/s"),
    ("proc_file", "/proc/self/status", "0 b/s"),
]


@pytest.mark.parametrize("path, expected", [row[1:] for row in HOSTILE],
                         ids=[row[0] for row in HOSTILE])
def test_hostile_path(watched, path, expected):
    watched.live_on_good_file()
    # Another path starts afresh, so a path that names a file shows "0 b/s": through a
    # missing one first, that text can only come from the new path.
    if expected != "Trelvane":
        watched.program.type_path(str(watched.work / "missing"))
        assert watched.title_reads("Trelvane", 10)
    watched.program.type_path(path.format(work=watched.work))
    assert watched.title_reads(expected, 10)
    assert watched.running()


def test_file_replaced_by_a_folder_resets_and_comes_back_afresh(watched):
    watched.live_on_good_file()
    watched.good.unlink()
    watched.good.mkdir()
    assert watched.title_reads("Trelvane", 10)
    watched.good.rmdir()
    resize(watched.good, 100)
    assert watched.title_reads("0 b/s", 10)


def test_file_truncated_while_it_grows_shows_the_drop(watched):
    watched.live_on_good_file()
    resize(watched.good, 9216)
    assert watched.title_reads("3 kB/s", 10)
    os.truncate(watched.good, 0)
    assert watched.title_reads("9 kB/s", 10)


def change_file(good, stopping):
    """The file grows, is cut and vanishes now and then while the program watches it."""
    while not stopping.is_set():
        for _ in range(40):
            with open(good, "ab") as file:
                file.write(bytes(65536))
            if stopping.wait(0.25):
                return
        os.truncate(good, 0)
        if stopping.wait(1):
            return
        good.unlink(missing_ok=True)
        if stopping.wait(1.5):
            return
        resize(good, 10)


def usage(pid):
    descriptors = len(os.listdir("/proc/%d/fd" % pid))
    with open("/proc/%d/status" % pid) as status:
        rss = next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))
    return descriptors, rss


def test_soak_keeps_descriptors_and_memory_flat(watched):
    watched.live_on_good_file()
    seconds = int(os.environ.get("TRELVANE_SOAK_SECONDS", "60"))
    stopping = threading.Event()
    changer = threading.Thread(target=change_file, args=(watched.good, stopping))
    changer.start()
    samples, titles = [], []
    try:
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and watched.running():
            samples.append(usage(watched.program.process.pid))
            for _ in range(10):
                titles.append(watched.title())
                time.sleep(0.5)
    finally:
        stopping.set()
        changer.join()
    assert watched.running(), "the program did not survive the soak"
    descriptors = sorted({fds for fds, _ in samples})
    first_rss, last_rss = samples[1][1], samples[-1][1]
    print("soak: %d s, %d samples, descriptors %s, RSS %d KiB after warm-up, %d KiB at the "
          "end, %d KiB at most, %d distinct taskbar texts"
          % (seconds, len(samples), descriptors, first_rss, last_rss,
             max(rss for _, rss in samples), len(set(titles))))
    assert len(descriptors) == 1, "descriptors changed: %s" % descriptors
    assert last_rss - first_rss < 2048, "memory grew by 2 MiB or more"
    assert len(set(titles)) >= 4, "the taskbar text did not keep changing"
    assert "Trelvane" in titles, "the vanished file did not reset the figures"


def test_program_ends_with_exit_code_0_when_its_window_is_closed(watched):
    assert watched.program.close(10) == 0
