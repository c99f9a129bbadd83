#!/usr/bin/env python3
"""Checks the expected files of the colour ball, colour viewer, fade show and oscilloscope
scenarios against screens, pixels and tone lists worked out here from the programs' rules,
independently of the C++ code.

    check_animation_scenarios.py SCENARIOS_DIR FIRST_START_EXPECTED_DIR

Prints one line per failed check and exits 1 when there is any.
"""
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests"))
from expected_files import check, read_bytes, read_png, read_text, read_tones, report  # noqa: E402

# ------------------------------------------------------------------ the menu after return

CLOCK_COLUMNS = range(70, 78)  # row 1, columns 71-78 (0-based 70-77): " 5:07 Pm"


def check_menu_return(scenario):
    """The menu after return paints as before, up to the clock of row 1."""
    d = os.path.join(scenario, "expected")
    before, after = read_text(os.path.join(d, "menu_before.txt")), read_text(os.path.join(d, "menu.txt"))
    for r, (b, a) in enumerate(zip(before, after)):
        if r == 0:
            b = "".join(ch for i, ch in enumerate(b) if i not in CLOCK_COLUMNS)
            a = "".join(ch for i, ch in enumerate(a) if i not in CLOCK_COLUMNS)
        check(a == b, f"{scenario}: menu row {r + 1} differs after return")
    check(read_bytes(os.path.join(d, "menu.attr")) == read_bytes(os.path.join(d, "menu_before.attr")),
          f"{scenario}: menu colours differ after return")
    w, h, pb = read_png(os.path.join(d, "menu_before.png"))
    _, _, pa = read_png(os.path.join(d, "menu.png"))
    clock_x = range(70 * 9, 78 * 9)  # 9 x 16 cells in the 720 x 400 picture
    for y in range(h):
        for x in range(w):
            if y < 16 and x in clock_x:
                continue
            if pa[y][x] != pb[y][x]:
                check(False, f"{scenario}: menu picture differs at {x},{y}")
                return


# ------------------------------------------------------------------ colour ball

def check_colour_ball(d):
    # From (160, 100) in steps of 7 the centre stays in 13..307 x 9..191, so a ball of radius
    # 7 (vertical 7 x 5/6) covers at most x 6..314, y 3..197.
    w, h, rows = read_png(os.path.join(d, "balls.png"))
    check((w, h) == (320, 200), "balls.png: 320 x 200")
    drawn = 0
    for y in range(h):
        for x in range(w):
            if rows[y][x] != (0, 0, 0):
                drawn += 1
                if not (6 <= x <= 314 and 3 <= y <= 197):
                    check(False, f"balls.png: a ball pixel outside the walk at {x},{y}")
                    return
    check(drawn > 5000, "balls.png: ten seconds of balls cover the screen")


# ------------------------------------------------------------------ colour viewer

TITLE = "  256 COLOR VGA VIEWER.  NUMBER: "
MANUAL = " Use arrow keys to change color number."
MENU_LINE = " <ESC> Exit, <A> Auto Scan, <R> Random."


def manual_rows(number):
    # The hint does not fit behind the number, so it starts on row 2; rows wrap at 40.
    return [(TITLE + f" {number} ").ljust(40), MANUAL.ljust(40), MENU_LINE.ljust(40)]


