"""The program as a screen reader sees it: on a private D-Bus session with its own AT-SPI
bus, each figure is labelled by its caption, the gauge is read as a progress bar named as on
Windows, and the peak is reset through the peak label's press action, whose key is Ctrl+R,
with no mouse.

One program serves the file; its tests run in order, the press last, since it resets the
peak the others read.
"""
import os
import re
import subprocess

import pytest

from conftest import Bus, Display, Program

PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")


def probe(env, *arguments, **options):
    return subprocess.Popen(["/usr/bin/python3", PROBE, *arguments], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            **options)


class Reader:
    def __init__(self, program, growing):
        self.program = program
        self.growing = growing
        self.gauge = []


@pytest.fixture(scope="module")
def reader(program_path, tmp_path_factory):
    growing = tmp_path_factory.mktemp("a11y") / "growing.bin"
    growing.write_bytes(b"")
    display = Display()
    bus = program = None
    try:
        bus = Bus(display.env)
        bus.start_accessibility()
        program = Program(program_path, bus.env)
        assert program.find_window(), "no window titled Trelvane is mapped"
        program.type_path(str(growing))
        assert program.wait_property("_NET_WM_ICON_NAME", "0 b/s"), "the first tick missed"
        yield Reader(program, growing)
    finally:
        if program is not None:
            program.stop()
        if bus is not None:
            bus.close()
        display.close()


def test_gauge_is_a_progress_bar_of_0_to_100_that_follows_the_rate(reader):
    env = reader.program.env
    # The value holds for one tick only, so the probe watches it while the file grows.
    watcher = probe(env, "gauge", "50")
    try:
        # The probe gives up by itself when the program is not on the bus within 20 s.
        lines = []
        while not lines or lines[-1] not in ("ready\n", ""):
            lines.append(watcher.stdout.readline())
        assert lines[-1] == "ready\n", "AT-SPI does not find the gauge: %s" % lines
        # A peak of 2 kB/s, then half of it: the gauge reads 100, then 50.
        os.truncate(reader.growing, 2048)
        assert reader.program.wait_property("_NET_WM_ICON_NAME", "2 kB/s", 10)
        os.truncate(reader.growing, 3072)
        assert reader.program.wait_property("_NET_WM_ICON_NAME", "1024 B/s", 10)
        rest, _ = watcher.communicate(timeout=60)
    finally:
        if watcher.poll() is None:
            watcher.kill()
            watcher.wait()
    lines = [line.strip() for line in lines[:-1] + rest.splitlines()]
    assert " ".join(lines) == "progress bar from 0 to 100 reads 0 100 50"


@pytest.mark.parametrize("line", [
    r"^progress bar named Speed against peak$",
    r"^text 'File:' labelled by File:",
    r"^label '3 kB' labelled by Size:$",
    # A speed of the last tick or the next.
    r"^label '[0-9]+ [bB]/s' labelled by Speed:$",
    r"^label '2 kB/s' labelled by Max peak:$",
], ids=["gauge_named", "path_box_captioned", "size_captioned", "speed_captioned",
        "peak_captioned"])
def test_each_figure_is_labelled_by_its_caption(reader, line):
    if not hasattr(reader, "labels"):
        reader.labels = subprocess.run(
            ["/usr/bin/python3", PROBE, "labels"], env=reader.program.env,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            timeout=60).stdout.splitlines()
    assert [shown for shown in reader.labels if re.search(line, shown)], reader.labels


def test_peak_is_reset_through_the_labels_press_action_whose_key_is_ctrl_r(reader):
    pressed = subprocess.run(["/usr/bin/python3", PROBE, "press"], env=reader.program.env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             timeout=60).stdout.strip()
    assert pressed == "actions Press keys Ctrl+R | 2 kB/s -> 0"
