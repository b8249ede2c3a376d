"""End to end on a real X server with openbox: the built program at 96 dpi, at twice the
default text size and at 192 dpi (size, crisp lines, text from the font, centred, fixed in
size, its icon), then, started with a path on its command line, through the five-tick
example, minimised and restored, and closed through the window manager.

TRELVANE_UPDATE_SCREENSHOTS=1 writes the README's pictures again; a missing one is written
anyway.
"""
import os
import re

import pytest
from Xlib import Xatom
from Xlib import display as xdisplay

import design
import pictures
from conftest import Display, quiet, wait_until

DOCS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs")


@pytest.fixture
def screen():
    """Displays at the densities a test asks for, each with its own window manager."""
    opened = []

    def open_at(dpi):
        display = Display(dpi=dpi)
        opened.append(display)
        return display
    yield open_at
    for display in opened:
        display.close()


def client_geometry(program):
    info = quiet(["xwininfo", "-id", program.window], program.env).stdout
    value = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))  # noqa: E731
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
            value("Height"))


def centred_within(program, pixels):
    """Whether the frame is centred on the screen to within so many pixels. The program
    places the window in its own pixels, each N x N device pixels at scale N."""
    x, y, width, height = client_geometry(program)
    extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)$",
                        quiet(["xprop", "-id", program.window, "_NET_FRAME_EXTENTS"],
                              program.env).stdout.strip())
    if not extents:
        return False
    left, right, top, bottom = map(int, extents.groups())
    screen = re.search(r"dimensions:\s+(\d+)x(\d+) pixels",
                       quiet(["xdpyinfo"], program.env).stdout)
    screen_width, screen_height = map(int, screen.groups())
    dx = x - left - (screen_width - width - left - right) // 2
    dy = y - top - (screen_height - height - top - bottom) // 2
    return abs(dx) < pixels and abs(dy) < pixels


def started(start_program, display, *arguments, env=None):
    program = start_program(env or display.env, *arguments)
    assert program.find_window(), "no window titled Trelvane is mapped"
    return program


def gauge_fault(program, scale, save=None):
    return pictures.frame_fault(pictures.grab(program.window, program.env, save=save),
                                *design.rectangle("gPeak1", scale), scale)


def peak_caption(program, scale):
    picture = pictures.grab(program.window, program.env).crop(
        *design.rectangle("lblDispMaxPeak1", scale))
    return picture, pictures.ink(picture, picture[0, 0])


def screenshot(program, name):
    path = os.path.join(DOCS, name)
    if os.environ.get("TRELVANE_UPDATE_SCREENSHOTS") == "1" or not os.path.exists(path):
        pictures.grab(program.window, program.env, frame=True, save=path)


def test_at_96_dpi_the_design_pixels_are_the_screens(screen, start_program):
    program = started(start_program, screen(96))
    assert client_geometry(program)[2:] == design.CLIENT
    assert wait_until(lambda: centred_within(program, 1), 10), "not centred on the screen"
    assert gauge_fault(program, 1) is None, "the gauge outline is no one-pixel black line"
    assert program.close() == 0


def test_at_a_20_pt_desktop_font_the_design_is_twice_as_large(screen, start_program,
                                                              tmp_path):
    # Qt's own KDE theme reads the general font from kdeglobals.
    (tmp_path / "kde").mkdir()
    (tmp_path / "kde" / "kdeglobals").write_text(
        "[General]\nfont=Noto Sans,20,-1,5,50,0,0,0,0,0\n")
    display = screen(96)
    env = dict(display.env, XDG_CONFIG_HOME=str(tmp_path / "kde"), XDG_CURRENT_DESKTOP="KDE",
               KDE_SESSION_VERSION="5")
    growing = tmp_path / "growing.bin"
    with open(growing, "wb") as file:
        file.truncate(1024)
    program = started(start_program, display, str(growing), env=env)
    assert client_geometry(program)[2:] == tuple(2 * side for side in design.CLIENT)
    assert gauge_fault(program, 2) is None, "the gauge outline is no crisp two-pixel line"
    assert program.wait_property("_NET_WM_ICON_NAME", "0 b/s")
    os.truncate(growing, 2560)
    assert program.wait_property("_NET_WM_ICON_NAME", "1.5 kB/s", 10)
    screenshot(program, "linux-text-200.png")
    assert program.close() == 0


# Each picture of _NET_WM_ICON is crisp when every pixel is clear, or opaque and one of the
# 16 colours the icon is drawn in.
PALETTE = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
           0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF}
EVERY_SIZE = [(side, side, True) for side in (16, 22, 24, 32, 48, 64, 128, 256)]