def check_colour_viewer(d):
    for name, number in (("entry", 100), ("clamp_1", 1), ("clamp_247", 247), ("scan_end", 100)):
        rows = read_text(os.path.join(d, name + ".txt"))
        check(rows[:3] == manual_rows(number), f"{name}.txt: rows 1-3 of manual mode with {number}")
        check(all(r.strip() == "" for r in rows[3:25]), f"{name}.txt: rows 4-25 empty")
    colours = {}
    for name in ("entry", "clamp_1", "clamp_247", "scan_end"):
        _, _, px = read_png(os.path.join(d, name + ".png"))
        inside = {px[y][x] for y in range(30, 191) for x in range(1, 320)}
        check(len(inside) == 1, f"{name}.png: the rectangle (1,30)-(319,190) has one colour")
        colours[name] = inside.pop() if len(inside) == 1 else None
        check(px[195][160] == (0, 0, 0) and px[20][0] == (0, 0, 0), f"{name}.png: black around")
    check(colours["clamp_1"] == (0, 0, 170), "clamp_1.png: entry 1 of the default palette is blue")
    check(colours["entry"] == colours["scan_end"], "the scan ends on entry 100")
    check(len({colours["entry"], colours["clamp_1"], colours["clamp_247"]}) == 3, "three colours")
    random_rows = read_text(os.path.join(d, "random.txt"))
    check(random_rows[1].startswith("  Use the <ESC> for the main menu."), "random.txt: hint")
    scan_rows = read_text(os.path.join(d, "scan.txt"))
    check(scan_rows[1].startswith("  Use the <ESC> key for the main menu."), "scan.txt: hint")
    for name in ("random_escape", "scan_escape"):
        rows = read_text(os.path.join(d, name + ".txt"))
        check(rows[1] == MANUAL.ljust(40) and rows[2] == MENU_LINE.ljust(40),
              f"{name}.txt: back in manual mode")
    # ESC in the scan stops on the entry shown: the number stays that of the scan's snap or
    # a later one, and is small after three seconds at 2.3 entries a second.
    n = int(read_text(os.path.join(d, "scan_escape.txt"))[0][len(TITLE):len(TITLE) + 4].split()[0])
    check(1 <= n <= 10, "scan_escape.txt: stopped early in the scan")
    tick = 1 / 18.2
    for name in ("escapes", "scan"):
        tones = read_tones(os.path.join(d, name + ".sound"))
        check(all(t[1] == 25000 and abs(t[2] - 8 * tick) < 1e-3 for t in tones),
              f"{name}.sound: 25000 Hz tones of 8 ticks")
        check(all(abs(b[0] - a[0] - 8 * tick) < 2e-3 or b[0] - a[0] > 8 * tick
                  for a, b in zip(tones, tones[1:])), f"{name}.sound: one after the other")
    scan = read_tones(os.path.join(d, "scan.sound"))
    escapes = read_tones(os.path.join(d, "escapes.sound"))
    check(len(scan) - len(escapes) == 246, "scan.sound: the uninterrupted scan sounds 246 tones")


# ------------------------------------------------------------------ oscilloscope

def graticule(row):
    """Row 1-23 of the graticule as Unicode box characters."""
    if row == 1:
        return "┌" + "───┬" * 12 + "───┐"
    if row == 23:
        return "└" + "───┴" * 12 + "───┘"
    if row % 2 == 0:
        return "│" + "   │" * 13
    return "├" + "───┼" * 12 + "───┤"


ATTRACT = ["   Professional  Digital  ", "  O S C I L L O S C O P E ", "     Version:     1.1     ",
           "  ************************", "  Source Mode   : Internal", "  Sample Mode   : Random  ",
           "  Memory Mode   : OFF     ", "  Vertical Grid : 1000/MM ", "  Horizont Grid : 1000/MM ",
           "  Volts Scale   : 10 Volts", "  Frequency Khzt: 500     ", "  Trace Mode    : Quad    ",
           "  Trace Color   : Normal  ", "  Freq. Limit   : 35 Mhz  ", "  Main CPU      : 486DX   ",
           "  Clock Speed   : 33 Mhz  ", "  Input Port    : Serial  ", "  Input Signal  : AC-RMS  ",
           "  Grid Color    : Blue"]

PAGE3 = ["SAVE CHANGES  :Hit Enter", "Hardware Req. :Hit Enter", "How to make HW:Hit Enter",
         "Introdusction :Hit Enter", "Support BBS   :Hit Enter"]

GREY, BLUE, GREEN, YELLOW = (170, 170, 170), (0, 0, 170), (0, 170, 0), (255, 255, 85)


