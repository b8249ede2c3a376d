"""The details under the window, end to end on a real X server with openbox and a screen
reader's bus: started without them the window is today's with the toggle in its strip;
Alt+M, Space on the focused toggle and the mouse show and hide them, the window growing and
shrinking at its bottom edge with its frame where it was; started with --details, at 192
dpi, the window is twice the details' height, and the chart is read with its name and a
description of a real growing file.

TRELVANE_SCREENSHOT_DIR=DIR saves the picture of the details for the README in DIR.
"""
import os
import re
import subprocess

import pytest

import design
import pictures
from conftest import Bus, Display, quiet, wait_until

PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")
WIDTH, HIDDEN = design.CLIENT
SHOWN = design.DETAILS_HEIGHT
# Qt 6.4's bridge has no toggle-button role: it reads a checkable button as a check box,
# whose checked state is the toggle's. A later Qt may give the toggle's own role.
TOGGLE_ROLES = ("toggle button", "check box")


@pytest.fixture
def session():
    """A display at a density with a screen reader's bus; closed after the test."""
    opened = []

    def open_at(dpi):
        display = Display(dpi=dpi)
        opened.append(display)
        bus = Bus(display.env)
        opened.append(bus)
        bus.start_accessibility()
        return bus
    yield open_at
    for part in reversed(opened):
        part.close()


@pytest.fixture
def growing(tmp_path):
    path = tmp_path / "download.iso"
    path.write_bytes(b"")
    return path


def started(start_program, bus, *arguments):
    program = start_program(bus.env, *arguments)
    assert program.find_window(), "no window titled Trelvane is mapped"
    return program


def client_geometry(program):
    info = quiet(["xwininfo", "-id", program.window], program.env).stdout
    value = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))  # noqa: E731
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
            value("Height"))


def frame_settled(program):
    """The client's place and size once it has held still for half a second."""
    last = [None]

    def still():
        now = client_geometry(program)
        same, last[0] = now == last[0], now
        return now if same else None
    return wait_until(still, 10, interval=0.5)


def details(program):
    """What the screen reader's bus says of the toggle and the chart, line by line."""
    return subprocess.run(["/usr/bin/python3", PROBE, "details"], env=program.env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          timeout=60).stdout.splitlines()


def toggle_line(lines):
    found = [line for line in lines if line.startswith(TOGGLE_ROLES)]
    assert len(found) == 1, lines
    return found[0]


def wait_details(program, shown, scale):
    """Waits for the window's height and the toggle's text and state to say shown."""
    height = scale * (SHOWN if shown else HIDDEN)
    assert wait_until(lambda: client_geometry(program)[3] == height, 10), \
        "height %d, not %d" % (client_geometry(program)[3], height)
    wanted = "'Fewer details' checked" if shown else "'More details' unchecked"
    assert wait_until(lambda: toggle_line(details(program)).endswith(wanted), 20), \
        details(program)


def key(program, *keys):
    quiet(["xdotool", "windowactivate", "--sync", program.window], program.env)
    quiet(["xdotool", "key", "--clearmodifiers", *keys], program.env)


def test_hidden_the_window_is_todays_and_every_way_toggles_it(session, start_program,
                                                              growing):
    program = started(start_program, session(96), str(growing))
    assert program.wait_property("_NET_WM_ICON_NAME", "0 b/s"), "the first tick missed"
    placed = frame_settled(program)
    assert placed[2:] == (WIDTH, HIDDEN)
    lines = details(program)
    assert toggle_line(lines).endswith("'More details' unchecked"), lines
    assert not [line for line in lines if line.startswith("chart") and "shown" in line], lines

    key(program, "alt+m")
    wait_details(program, True, 1)
    assert frame_settled(program) == placed[:2] + (WIDTH, SHOWN), "the frame moved"
    chart = [line for line in details(program) if line.startswith("chart")]
    assert chart and chart[0].startswith("chart 'Speed history' shown "), chart

    # Its key, as a click, leaves the focus on the toggle.
    key(program, "space")
    wait_details(program, False, 1)
    assert frame_settled(program) == placed, "the frame moved"

    left, top, width, height = design.rectangle("btnDetails1")
    quiet(["xdotool", "mousemove", "--window", program.window, str(left + width // 2),
           str(top + height // 2), "click", "1"], program.env)
    wait_details(program, True, 1)
    key(program, "alt+m")
    wait_details(program, False, 1)
    assert program.close() == 0


def test_started_with_details_at_192_dpi_the_chart_describes_the_file(session, start_program,
                                                                      growing):
    program = started(start_program, session(192), "--details", str(growing))
    assert program.wait_property("_NET_WM_ICON_NAME", "0 b/s"), "the first tick missed"
    wait_details(program, True, 2)
    assert frame_settled(program)[2:] == (2 * WIDTH, 2 * SHOWN)
    # A download of uneven ticks, each rate read back before the next, then a stall.
    size = 0
    for kib, rate in [(2, "2 kB/s"), (3, "3 kB/s"), (1, "1024 B/s"), (4, "4 kB/s"),
                      (2, "2 kB/s"), (6, "6 kB/s"), (5, "5 kB/s"), (3, "3 kB/s")] * 2:
        size += kib * 1024
        os.truncate(growing, size)
        assert program.wait_property("_NET_WM_ICON_NAME", rate, 10), (size, rate)
    assert program.wait_property("_NET_WM_ICON_NAME", "0 b/s", 10)

    def described():
        chart = [line for line in details(program) if line.startswith("chart")]
        return chart[0] if chart and "6 kB/s" in chart[0] else None
    chart = wait_until(described, 20)
    assert chart and chart.startswith("chart 'Speed history' shown "), details(program)
    directory = os.environ.get("TRELVANE_SCREENSHOT_DIR")
    if directory:
        pictures.grab(program.window, program.env, frame=True,
                      save=os.path.join(directory, "linux-details.png"))
    assert program.close() == 0