def icon_pictures(program):
    connection = xdisplay.Display(program.env["DISPLAY"])
    try:
        window = connection.create_resource_object("window", int(program.window))
        icon = window.get_full_property(connection.intern_atom("_NET_WM_ICON"),
                                        Xatom.CARDINAL)
    finally:
        connection.close()
    values, found, i = list(icon.value) if icon else [], [], 0
    while i + 1 < len(values):
        width, height = values[i], values[i + 1]
        pixels = values[i + 2:i + 2 + width * height]
        crisp = all(pixel >> 24 == 0 or (pixel >> 24 == 255 and pixel & 0xFFFFFF in PALETTE)
                    for pixel in pixels)
        found.append((width, height, crisp))
        i += 2 + width * height
    return found


def test_at_192_dpi_every_design_pixel_is_a_2_by_2_block(screen, start_program):
    program_96 = started(start_program, screen(96))
    picture_96, ink_96 = peak_caption(program_96, 1)
    program = started(start_program, screen(192))
    assert client_geometry(program)[2:] == tuple(2 * side for side in design.CLIENT)
    assert gauge_fault(program, 2) is None, "the gauge outline is no crisp two-pixel line"
    # The text is drawn from the font at twice the size, not stretched.
    picture_192, ink_192 = peak_caption(program, 2)
    assert ink_96[0] > 0 and abs(ink_192[0] - 2 * ink_96[0]) <= 3 and \
        abs(ink_192[1] - 2 * ink_96[1]) <= 2, (ink_96, ink_192)
    assert pictures.differing(picture_192, pictures.doubled(picture_96)) > 100
    assert wait_until(lambda: centred_within(program, 2), 10), "not centred on the screen"
    actions = quiet(["xprop", "-id", program.window, "_NET_WM_ALLOWED_ACTIONS"],
                    program.env).stdout
    assert "MAXIMIZE" not in actions, "it can be maximised"
    hints = quiet(["xprop", "-id", program.window, "WM_NORMAL_HINTS"], program.env).stdout
    size = "%d by %d" % tuple(2 * side for side in design.CLIENT)
    assert "minimum size: " + size in hints and "maximum size: " + size in hints, hints
    # The large sizes, which docks draw, come once the window is on screen.
    assert wait_until(lambda: icon_pictures(program) == EVERY_SIZE, 10), icon_pictures(program)


def test_five_ticks_minimised_and_restored(screen, start_program, tmp_path):
    display = screen(192)
    # Qt takes its own -display; the path is in the box, as if typed, from the start. The
    # file comes only after the window, so that the taskbar text can be seen to start empty.
    download = tmp_path / "download.iso"
    program = started(start_program, display, "-display", display.name, str(download))

    def icon_names(text, seconds=10):
        return (program.wait_property("_NET_WM_ICON_NAME", text, seconds) and
                program.wait_property("WM_ICON_NAME", text, 10))

    assert icon_names("Trelvane")
    # Each rate is read back as the taskbar text before the file changes again.
    with open(download, "wb") as file:
        file.truncate(512)
    assert icon_names("0 b/s", 10), "tick 1: the file from the command line"
    os.truncate(download, 2048)
    assert icon_names("1.5 kB/s"), "tick 2"
    os.truncate(download, 2560)
    assert icon_names("512 B/s"), "tick 3"
    assert icon_names("0 b/s"), "tick 4"
    os.truncate(download, 0)
    assert icon_names("2.5 kB/s"), "tick 5"
    assert program.property("_NET_WM_NAME") == "Trelvane", "the window's own title changed"

    # Minimised, the ticks go on and the title is the rate.
    assert icon_names("0 b/s"), "tick 6"
    quiet(["xdotool", "windowminimize", program.window], program.env)

    def state(name):
        return "window state: " + name in quiet(["xprop", "-id", program.window, "WM_STATE"],
                                                program.env).stdout
    assert wait_until(lambda: state("Iconic"), 10), "the window does not minimise"
    assert program.wait_property("_NET_WM_NAME", "0 b/s", 10), "minimised, no rate as title"
    os.truncate(download, 2048)
    assert program.wait_property("_NET_WM_NAME", "2 kB/s", 10), "the next rate missed it"
    # The title and the two icon names are separate properties, each written in its turn.
    assert program.wait_property("_NET_WM_ICON_NAME", "2 kB/s", 10)
    assert program.wait_property("WM_ICON_NAME", "2 kB/s", 10)
    quiet(["xdotool", "windowactivate", program.window], program.env)
    assert wait_until(lambda: state("Normal"), 10), "the window does not restore"
    assert program.wait_property("_NET_WM_NAME", "Trelvane", 10), "restored, the title stays"

    # A growing file for the picture.
    os.truncate(download, 3584)
    assert program.wait_property("_NET_WM_ICON_NAME", "1.5 kB/s", 10)
    screenshot(program, "linux-192dpi.png")
    assert program.close() == 0