def check_scope_attract(d):
    rows = read_text(os.path.join(d, "last_screen.txt"))
    for r in range(1, 24):
        check(rows[r - 1].startswith(graticule(r)), f"last_screen.txt: graticule row {r}")
    for r in range(2, 21):
        check(rows[r - 1][53:].rstrip() == ATTRACT[r - 2].rstrip(), f"last_screen.txt: text of row {r}")
    check(rows[20][53:71] == "  Cycles Mem.A  : ", "last_screen.txt: cycles label")
    check(rows[21][53:].rstrip() == "   PRESS ANY KEY TO START", "last_screen.txt: row 22")
    attr = read_bytes(os.path.join(d, "last_screen.attr")).decode().split("\n")
    check(all(attr[r][0:2] == "01" for r in range(23)), "last_screen.attr: colour 1")


def trace_area_colours(path):
    _, _, px = read_png(path)
    return {px[y][x] for y in range(8, 316) for x in range(4, 419)}


def check_scope_settings(d):
    for name in ("settings", "trace_colour", "clocked", "page2", "page3", "page1_calibrate", "high"):
        rows = read_text(os.path.join(d, name + ".txt"))
        for r in range(1, 24):
            check(rows[r - 1].startswith(graticule(r)), f"{name}.txt: graticule row {r}")
        check(rows[3][53:79] == "     Version:     1.0     ", f"{name}.txt: version 1.0")
    page2 = read_text(os.path.join(d, "page2.txt"))
    page3 = read_text(os.path.join(d, "page3.txt"))
    for i, line in enumerate(PAGE3):
        check(page3[5 + i][55:79] == line, f"page3.txt: row {6 + i}")
    for r in range(11, 23):
        check(page3[r - 1] == page2[r - 1], f"page3.txt: row {r} keeps page 2")
    check(page2[20][55:].startswith("Stack   Ram  : 45056 "), "page2.txt: free text space")
    check(page2[21][55:].startswith("Primary Ram  : 589824 "), "page2.txt: largest block")
    check(page2[16][55:].startswith("System Time   :17:07:"), "page2.txt: the time")
    check(page2[17][55:].startswith("System Date :12-21-2026"), "page2.txt: the date")
    # The counter at 3 on "Trace   Color :" makes the trace green while the text keeps
    # "Brt Blue "; the highlighted row is red (4), the others blue (1).
    tc = read_text(os.path.join(d, "trace_colour.txt"))
    check(tc[13][55:79] == "Trace   Color :Brt Blue ", "trace_colour.txt: text unchanged")
    tca = read_bytes(os.path.join(d, "trace_colour.attr")).decode().split("\n")
    check(tca[13][2 * 55:2 * 56] == "04" and tca[12][2 * 55:2 * 56] == "01", "trace_colour.attr: highlight")
    for name in ("trace_colour", "clocked", "calibrate"):
        colours = trace_area_colours(os.path.join(d, name + ".png"))
        check(GREEN in colours and colours <= {GREY, BLUE, GREEN}, f"{name}.png: a green trace on the blue grid")
    high = trace_area_colours(os.path.join(d, "high.png"))
    check(high <= {GREY, YELLOW, GREEN}, "high.png: the counter at 3 on row 14 made the grid yellow")
    check(read_text(os.path.join(d, "clocked.txt"))[7][55:79] == "Internal Mode :Clocked  ", "clocked.txt")
    check(read_text(os.path.join(d, "high.txt"))[21][55:79] == "Trace   Res.  :High     ", "high.txt")


# ------------------------------------------------------------------ fade show

