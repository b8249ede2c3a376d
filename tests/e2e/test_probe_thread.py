"""The real program on a real X server, reading its file off the window's thread:
- a FUSE mount whose server is stopped (as a hung network share) holds only the reading
  thread: the window goes on, and once the server answers, the growth made meanwhile shows
  as one tick's change; closed while the read hangs, the program ends at once with exit
  code 0;
- on a mount whose attributes are cached for 5 s (as a network share caches them), a file
  grown behind the mount shows its growth at the next tick, by a literal path and by a
  pattern;
- traced over all its threads, it looks at a literal path with one stat-family call a tick
  and lists a pattern's folder once a tick, and never opens the file.
The mounts need root.
"""
import os
import re
import signal
import subprocess
import time
from datetime import datetime

import pytest

from conftest import Program, quiet, stop, wait_until

pytestmark = pytest.mark.skipif(os.geteuid() != 0, reason="a FUSE mount needs root")


def stat_calls():
    """The numbers of the stat-family system calls, from the kernel's own header."""
    with open("/usr/include/x86_64-linux-gnu/asm/unistd_64.h") as header:
        numbers = dict(re.findall(r"#define __NR_(\w+) (\d+)", header.read()))
    return {int(numbers[name]) for name in ("stat", "lstat", "newfstatat", "statx")}


STAT_CALLS = stat_calls()


def thread_in_stat(pid, tid):
    try:
        with open("/proc/%d/task/%d/syscall" % (pid, tid)) as status:
            call = status.read().split()[0]
    except (OSError, IndexError):
        return False
    return call.isdigit() and int(call) in STAT_CALLS


def in_stat(pid):
    """Whether one of the process's threads is inside a stat-family call."""
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return False
    return any(thread_in_stat(pid, int(tid)) for tid in tasks)


