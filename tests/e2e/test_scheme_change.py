"""A colour scheme chosen in qt6ct while the program runs reaches its window at once."""
import collections
import os
import subprocess

from conftest import wait_until

SCHEMES = "/usr/share/qt6ct/colors"


def window_colour(scheme):
    """The scheme's window colour, as #rrggbb; qt6ct gives the roles in QPalette's order."""
    with open(os.path.join(SCHEMES, scheme + ".conf")) as conf:
        for line in conf:
            if line.startswith("active_colors="):
                colour = line.split("=", 1)[1].split(",")[10].strip()
                return "#" + colour[-6:].lower()
    raise AssertionError("no colours in " + scheme)


def choose(config, scheme):
    """Writes qt6ct's settings as qt6ct itself does: a new file put in the old one's place."""
    folder = config / "qt6ct"
    folder.mkdir(exist_ok=True)
    (folder / "qt6ct.conf.new").write_text(
        "[Appearance]\ncolor_scheme_path=%s/%s.conf\ncustom_palette=true\nstyle=Fusion\n"
        % (SCHEMES, scheme))
    os.replace(folder / "qt6ct.conf.new", folder / "qt6ct.conf")


def background(env, window):
    """The colour most of the window's pixels have."""
    picture = subprocess.run(["import", "-window", window, "-depth", "8", "txt:-"], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                             timeout=20).stdout
    colours = collections.Counter(
        fields[2].lower() for fields in (line.split() for line in picture.splitlines()[1:])
        if len(fields) > 2)
    return colours.most_common(1)[0][0] if colours else None


def test_a_scheme_chosen_in_qt6ct_is_followed(bus, start_program, tmp_path):
    light, dark = window_colour("airy"), window_colour("darker")
    assert light != dark
    choose(tmp_path, "airy")
    env = dict(bus.env, QT_QPA_PLATFORMTHEME="qt6ct", XDG_CONFIG_HOME=str(tmp_path))
    program = start_program(env)
    assert program.find_window(), "no window"
    assert wait_until(lambda: background(env, program.window) == light, 10), \
        background(env, program.window)

    choose(tmp_path, "darker")
    assert wait_until(lambda: background(env, program.window) == dark, 10), \
        background(env, program.window)
