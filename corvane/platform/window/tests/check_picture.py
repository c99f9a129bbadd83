#!/usr/bin/env python3
"""Finds corvane's picture in an Xvfb frame buffer (an XWD file) and checks its size.

    check_picture.py XWD X Y W H PICTURE_W PICTURE_H [PNG]

X Y W H is the window's area on the screen. The picture is taken as the box of the pixels
that differ from the window's border colour (black around the menu screen); it must be
PICTURE_W x PICTURE_H within a few pixels (the menu's last column of cells ends in blank
pixels) and centred in the window. With PNG the window's area is also written as a picture.
Prints what it found; exits 1 when the check fails.
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    f = struct.unpack(">25I", data[:100])
    header_size, width, height = f[0], f[4], f[5]
    byte_order, bytes_per_line, colours = f[7], f[12], f[19]
    offset = header_size + colours * 12
    rows = []
    for y in range(height):
        row = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
        if byte_order == 0:  # least significant byte first: B G R x
            rows.append([(row[4 * x + 2], row[4 * x + 1], row[4 * x]) for x in range(width)])
        else:
            rows.append([(row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]) for x in range(width)])
    return rows


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    path = sys.argv[1]
    x, y, w, h, want_w, want_h = (int(v) for v in sys.argv[2:8])
    window = [row[x:x + w] for row in read_xwd(path)[y:y + h]]
    if len(sys.argv) > 8:
        write_png(sys.argv[8], window)
    border = (0, 0, 0)
    inside = [(px, py) for py, row in enumerate(window) for px, p in enumerate(row) if p != border]
    if not inside:
        print("nothing but the border colour in the window")
        return 1
    left = min(p[0] for p in inside)
    right = max(p[0] for p in inside) + 1
    top = min(p[1] for p in inside)
    bottom = max(p[1] for p in inside) + 1
    print(f"window {w}x{h}: picture at {left},{top}, {right - left}x{bottom - top}")
    slack = 4
    ok = (abs((right - left) - want_w) <= slack and abs((bottom - top) - want_h) <= slack and
          abs(left - (w - want_w) // 2) <= slack and abs(top - (h - want_h) // 2) <= slack)
    if not ok:
        print(f"expected {want_w}x{want_h} centred")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