class Bindfs:
    """A FUSE mount of SRC on MNT whose server can be stopped and let go on."""

    def __init__(self, source, mount, *options):
        mount.mkdir()
        self.mount = mount
        self.process = subprocess.Popen(["bindfs", "-f", *options, str(source), str(mount)],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.mounted = wait_until(lambda: os.path.ismount(mount), 20)

    def pause(self):
        self.process.send_signal(signal.SIGSTOP)

    def resume(self):
        self.process.send_signal(signal.SIGCONT)

    def close(self):
        if self.process.poll() is None:
            self.resume()
        quiet(["fusermount", "-u", "-z", str(self.mount)], timeout=20)
        stop(self.process)


@pytest.fixture
def share(tmp_path):
    mounts = []

    def mount(name, *options):
        source = tmp_path / "src"
        source.mkdir(exist_ok=True)
        mounted = Bindfs(source, tmp_path / name, *options)
        mounts.append(mounted)
        assert mounted.mounted, "bindfs did not mount %s" % name
        return source, mounted
    yield mount
    for mounted in mounts:
        mounted.close()


def resize(path, size):
    with open(path, "ab") as file:
        file.truncate(size)


def iconic(program):
    return "window state: Iconic" in quiet(["xprop", "-id", program.window, "WM_STATE"],
                                           program.env).stdout


def window_is(program, minimised, name):
    return iconic(program) == minimised and program.property("_NET_WM_NAME") == name


def watching(display, start_program, path):
    program = start_program(display.env)
    assert program.find_window(30), "the window is not mapped"
    program.type_path(str(path))
    assert program.wait_property("_NET_WM_ICON_NAME", "0 b/s", 10), "the file is not found"
    return program


def test_hung_share_holds_only_the_reading_thread(display, start_program, share):
    source, mount = share("mnt")
    resize(source / "share.log", 1000)
    program = watching(display, start_program, mount.mount / "share.log")
    pid = program.process.pid

    mount.pause()
    assert wait_until(lambda: in_stat(pid), 10), "the read of the stopped share does not hang"
    assert not thread_in_stat(pid, pid), "the window's thread waits for the file system"
    resize(source / "share.log", 6120)  # 5 kB more, behind the share's back
    quiet(["xdotool", "windowminimize", program.window], display.env)
    # The window's thread shows the rate as its caption while minimised: it is alive.
    assert wait_until(lambda: window_is(program, True, "0 b/s"), 10), \
        "the window no longer handles its events"
    assert program.property("_NET_WM_ICON_NAME") == "0 b/s", "the figures changed meanwhile"
    quiet(["xdotool", "windowactivate", "--sync", program.window], display.env)
    assert wait_until(lambda: window_is(program, False, "Trelvane"), 10), \
        "the caption does not come back when restored"
    mount.resume()
    assert program.wait_property("_NET_WM_ICON_NAME", "5 kB/s", 10), \
        "once answered, the growth does not show as one tick's change"
    assert program.wait_property("_NET_WM_ICON_NAME", "0 b/s", 10), \
        "the next tick shows a change"


def test_closed_while_a_read_hangs_it_ends_at_once(display, start_program, share):
    source, mount = share("mnt")
    resize(source / "share.log", 1000)
    program = watching(display, start_program, mount.mount / "share.log")
    mount.pause()
    assert wait_until(lambda: in_stat(program.process.pid), 10), "the read does not hang"
    assert program.close(5) == 0


def shows_within(program, seconds, text):
    return program.wait_property("_NET_WM_ICON_NAME", text, seconds)


@pytest.mark.parametrize("pattern", [False, True], ids=["literal_path", "pattern"])
def test_growth_shows_at_the_next_tick_through_a_cache(display, start_program, share,
                                                       pattern):
    source, mount = share("cached", "-o", "attr_timeout=5,entry_timeout=5")
    log = source / "fresh.log"
    resize(log, 1000)
    program = watching(display, start_program,
                       mount.mount / ("fres*.log" if pattern else "fresh.log"))
    # Grown by 1000 bytes once the rate is back at 0, six times: each growth must show at
    # the next tick, which comes within a second (2 s allowed for a busy machine), where the
    # cache would hold it back for up to 5 s.
    for step in range(1, 7):
        assert shows_within(program, 3, "0 b/s")
        resize(log, log.stat().st_size + 1000)
        assert shows_within(program, 2, "1000 B/s"), "growth %d came late" % step
    assert program.close(10) == 0


def call_times(trace, pattern):
    """The times of the traced calls that match a pattern, in seconds of the day."""
    times = []
    for line in trace:
        if re.search(pattern, line):
            clock = datetime.strptime(line.split()[1], "%H:%M:%S.%f")
            times.append(clock.hour * 3600 + clock.minute * 60 + clock.second
                         + clock.microsecond / 1e6)
    return times


def one_per_tick(trace, pattern, least):
    """Exactly one matching call a tick: at least so many, each 0.5 to 1.5 s after the last
    (tracing slows the program)."""
    times = call_times(trace, pattern)
    assert len(times) >= least, "fewer than %d calls match %s" % (least, pattern)
    gaps = [later - earlier for earlier, later in zip(times, times[1:])]
    assert all(0.5 <= gap <= 1.5 for gap in gaps), "calls %s s apart: %s" % (gaps, pattern)


def traced_ticks(display, program_path, tmp_path, path, first):
    """The trace of eight ticks of an unchanged file, from the first look at it on."""
    trace = tmp_path / "trace"
    # strace ends with the program, and with its exit code.
    program = Program("strace", display.env, ["-f", "-tt", "-qq", "-e",
                                              "trace=%file,%stat,getdents64", "-o",
                                              str(trace), program_path])
    try:
        assert program.find_window(30, by_pid=False), "the traced window is not mapped"
        program.type_path(str(path))
        assert program.wait_property("_NET_WM_ICON_NAME", "0 b/s", 20)
        time.sleep(8)  # eight ticks of an unchanged file
        assert program.close(20) == 0
    finally:
        program.stop()
    lines = trace.read_text(errors="replace").splitlines()
    start = next((i for i, line in enumerate(lines) if first in line), len(lines))
    return lines, lines[start:]


def test_literal_path_is_one_stat_call_a_tick(display, program_path, tmp_path):
    file = tmp_path / "traced-file.log"
    resize(file, 2048)
    whole, ticks = traced_ticks(display, program_path, tmp_path, file, '"%s"' % file)
    one_per_tick(ticks, r'(stat|statx|newfstatat)\(.*"%s"' % re.escape(str(file)), 6)
    assert not [line for line in whole
                if re.search(r'open(at|at2)?\(.*"%s"' % re.escape(str(file)), line)], \
        "the file is opened"


def test_pattern_is_one_listing_and_one_stat_call_a_tick(display, program_path, tmp_path):
    file = tmp_path / "traced-file.log"
    resize(file, 2048)
    whole, ticks = traced_ticks(display, program_path, tmp_path, tmp_path / "traced-*.log",
                                '"%s"' % file)
    folder = re.escape("%s/" % tmp_path)
    one_per_tick(ticks, r'open(at|at2)?\(.*"%s".*O_DIRECTORY' % folder, 6)
    one_per_tick(ticks, r'(stat|statx|newfstatat)\(.*"%s"' % re.escape(str(file)), 6)
    assert not [line for line in whole
                if re.search(r'open(at|at2)?\(.*"%s"' % re.escape(str(file)), line)], \
        "the file is opened"
