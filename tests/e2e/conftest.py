"""Fixtures of the end-to-end suites: an X server and window manager of their own, a private
D-Bus session with its AT-SPI bus, and the program under test as a process.

Everything a fixture starts it stops by process id; every wait has a deadline.
"""
import os
import shutil
import subprocess
import time

import pytest


def pytest_addoption(parser):
    parser.addoption("--program", default=os.environ.get("TRELVANE_PROGRAM", ""),
                     help="the built Linux program")


def wait_until(predicate, seconds, interval=0.05):
    """Returns the predicate's first true value, or None once the deadline has passed."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


def stop(process, seconds=10):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def quiet(command, env=None, timeout=10):
    return subprocess.run(command, env=env, timeout=timeout, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True)


class Display:
    """Xvfb with openbox on it, for as long as the fixture lives."""

    def __init__(self, dpi=None):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + 20
        with os.fdopen(read, "rb") as pipe:
            os.set_blocking(pipe.fileno(), False)
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read()
                if chunk:
                    number += chunk
                else:
                    time.sleep(0.02)
        if not number.strip():
            stop(self.xvfb)
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        if not wait_until(lambda: quiet(["xdpyinfo"], self.env).returncode == 0, 20):
            stop(self.xvfb)
            raise RuntimeError("display %s did not answer" % self.name)
        if dpi:
            quiet(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                   "RESOURCE_MANAGER", "Xft.dpi:\t%d" % dpi], self.env)
        self.wm = None
        for _ in range(3):
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if wait_until(lambda: "window id" in quiet(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env).stdout, 10):
                return
            stop(self.wm)
        stop(self.xvfb)
        raise RuntimeError("openbox did not start")

    def close(self):
        for process in (self.wm, self.xvfb):
            if process is not None:
                stop(process)


@pytest.fixture
def display():
    session = Display()
    yield session
    session.close()


class Bus:
    """A private D-Bus session bus, and on request the AT-SPI bus launched on it."""

    def __init__(self, env):
        read, write = os.pipe()
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nosyslog",
             "--print-address=%d" % write], pass_fds=(write,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            address = pipe.readline().strip()
        if not address:
            stop(self.daemon)
            raise RuntimeError("dbus-daemon gave no address")
        self.env = dict(env, DBUS_SESSION_BUS_ADDRESS=address)
        self.launcher = None

    def start_accessibility(self):
        self.launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(lambda: quiet(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"], self.env).returncode == 0, 20):
            raise RuntimeError("the AT-SPI bus did not start")
        # What a screen reader does when it starts: tell every program that assistance is on.
        quiet(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
               "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
               "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"],
              self.env)

    def close(self):
        for process in (self.launcher, self.daemon):
            if process is not None:
                stop(process)


@pytest.fixture
def bus(display):
    session = Bus(display.env)
    yield session
    session.close()


class Program:
    """The program under test with its one window on the display."""

    def __init__(self, executable, env, arguments=(), stderr=None, cwd=None):
        self.env = env
        self.process = subprocess.Popen([executable, *arguments], env=env, cwd=cwd,
                                        stdout=subprocess.DEVNULL,
                                        stderr=stderr or subprocess.DEVNULL)
        self.window = None

    def find_window(self, seconds=20, pattern="^Trelvane$", by_pid=True):
        """Waits for the program's visible window; by_pid=False for a program started
        through another (a tracer), whose window names another process id."""
        search = ["xdotool", "search", "--onlyvisible"]
        if by_pid:
            search += ["--pid", str(self.process.pid)]

        def visible():
            found = quiet(search + ["--name", pattern], self.env)
            return found.stdout.split()[0] if found.stdout.split() else None
        self.window = wait_until(visible, seconds)
        return self.window

    def property(self, name):
        line = quiet(["xprop", "-id", self.window, name], self.env).stdout.strip()
        head, _, value = line.partition(" = ")
        return value[1:-1] if value.startswith('"') and value.endswith('"') else None

    def wait_property(self, name, text, seconds=10):
        return wait_until(lambda: self.property(name) == text, seconds) is not None

    def type_path(self, text):
        """Types text in place of the path box's whole text, as a user would."""
        quiet(["xdotool", "windowactivate", "--sync", self.window], self.env)
        quiet(["xdotool", "key", "--clearmodifiers", "ctrl+a", "BackSpace"], self.env)
        quiet(["xdotool", "type", "--delay", "1", "--", text], self.env, timeout=60)

    def close(self, seconds=10):
        """Closes the window through the window manager; returns the exit code, or None."""
        quiet(["wmctrl", "-i", "-c", self.window], self.env)
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        stop(self.process)


@pytest.fixture(scope="session")
def program_path(request):
    path = request.config.getoption("--program")
    if not path or not os.access(path, os.X_OK):
        pytest.fail("the program is not built: pass --program or set TRELVANE_PROGRAM")
    return path


@pytest.fixture
def start_program(program_path):
    """Starts the program; every program started is stopped after the test."""
    started = []

    def start(env, *arguments, stderr=None):
        program = Program(program_path, env, arguments, stderr)
        started.append(program)
        return program
    yield start
    for program in started:
        program.stop()


def have(tool):
    return shutil.which(tool) is not None
