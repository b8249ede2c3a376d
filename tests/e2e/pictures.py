"""Pictures of windows on the X server, as ImageMagick's import takes them, read pixel by
pixel."""
import subprocess


class Picture:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def __getitem__(self, point):
        x, y = point
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def crop(self, left, top, width, height):
        rows = [self.pixels[3 * ((top + y) * self.width + left):
                            3 * ((top + y) * self.width + left + width)]
                for y in range(height)]
        return Picture(width, height, b"".join(rows))


def grab(window, env, frame=False, save=None):
    """The window's pixels (with the window manager's frame if asked); kept as a PNG too
    when save names a file."""
    command = ["import", "-window", window] + (["-frame"] if frame else [])
    data = subprocess.run(command + ["-depth", "8", "ppm:-"], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=30, check=True).stdout
    if save:
        subprocess.run(["convert", "ppm:-", str(save)], input=data, timeout=30, check=True)
    # A binary PPM: "P6", width, height, maximum, one blank, then RGB triples.
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    return Picture(int(fields[1]), int(fields[2]), data[position + 1:])


BLACK = (0, 0, 0)


def frame_fault(picture, left, top, width, height, thickness):
    """None when the rectangle is exactly a black frame of the given thickness around pixels
    none of which is black; else the first pixel that is not so."""
    for y in range(top, top + height):
        for x in range(left, left + width):
            edge = (x - left < thickness or y - top < thickness or
                    x >= left + width - thickness or y >= top + height - thickness)
            if (picture[x, y] == BLACK) != edge:
                return "pixel %d,%d %s" % (x - left, y - top,
                                           "is not black" if edge else "is black")
    return None


def ink(picture, background):
    """The width and height of what differs from the background colour."""
    xs, ys = [], []
    for y in range(picture.height):
        for x in range(picture.width):
            if picture[x, y] != background:
                xs.append(x)
                ys.append(y)
    return (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) if xs else (0, 0)


def differing(one, other):
    """How many pixels of two pictures of one size differ."""
    assert (one.width, one.height) == (other.width, other.height)
    return sum(one[x, y] != other[x, y] for y in range(one.height) for x in range(one.width))


def doubled(picture):
    """The picture stretched to twice its size, each pixel a 2 x 2 block."""
    rows = []
    for y in range(picture.height):
        row = b"".join(bytes(picture[x, y]) * 2 for x in range(picture.width))
        rows += [row, row]
    return Picture(2 * picture.width, 2 * picture.height, b"".join(rows))
