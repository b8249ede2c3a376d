"""The window's design as the program draws it, read from the one header both front ends
build from, so that a suite never copies a number of it."""
import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui",
                      "frmMain1Design.h")


def _read():
    with open(HEADER) as header:
        text = header.read()
    # Each number as the header gives it: a whole number, or one worked out from those
    # before it with whole-number arithmetic.
    numbers = {}
    for name, value in re.findall(r"inline constexpr int (\w+) = ([\w\s+*/-]+);", text):
        numbers[name] = eval(value.replace("/", "//"), {"__builtins__": {}}, dict(numbers))
    controls = {}
    for name, parent, left, top, width, height in re.findall(
            r'\{Id::\w+,\s*"(\w+)",\s*Kind::\w+,\s*Parent::(\w+),\s*(\d+),\s*(\d+),\s*(\d+),'
            r'\s*(\d+),', text):
        controls[name] = (parent, int(left), int(top), int(width), int(height))
    for name, left, top, width, height in re.findall(
            r'\{DetailsId::\w+,\s*"(\w+)",\s*DetailsKind::\w+,\s*(\d+),\s*(\d+),\s*(\d+),'
            r'\s*(\d+),', text):
        controls[name] = ("Window", int(left), int(top), int(width), int(height))
    return numbers, controls


_NUMBERS, _CONTROLS = _read()
CLIENT = (_NUMBERS["ClientWidth"], _NUMBERS["ClientHeight"])
# The client's height while the details show.
DETAILS_HEIGHT = _NUMBERS["DetailsClientHeight"]
# The group box's frame line runs this far below the box's top, through its caption's line.
GROUP_BOX_FRAME_TOP = _NUMBERS["GroupBoxFrameTop"]


def rectangle(name, scale=1):
    """A control's rectangle in the client area, in device pixels at a scale."""
    parent, left, top, width, height = _CONTROLS[name]
    if parent != "Window":
        _, parent_left, parent_top, _, _ = _CONTROLS[parent]
        left, top = left + parent_left, top + parent_top
    return tuple(scale * value for value in (left, top, width, height))
