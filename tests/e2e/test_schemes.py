"""The window's controls in the desktops' colour schemes, read from screenshots of the real
program: the check box's box, the group box's frame, the path box's border and the details'
toggle each stand 3:1 against the window in every dark and high-contrast scheme, at 96 and
at 192 dpi; in the default light scheme every pixel but the check box's box and the toggle,
which came later, is what it was before the box was made whole.

The pictures of the light scheme were taken from the program before the box was made
whole. With TRELVANE_UPDATE_PICTURES=1 the README's pictures at 96 dpi, in the light scheme
and in two others, are taken again.
"""
import os
import subprocess
import tempfile

import pytest

import design
from conftest import Display, quiet, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

# The design's places, in its own pixels: the check box's box (a square as high as the
# control, at its left), the group box's frame below the middle of its caption's line, the
# path box, and where the caption ends on the frame's top line.
_CHECK_BOX = design.rectangle("chkShowBytes1")
BOX = _CHECK_BOX[:2] + (_CHECK_BOX[3], _CHECK_BOX[3])
_GROUP_BOX = design.rectangle("GroupBox1")
FRAME = (_GROUP_BOX[0], _GROUP_BOX[1] + design.GROUP_BOX_FRAME_TOP, _GROUP_BOX[2],
         _GROUP_BOX[3] - design.GROUP_BOX_FRAME_TOP)
CAPTION_END = 64
EDIT = design.rectangle("edtFile1")
TOGGLE = design.rectangle("btnDetails1")
# The strip right of the group box, which only the window paints.
WINDOW_PIXEL = (_GROUP_BOX[0] + _GROUP_BOX[2], 60)


def kde(window, text, button, view, selection):
    """kdeglobals for Qt's KDE theme, which Plasma 5.27 leaves Qt 6 programs to."""
    rgb = lambda c: "%d,%d,%d" % (c >> 16, (c >> 8) & 255, c & 255)
    groups = {"Window": window, "Button": button, "View": view, "Tooltip": button}
    lines = []
    for group, background in groups.items():
        lines += ["[Colors:%s]" % group, "BackgroundNormal=" + rgb(background),
                  "BackgroundAlternate=" + rgb(background), "ForegroundNormal=" + rgb(text), ""]
    lines += ["[Colors:Selection]", "BackgroundNormal=" + rgb(selection),
              "ForegroundNormal=" + rgb(text), ""]
    return {"kdeglobals": "\n".join(lines)}


QT6CT_DARKER = {"qt6ct/qt6ct.conf": "[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/"
                                    "darker.conf\ncustom_palette=true\nstyle=Fusion\n"}

