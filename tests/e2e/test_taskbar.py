"""The gauge on the dock or taskbar button: on a private D-Bus session, a listener records
the launcher entry signals of the real program while a file grows, stops, is removed and
comes back, and when the program ends.

One run of the program serves every test of this file: the run records what the program
sent at each step, and each test reads the steps of one behaviour.
"""
import os
import threading
import time

import gi
import pytest

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from conftest import Bus, Display, Program, wait_until  # noqa: E402

PATH = "/io/github/trelvane/Trelvane"
APPLICATION = "application://io.github.trelvane.Trelvane.desktop"


class Listener:
    """Every launcher entry signal on the bus, as (path, application, properties)."""

    def __init__(self, address):
        self.signals = []
        self.lock = threading.Lock()
        self.context = GLib.MainContext.new()
        self.loop = GLib.MainLoop.new(self.context, False)
        ready = threading.Event()
        self.thread = threading.Thread(target=self.run, args=(address, ready), daemon=True)
        self.thread.start()
        if not ready.wait(20):
            raise RuntimeError("the listener did not reach the bus")

    def run(self, address, ready):
        self.context.push_thread_default()
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        self.connection.signal_subscribe(None, "com.canonical.Unity.LauncherEntry", None,
                                         None, None, Gio.DBusSignalFlags.NONE, self.take)
        ready.set()
        self.loop.run()
        self.connection.close_sync(None)

    def take(self, connection, sender, path, interface, member, parameters):
        application, properties = parameters.unpack()
        with self.lock:
            self.signals.append((path, member, application, properties))

    def count(self):
        with self.lock:
            return len(self.signals)

    def wait_count(self, number, seconds=5):
        return wait_until(lambda: self.count() >= number, seconds) is not None

    def close(self):
        self.context.invoke_full(GLib.PRIORITY_DEFAULT, self.loop.quit)
        self.thread.join(10)


class Run:
    """Steps by name: whether each wait was met, and the signals seen by then."""

    def __init__(self):
        self.steps = {}

    def step(self, name, met, listener):
        with listener.lock:
            self.steps[name] = (bool(met), list(listener.signals))


@pytest.fixture(scope="module")
def run(program_path, tmp_path_factory):
    work = tmp_path_factory.mktemp("taskbar")
    display = Display()
    bus = listener = program = None
    try:
        bus = Bus(display.env)
        listener = Listener(bus.env["DBUS_SESSION_BUS_ADDRESS"])
        growing = work / "growing.bin"
        growing.write_bytes(b"")
        program = Program(program_path, bus.env, [str(growing)])
        result = Run()
        result.window = program.find_window()
        if result.window:
            def icon_name(text, seconds=5):
                return program.wait_property("_NET_WM_ICON_NAME", text, seconds)

            result.step("first look", icon_name("0 b/s", 10) and listener.wait_count(1),
                        listener)
            os.truncate(growing, 2048)
            result.step("peak", icon_name("2 kB/s") and listener.wait_count(2), listener)
            os.truncate(growing, 5120)
            higher = icon_name("3 kB/s")
            os.truncate(growing, 6656)
            result.step("half", higher and icon_name("1.5 kB/s") and listener.wait_count(3),
                        listener)
            result.step("stopped", icon_name("0 b/s") and listener.wait_count(4), listener)
            # Ticks with nothing to show: a signal would come within this time.
            time.sleep(3)
            result.step("unchanged", True, listener)
            growing.unlink()
            result.step("removed", icon_name("Trelvane") and listener.wait_count(5), listener)
            with open(growing, "wb") as back:
                back.truncate(100)
            result.step("back", icon_name("0 b/s") and listener.wait_count(6), listener)
            result.code = program.close(10)
            result.step("ended", listener.wait_count(7), listener)
        yield result
    finally:
        if program is not None:
            program.stop()
        if listener is not None:
            listener.close()
        if bus is not None:
            bus.close()
        display.close()


def signal(run, step, number):
    """The signal of the given number (from 1) seen by a step, as "progress=P visible=V"."""
    met, signals = run.steps[step]
    assert met, "the program did not reach the step '%s'" % step
    path, member, application, properties = signals[number - 1]
    assert (path, member, application) == (PATH, "Update", APPLICATION)
    return " ".join("%s=%s" % (name, str(properties[key]).lower())
                    for name, key in (("progress", "progress"), ("visible", "progress-visible"))
                    if key in properties)


def test_window_is_mapped(run):
    assert run.window


@pytest.mark.parametrize("step, number, expected", [
    ("first look", 1, "progress=0.0 visible=true"),
    ("peak", 2, "progress=1.0 visible=true"),
    # The full bar of the higher peak sent no second signal.
    ("half", 3, "progress=0.5 visible=true"),
    ("stopped", 4, "progress=0.0 visible=true"),
    ("removed", 5, "visible=false"),
    ("back", 6, "progress=0.0 visible=true"),
], ids=["empty_bar_with_first_look", "peak_fills_bar", "half_peak_fills_half",
        "stop_empties_bar", "removed_file_takes_bar_away", "file_back_brings_empty_bar"])
def test_bar_follows_the_file(run, step, number, expected):
    assert signal(run, step, number) == expected


def test_no_signal_while_nothing_changes(run):
    assert len(run.steps["stopped"][1]) == 4
    assert len(run.steps["unchanged"][1]) == 4


def test_program_ends_with_code_0_and_takes_the_bar_away(run):
    assert run.code == 0
    assert signal(run, "ended", 7) == "visible=false"
    # No other signal follows the last one.
    assert len(run.steps["ended"][1]) == 7
