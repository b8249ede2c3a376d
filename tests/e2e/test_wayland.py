"""On a Wayland desktop with XWayland beside it (a headless Weston here), and with Qt's
Wayland plugin installed, the program runs as an X client, so that its taskbar text
follows the rate as on X11.
"""
import os
import re
import subprocess

import pytest

from conftest import quiet, stop, wait_until


@pytest.fixture
def weston(tmp_path):
    runtime = tmp_path / "runtime"
    runtime.mkdir(mode=0o700)
    log = tmp_path / "weston.txt"
    socket = "trelvane-%d" % os.getpid()
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_RUNTIME_DIR"] = str(runtime)
    with open(log, "wb") as output:
        process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--xwayland",
             "--idle-time=0", "--socket=" + socket], env=env, stdout=output,
            stderr=subprocess.STDOUT)
    try:
        # Weston takes the first free X display and says which.
        display = wait_until(lambda: re.search(r"xserver listening on display (:\d+)",
                                               log.read_text(errors="replace")), 20)
        assert display and (runtime / socket).is_socket(), log.read_text(errors="replace")
        env.update(WAYLAND_DISPLAY=socket, DISPLAY=display.group(1))
        yield env
    finally:
        stop(process)


def test_wayland_plugin_is_installed():
    plugins = quiet(["qtpaths6", "--query", "QT_INSTALL_PLUGINS"]).stdout.strip()
    assert os.path.exists(os.path.join(plugins, "platforms", "libqwayland-generic.so"))


def test_runs_as_x_client_whose_icon_names_follow_the_rate(weston, start_program, tmp_path):
    program = start_program(weston)
    assert program.find_window(30), "the program's window is not an X window"

    def icon_names_read(text, seconds):
        # The newer name and the ICCCM one.
        return wait_until(lambda: (program.property("_NET_WM_ICON_NAME"),
                                   program.property("WM_ICON_NAME")) == (text, text), seconds)

    assert icon_names_read("Trelvane", 10)
    download = tmp_path / "download.iso"
    with open(download, "wb") as file:
        file.truncate(512)
    # Weston's window manager takes no activation requests, so the keys go to the window.
    quiet(["xdotool", "type", "--window", program.window, "--delay", "5", str(download)],
          weston, timeout=20)
    assert icon_names_read("0 b/s", 10)
    os.truncate(download, 2048)
    assert icon_names_read("1.5 kB/s", 5)
    assert icon_names_read("0 b/s", 5)
