#!/usr/bin/env python3
"""Checks the expected files of the graphics demonstration scenarios against the rules of
the title pages, the ring, effect J and the intro's triangle, computed here independently of
the program: python3 check_expected.py SCENARIOS_DIR. Prints what it checked; status 1 on a
mismatch."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
from expected_files import failures, read_png, report  # noqa: E402

BLANK = " " * 80
STARS = " " * 7 + "*" * 65 + " " * 8
TITLE = [
    (6, BLANK), (6, BLANK),
    (6, "         S  V  G  A      G  R  A  P  H  I  C  S     D  E  M  O     V3.0         "),
    (6, BLANK), (5, None), (5, None), (14, BLANK),
    (14, "            A: Random Boxes    B: 256 Rdm Boxs1    C: Random Lines              "),
    (14, "            D: Random Lines    E: Boxed Boxes      F: Random Circles            "),
    (14, "            G: Empty Boxes     H: Many Circles     I: Twisting Star             "),
    (14, "            J: Squared Boxes   K: Four Squares     L: 256 Color Demo            "),
    (14, "            M: Box Diamond     N: Random Star      O: 256 Color Grid            "),
    (14, "            P: 256 CL. Star    Q: 256 Diamond      R: 256 Circles               "),
    (14, "            S: 256 Rdm Boxe2   T: 256 Rdm Boxs3    U: 256 Rdm Lines             "),
    (14, None),
    (20, "                       Thank you for supporting shareware                       "),
    (1, STARS), (2, STARS), (4, STARS), (15, BLANK), (15, BLANK), (9, BLANK),
]
PAGE_ROW = {1: "            V: ------------    W: ------------     X: MAIN MENU TWO             ",
            2: "            V: ------------    W: ------------     X: MAIN MENU ONE             "}
STAR_TEXT = "*    " * 17


def attribute(foreground, background):
    return (background % 8) * 16 + (foreground % 16) + (128 if 16 <= foreground <= 31 else 0)


def title_with_ring(page, notice, reads):
    """Cells (text rows, attribute rows) of the title of `page` after `reads` key reads of
    the ring: each ring step prints rows 1 and 22, then one row pair per read."""
    text = [list(BLANK) for _ in range(25)]
    attr = [[0x07] * 80 for _ in range(25)]
    for r, (fg, line) in enumerate(TITLE, start=1):
        line = notice[r - 5] if r in (5, 6) else (PAGE_ROW[page] if r == 15 else line)
        text[r - 1] = list(line)
        attr[r - 1] = [attribute(fg, 7)] * 80
    ring = attribute(14, 1)
    for n in range(reads):
        phase = (n // 20) % 5 + 1
        row = n % 20 + 2
        if row == 2:
            text[0] = list(STAR_TEXT[phase - 1:phase + 79])
            text[21] = list(STAR_TEXT[5 - phase:5 - phase + 80])
            attr[0] = [ring] * 80
            attr[21] = [ring] * 80
        mark = "*" if (phase + row) % 5 == 1 else " "
        for r, c in ((row, 80), (23 - row, 1)):
            text[r - 1][c - 1] = mark
            attr[r - 1][c - 1] = ring
    return ["".join(t) for t in text], ["".join("%02X" % a for a in row) for row in attr]


def check_title(directory, stem, page):
    text = (directory / f"{stem}.txt").read_text(encoding="utf-8").splitlines()
    attr = (directory / f"{stem}.attr").read_text().splitlines()
    notice = [text[4], text[5]]
    for line in notice:  # the maker's notice, centred (columns 1 and 80 belong to the ring)
        line = " " + line[1:79] + " "
        left, right = len(line) - len(line.lstrip()), len(line) - len(line.rstrip())
        if not line.strip() or abs(left - right) > 1:
            failures.append(f"{directory.name}/{stem}: notice not centred: {line!r}")
    for reads in range(1, 4000):
        if title_with_ring(page, notice, reads) == (text, attr):
            # The ring repeats every five steps (100 reads): the first match is given.
            print(f"{directory.parent.name}/{stem}: page {page} title, ring after {reads} key reads"
                  " (+ a multiple of 100)")
            return
    failures.append(f"{directory.name}/{stem}: not the page {page} title with its ring")


def check_squares(path):
    """Effect J: box outlines centred on (320, 240), half-size R x 240 + 1 (1 to 241).
    Squares of different sizes never meet, so every square shows the colour of the last box
    drawn at its size: all its pixels one colour."""
    width, height, rows = read_png(path)
    assert (width, height) == (640, 480)
    squares = {}
    for y in range(height):
        for x in range(width):
            d = max(abs(x - 320), abs(y - 240))
            squares.setdefault(d, set()).add(rows[y][x])
    lit = [d for d, colours in squares.items() if colours != {(0, 0, 0)}]
    for d in lit:
        if len(squares[d]) != 1:
            failures.append(f"{path.name}: the square of half-size {d} has {len(squares[d])} colours")
    if any(d < 1 or d > 241 for d in lit):
        failures.append(f"{path.name}: a square outside half-sizes 1-241")
    print(f"{path.parent.parent.name}/{path.name}: {len(lit)} squares, each of one colour")


def check_triangle(path):
    """The intro's triangle above the closing line (text row 26 starts at pixel row 400):
    every lit pixel inside (0,0), (620,0), (310,460), half a pixel allowed for rounding."""
    width, height, rows = read_png(path)
    lit = 0
    for y in range(400):
        for x in range(width):
            if rows[y][x] == (0, 0, 0):
                continue
            lit += 1
            if y > 460 * x / 310 + 1.5 or y > 460 * (620 - x) / 310 + 1.5:
                failures.append(f"{path.name}: ({x}, {y}) lies outside the triangle")
                return
    print(f"{path.parent.parent.name}/{path.name}: {lit} lit pixels, all in the triangle")


def check_point_symmetry(path):
    """Effect R: ellipses centred on (160, 100); each pixel shows the last ellipse through it,
    and the ellipses are symmetric about the centre, so the picture is too."""
    width, height, rows = read_png(path)
    for y in range(1, height):
        for x in range(1, width):
            if rows[y][x] != rows[200 - y][320 - x]:
                failures.append(f"{path.name}: ({x}, {y}) differs from ({320 - x}, {200 - y})")
                return
    print(f"{path.parent.parent.name}/{path.name}: symmetric about (160, 100)")


def check_tunes(path):
    """The tune of every title: 1/55 notes (2/55 s at tempo 120, sounding 7/8 of it), C major
    from C (523.25 Hz) up to the next C and back, one tune after the other."""
    scale = [523.25, 587.33, 659.26, 698.46, 783.99, 880.00, 987.77, 1046.50]
    tune = scale + scale[-2::-1]
    lines = [list(map(float, line.split())) for line in path.read_text().splitlines()]
    first = lines[0][0]
    for i, (start, frequency, duration) in enumerate(lines):
        if (abs(frequency - tune[i % 15]) > 0.01 or abs(start - first - i * 2 / 55) > 0.0002
                or abs(duration - 7 / 8 * 2 / 55) > 0.0001):
            failures.append(f"{path.name}: tone {i + 1} is {start} {frequency} {duration}")
            return
    print(f"{path.parent.parent.name}/{path.name}: {len(lines)} tones, the tune again and again")


def check_same(path, reference):
    if path.read_bytes() != reference.read_bytes():
        failures.append(f"{path} differs from {reference}")
    else:
        print(f"{path.parent.parent.name}/{path.name}: the same as {reference.parent.parent.name}")


def check_closing_line(path):
    rows = path.read_text(encoding="utf-8").splitlines()
    want = "    " + "    A    P I R A M I D                        O F     V A L U E   "
    if len(rows) != 30 or rows[25].rstrip() != want.rstrip():
        failures.append(f"{path.name}: row 26 is {rows[25]!r}")
    else:
        print(f"{path.parent.parent.name}/{path.name}: the closing line at row 26, column 5")


def main():
    root = Path(sys.argv[1])
    check_title(root / "title_pages/expected", "page1", 1)
    check_title(root / "title_pages/expected", "page2", 2)
    check_title(root / "title_pages/expected", "ring", 2)
    check_title(root / "effect_from_page_two/expected", "page2", 2)
    check_squares(root / "seeded_effect/expected/j.png")
    check_triangle(root / "intro/expected/closing.png")
    check_point_symmetry(root / "seeded_effect/expected/r.png")
    check_tunes(root / "effect_from_page_two/expected/tunes.txt")
    check_closing_line(root / "intro/expected/closing.txt")
    first_start = root / "../../../shell/tests/scenarios/first_start/expected"
    check_same(root / "title_pages/expected/menu.txt", first_start / "menu.txt")
    check_same(root / "title_pages/expected/menu.attr", first_start / "menu.attr")
    check_same(root / "effect_from_page_two/expected/menu.txt", first_start / "menu.txt")
    return report()


if __name__ == "__main__":
    sys.exit(main())
