"""The window follows the desktop's text size: the real program on an X server of its own,
under Qt's own KDE theme, which reads the general font from kdeglobals, at several font
sizes and densities. The client area is the design's times the scale."""

import subprocess

import pytest
from Xlib import X, Xatom
from Xlib import display as xdisplay

import design
from conftest import Bus, Display, wait_until

QT_SCALE_VARIABLES = ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING")


@pytest.fixture(scope="module")
def screen():
    display = Display()
    yield display
    display.close()


@pytest.fixture(scope="module")
def x(screen):
    connection = xdisplay.Display(screen.name)
    yield connection
    connection.close()


@pytest.fixture(scope="module")
def bus(screen):
    """A session bus of the suite's own: KDE's theme looks for one, and without it libdbus
    would start one for every run."""
    session = Bus(screen.env)
    yield session.env
    session.close()


def set_density(x, dpi):
    x.screen().root.change_property(
        x.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8, b"Xft.dpi:\t%d\n" % dpi
    )
    x.sync()


def kde_desktop(home, points, bus):
    # bus: the environment of the suite's display and session bus.
    """The environment of a Plasma session whose general font is points large."""
    config = home / "config"
    runtime = home / "runtime"
    config.mkdir(exist_ok=True)
    runtime.mkdir(mode=0o700, exist_ok=True)
    (config / "kdeglobals").write_text(
        "[General]\nfont=Noto Sans,%s,-1,5,50,0,0,0,0,0\n" % points
    )
    environment = {k: v for k, v in bus.items() if k not in QT_SCALE_VARIABLES}
    environment.update(
        XDG_CONFIG_HOME=str(config),
        XDG_RUNTIME_DIR=str(runtime),
        XDG_CURRENT_DESKTOP="KDE",
        KDE_SESSION_VERSION="5",
        QT_QPA_PLATFORM="xcb",
    )
    return environment


class Program:
    """The program as a process, with its one window once it is mapped."""

    def __init__(self, x, executable, environment, arguments=()):
        self.x = x
        self.process = subprocess.Popen([executable, *arguments], env=environment)
        self.window = wait_until(self._mapped_window, 20)
        assert self.window is not None, "no window of the program was mapped"

    def _mapped_window(self):
        root = self.x.screen().root
        clients = root.get_full_property(self.x.intern_atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        pid_atom = self.x.intern_atom("_NET_WM_PID")
        for client in clients.value if clients else []:
            window = self.x.create_resource_object("window", client)
            pid = window.get_full_property(pid_atom, Xatom.CARDINAL)
            if pid and pid.value[0] == self.process.pid:
                if window.get_attributes().map_state == X.IsViewable:
                    return window
        return None

    def client_size(self):
        geometry = self.window.get_geometry()
        return (geometry.width, geometry.height)

    def settled_size(self, seconds=10):
        """The client size once it has stayed the same for a moment, or the last one seen."""
        seen = [self.client_size()]

        def steady():
            seen.append(self.client_size())
            return len(seen) >= 4 and len(set(seen[-4:])) == 1

        wait_until(steady, seconds)
        return seen[-1]

    def text_property(self, name):
        value = self.window.get_full_property(self.x.intern_atom(name), X.AnyPropertyType)
        return value.value.decode() if value else ""

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(10)


def size_at(scale):
    return (design.CLIENT[0] * scale, design.CLIENT[1] * scale)


def run_at(x, program_path, tmp_path, bus, points, dpi, extra=None, arguments=()):
    set_density(x, dpi)
    environment = kde_desktop(tmp_path, points, bus)
    environment.update(extra or {})
    return Program(x, program_path, environment, arguments)


@pytest.mark.parametrize(
    "points, dpi, extra, scale",
    [
        pytest.param(10, 96, {}, 1, id="10_pt_is_the_design"),
        pytest.param(14, 96, {}, 1, id="14_pt_stays_1"),
        pytest.param(15, 96, {}, 2, id="15_pt_half_goes_up_to_2"),
        pytest.param(16, 96, {}, 2, id="16_pt_gives_2"),
        pytest.param(26, 96, {}, 3, id="26_pt_gives_3"),
        pytest.param(10, 192, {}, 2, id="density_2_wins_over_10_pt"),
        pytest.param(16, 192, {}, 2, id="density_2_and_16_pt_agree"),
        pytest.param(26, 192, {}, 3, id="26_pt_wins_over_density_2"),
        pytest.param(10, 288, {}, 3, id="density_3_wins_over_10_pt"),
        pytest.param(16, 96, {"QT_SCALE_FACTOR": "1"}, 1, id="qt_scale_factor_wins"),
        pytest.param(26, 96, {"QT_SCREEN_SCALE_FACTORS": "1"}, 1, id="qt_screen_factors_win"),
        pytest.param(16, 192, {"QT_ENABLE_HIGHDPI_SCALING": "0"}, 1, id="qt_scaling_off_wins"),
    ],
)
def test_client_area_is_the_design_times_the_scale(x, program_path, tmp_path, bus, points, dpi,
                                                   extra, scale):
    program = run_at(x, program_path, tmp_path, bus, points, dpi, extra)
    try:
        assert program.settled_size() == size_at(scale)
    finally:
        program.stop()


def test_command_line_holds_when_the_text_size_asks_for_more(x, program_path, tmp_path, bus):
    """The program's start at a larger text size leaves Qt's options and the path in force."""
    watched = tmp_path / "download.iso"
    watched.write_bytes(b"\0" * 512)
    program = run_at(x, program_path, tmp_path, bus, 16, 96,
                     arguments=("-name", "bigtext", str(watched)))
    try:
        assert program.settled_size() == size_at(2)
        assert program.window.get_wm_class()[0] == "bigtext"
        assert wait_until(lambda: program.text_property("_NET_WM_ICON_NAME") == "0 b/s", 10)
    finally:
        program.stop()