def check_fade_show(d):
    rows = read_text(os.path.join(d, "title.txt"))
    check(rows[5][17:22] == "LUMEN", "title.txt: row 6, column 18")
    check(rows[20][7:34] == "A GRAPHICS DEMO FOR VELMORA", "title.txt: row 21, column 8")
    _, _, px = read_png(os.path.join(d, "title.png"))
    r, g, b = px[100][160]
    check(r == 0 and b == 0 and g > 240, "title.png: bright green centre")
    r, g, b = px[100][160 + 60]
    check(r == 0 and b == 0 and 0 < g < 64, "title.png: dark green rim")
    check_fade_sweeps(d)


def check_fade_sweeps(d):
    """Two snapshots each while steps 13, 16 and 18 sweep the palette: they differ, and each
    shows a sweep in progress or its colours as the step's rules give them."""
    px = {n: read_png(os.path.join(d, "sweep%s.png" % n))[2]
          for n in ("13_a", "13_b", "16_a", "16_b", "18_a", "18_b")}
    for step in ("13", "16", "18"):
        check(px[step + "_a"] != px[step + "_b"], f"sweep{step}: the two snapshots differ")
    # Step 13: the top line of frame c is row 1 + c in entry c; at x = 160 no frame's side
    # covers it (entry 0, black in every ramp, is left out). Caught in the first red sweep, the outer frames are red
    # already and the inner ones still magenta; a quarter second later all are red.
    column = [px["13_a"][1 + c][160] for c in range(1, 64)]
    red = [r > 0 and g == 0 and b == 0 for r, g, b in column]
    magenta = [r > 0 and r == b and g == 0 for r, g, b in column]
    turned = red.index(False) if False in red else len(red)
    check(0 < turned < len(red) and all(magenta[turned:]),
          "sweep13_a.png: outer frames red, inner frames still magenta")
    check(all(r > 0 and g == 0 and b == 0 for r, g, b in (px["13_b"][1 + c][160] for c in range(1, 64))),
          "sweep13_b.png: every frame red")
    # Step 16: entry 0 is the background left and right of the spectrum (column 30 + c in
    # entry c); it flashes while the spectrum's entries 1-255 stay.
    for n in ("16_a", "16_b"):
        check(px[n][100][10] == px[n][100][300], f"sweep{n}.png: one background colour")
    check(px["16_a"][100][10] != px["16_b"][100][10], "sweep16: the background flashed")
    check(all(px["16_a"][100][x] == px["16_b"][100][x] for x in range(31, 286)),
          "sweep16: the spectrum unchanged")
    # Step 18: along the row through the centre, radius r is entry r; the inner disc
    # (radius 1-63) stays the yellow ramp while the ring (64-127) cycles.
    for n in ("18_a", "18_b"):
        inner = [px[n][99][159 + r] for r in range(8, 60)]
        check(all(r == g and b == 0 for r, g, b in inner), f"sweep{n}.png: the inner disc yellow")
    ring = lambda n: [px[n][99][159 + r] for r in range(66, 126)]
    check(ring("18_a") != ring("18_b"), "sweep18: the ring cycled")
    check(len(set(ring("18_a"))) > 2, "sweep18_a.png: the ring in more than two colours")


def main():
    scenarios, first_start = sys.argv[1], sys.argv[2]
    path = lambda *p: os.path.join(scenarios, *p)
    check(read_bytes(path("colour_ball", "expected", "menu_before.txt")) ==
          read_bytes(os.path.join(first_start, "menu.txt")), "the menu before is the first start's")
    check(read_bytes(path("colour_ball", "expected", "menu_before.attr")) ==
          read_bytes(os.path.join(first_start, "menu.attr")), "the menu colours are the first start's")
    for name in ("colour_ball", "colour_viewer", "fade_show", "scope_settings"):
        check_menu_return(path(name))
    check_colour_ball(path("colour_ball", "expected"))
    check_colour_viewer(path("colour_viewer", "expected"))
    check_scope_attract(path("scope_attract_escape", "expected"))
    check_scope_settings(path("scope_settings", "expected"))
    check_fade_show(path("fade_show", "expected"))
    return report()


if __name__ == "__main__":
    sys.exit(main())
