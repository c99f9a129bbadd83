"""Reading the files that scripted headless runs write (snap text, snap attr, snap png, sound)
and collecting failed checks: the shared part of the scripts that check expected files against
rules computed independently of the program."""
import struct
import zlib

failures = []


def check(ok, what):
    """Records `what` as a failure unless `ok`; returns `ok`."""
    if not ok:
        failures.append(what)
    return ok


def report(summary=True):
    """Prints the failures (and their count); the exit status of the checking script."""
    for failure in failures:
        print("MISMATCH:", failure)
    if summary:
        print(f"{len(failures)} failed checks")
    return 1 if failures else 0


def read_text(path, rows=25):
    """The first `rows` rows of a snap text file (UTF-8, one line per row)."""
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")[:rows]


def read_attr(path, rows=25):
    """The attribute bytes of a snap attr file, row by row."""
    with open(path) as f:
        lines = f.read().split("\n")[:rows]
    return [[int(line[i:i + 2], 16) for i in range(0, len(line), 2)] for line in lines]


def read_tones(path):
    """(start, frequency, duration) of every line of a sound file."""
    with open(path) as f:
        return [tuple(float(v) for v in line.split()) for line in f if line.strip()]


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def _unfilter(kind, line, previous, channels):
    for i in range(len(line)):
        a = line[i - channels] if i >= channels else 0
        b = previous[i]
        c = previous[i - channels] if i >= channels else 0
        if kind == 1:
            line[i] = (line[i] + a) & 255
        elif kind == 2:
            line[i] = (line[i] + b) & 255
        elif kind == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA non-interlaced PNG."""
    data = read_bytes(path)
    pos, chunks = 8, []
    width = height = channels = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "8-bit RGB or RGBA expected"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = bytearray(raw[start + 1:start + 1 + stride])
        _unfilter(raw[start], line, previous, channels)
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows
