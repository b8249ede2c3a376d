"""A screen reader that asks the path box for the words and sentences around its offsets, as
Orca does, gets its answers at once and never stops the window."""
import json
import os
import subprocess
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
# Each query within this many seconds.
BOUND = 2


@pytest.fixture
def growing(tmp_path):
    path = tmp_path / "growing file.bin"
    path.write_bytes(b"")
    return path


def test_every_text_query_is_answered_and_the_window_goes_on(bus, start_program, growing):
    bus.start_accessibility()
    program = start_program(bus.env, str(growing))
    assert program.find_window(), "no window"
    assert program.wait_property("_NET_WM_ICON_NAME", "0 b/s"), "the first tick never came"

    texts = [str(growing), "", "a", "   ", "C:", "C:\\Users\\J\u00f6rg",
             "/tmp/\u00e5\u00df/\u4e2d\u6587 \U0001F600e\u0301.iso"]
    try:
        sweep = subprocess.run(
            ["/usr/bin/python3", os.path.join(HERE, "atspi_text_sweep.py"), str(BOUND), *texts],
            env=bus.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            timeout=150)
    except subprocess.TimeoutExpired:
        pytest.fail("the sweep itself did not end")
    assert sweep.returncode == 0, sweep.stdout
    report = json.loads(sweep.stdout.splitlines()[-1])
    print("%d queries in %.2f s, the slowest %.3f s; besides the box: %s" % (
        report["queries"], report["total"], report["slowest"],
        ", ".join(report["others"]) or "nothing"), file=sys.stderr)
    # Asking changed nothing the box shows.
    assert report["held"] == texts + texts[:1]

    # Back on the file it was started with, the window follows it as it grows.
    assert program.wait_property("_NET_WM_ICON_NAME", "0 b/s")
    os.truncate(growing, 2048)
    assert program.wait_property("_NET_WM_ICON_NAME", "2 kB/s", 10), \
        program.property("_NET_WM_ICON_NAME")