# Each scheme as its desktop gives it: the configuration files and what names the desktop.
SCHEMES = {
    "high_contrast_black": (kde(0x000000, 0xffffff, 0x000000, 0x000000, 0x1aebff),
                            {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"}),
    "high_contrast_white": (kde(0xffffff, 0x000000, 0xffffff, 0xffffff, 0x37006e),
                            {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"}),
    # Plasma 5.27's BreezeDark colours.
    "breeze_dark": (kde(0x202326, 0xfcfcfc, 0x292c30, 0x1b1e20, 0x3daee9),
                    {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"}),
    "qt6ct_darker": (QT6CT_DARKER, {"QT_QPA_PLATFORMTHEME": "qt6ct"}),
}


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2])


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class Picture:
    """A window's pixels as ImageMagick gives them, read at design coordinates times scale."""

    def __init__(self, data, width, height, scale):
        self.data, self.width, self.height, self.scale = data, width, height, scale

    @classmethod
    def of_window(cls, env, window, scale):
        shot = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"], env=env,
                              timeout=20, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL).stdout
        size = quiet(["xwininfo", "-id", window], env).stdout
        width = int(size.split("Width:")[1].split()[0])
        height = int(size.split("Height:")[1].split()[0])
        return cls(shot, width, height, scale)

    @classmethod
    def of_file(cls, path, scale):
        info = quiet(["identify", "-format", "%w %h", path]).stdout.split()
        data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], timeout=20,
                              stdout=subprocess.PIPE).stdout
        return cls(data, int(info[0]), int(info[1]), scale)

    def device(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def block(self, x, y):
        """Every device pixel of design pixel x, y."""
        n = self.scale
        return [self.device(x * n + dx, y * n + dy) for dy in range(n) for dx in range(n)]

    def edge(self, rect, against, skip_top=0):
        """The better of the top and bottom lines and of the left and right ones against the
        colour around, each line counted as its faintest pixel, three pixels left out at each
        corner."""
        left, top, width, height = rect
        right, bottom = left + width - 1, top + height - 1

        def line(points):
            return min(contrast(p, against) for x, y in points for p in self.block(x, y))
        across = range(left + 3, right - 2)
        down = range(top + 3, bottom - 2)
        horizontal = max(line([(x, top) for x in across if x >= skip_top]),
                         line([(x, bottom) for x in across]))
        vertical = max(line([(left, y) for y in down]), line([(right, y) for y in down]))
        return horizontal, vertical


def session_env(display, folder, files, names):
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)
    env = {k: v for k, v in display.env.items()
           if k not in ("QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "KDE_SESSION_VERSION",
                        "QT_SCALE_FACTOR", "QT_STYLE_OVERRIDE")}
    env.update(names, XDG_CONFIG_HOME=folder, HOME=folder, QT_QPA_PLATFORM="xcb")
    return env


@pytest.fixture(scope="module", params=[96, 192], ids=["96dpi", "192dpi"])
def screen(request):
    display = Display(dpi=request.param)
    display.scale = request.param // 96
    yield display
    display.close()


def start(start_program, env, *arguments):
    program = start_program(env, *arguments)
    assert program.find_window(), "no window titled Trelvane"
    return program


def still(env, program, scale):
    """The window once its caret has come to rest (the program stops it after 5 s): the same
    picture for longer than a blink."""
    pictures = []

    def settled():
        pictures.append(Picture.of_window(env, program.window, scale))
        last = pictures[-5:]
        return last[-1] if len(last) == 5 and all(p.data == last[0].data for p in last) else None
    return wait_until(settled, 20, interval=0.3)


@pytest.mark.parametrize("scheme", sorted(SCHEMES))
def test_every_edge_stands_out(screen, start_program, scheme):
    files, names = SCHEMES[scheme]
    n = screen.scale
    with tempfile.TemporaryDirectory() as folder:
        env = session_env(screen, folder, files, names)
        program = start(start_program, env)
        focused = still(env, program, n)
        assert focused is not None, "the window never came to rest"
        quiet(["xdotool", "key", "--window", program.window, "Tab"], env)
        # The focus moves to the check box: the path box loses the focus's colour.
        elsewhere = wait_until(lambda: (lambda p: p if p.data != focused.data else None)(
            Picture.of_window(env, program.window, n)), 10)
        assert elsewhere is not None, "the focus did not leave the path box"
        assert program.close() == 0

    around = elsewhere.block(*WINDOW_PIXEL)[0]
    edges = {"check box": focused.edge(BOX, around),
             "focused check box": elsewhere.edge(BOX, around),
             "frame": elsewhere.edge(FRAME, around, CAPTION_END),
             "edit box": elsewhere.edge(EDIT, around),
             "focused edit box": focused.edge(EDIT, around),
             "details toggle": elsewhere.edge(TOGGLE, around)}
    for name, (horizontal, vertical) in edges.items():
        print("%-20s %3d dpi %-17s across %5.2f:1  down %5.2f:1"
              % (scheme, 96 * n, name, horizontal, vertical))
    weak = {name: edge for name, edge in edges.items() if min(edge) < 3}
    assert not weak, "below 3:1 against the window: %s" % weak


def test_light_scheme_keeps_the_platforms_pixels(screen, start_program):
    n = screen.scale
    with tempfile.TemporaryDirectory() as folder:
        env = session_env(screen, folder, {}, {})
        program = start(start_program, env)
        picture = still(env, program, n)
        assert picture is not None, "the window never came to rest"
        assert program.close() == 0
    reference = Picture.of_file(os.path.join(HERE, "pictures", "light-%ddpi.png" % (96 * n)), n)
    assert (picture.width, picture.height) == (reference.width, reference.height)
    box = range(BOX[0] * n, (BOX[0] + BOX[2] + 1) * n), range(BOX[1] * n, design.CLIENT[1] * n)
    # The details' toggle is the one control the strip has gained.
    left, top, width, height = (n * value for value in TOGGLE)
    toggle = range(left, left + width), range(top, top + height)
    differ = [(x, y) for y in range(picture.height) for x in range(picture.width)
              if picture.device(x, y) != reference.device(x, y)
              and not (x in box[0] and y in box[1]) and not (x in toggle[0] and y in toggle[1])]
    assert not differ, "%d pixels differ, the first at %s" % (len(differ), differ[0])
    # The box is whole: each of its lines differs from the box's inside next to it.
    left, top, size, _ = BOX
    inside = left + size // 2, top + size // 2
    for line, inner in (((inside[0], top), (inside[0], top + 1)),
                        ((inside[0], top + size - 1), (inside[0], top + size - 2)),
                        ((left, inside[1]), (left + 1, inside[1])),
                        ((left + size - 1, inside[1]), (left + size - 2, inside[1]))):
        assert picture.block(*line)[0] != picture.block(*inner)[-1], "no line at %s" % (line,)


@pytest.mark.skipif(not os.environ.get("TRELVANE_UPDATE_PICTURES"),
                    reason="the README's pictures are taken on request")
@pytest.mark.parametrize("scheme, picture", [(None, "screenshot.png"),
                                             ("breeze_dark", "linux-breeze-dark.png"),
                                             ("high_contrast_black",
                                              "linux-high-contrast-black.png")])
def test_readme_pictures(screen, start_program, scheme, picture):
    """A download at half its peak, framed by the window manager; no scheme is the default
    light one."""
    if screen.scale != 1:
        pytest.skip("the README shows the usual density")
    files, names = SCHEMES[scheme] if scheme else ({}, {})
    with tempfile.TemporaryDirectory() as folder:
        env = session_env(screen, folder, files, names)
        download = os.path.join(folder, "Downloads", "debian-12.iso")
        os.makedirs(os.path.dirname(download))
        open(download, "w").close()
        program = start(start_program, env, download)
        for size, rate in ((0, "0 b/s"), (2048, "2 kB/s"), (3072, "1024 B/s")):
            os.truncate(download, size)
            assert program.wait_property("_NET_WM_ICON_NAME", rate), rate
        subprocess.run(["import", "-window", program.window, "-frame",
                        os.path.join(SOURCE, "docs", picture)], env=env, timeout=20, check=True)
        assert program.close() == 0
