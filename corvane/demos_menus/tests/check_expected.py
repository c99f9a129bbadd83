#!/usr/bin/env python3
"""Checks the expected files of the demos_menus scenarios against screens, colours, pixels
and tone lists computed here, independently of the C++ programs, from the programs' rules.

    check_expected.py SCENARIOS_DIR MENU_EXPECTED_DIR

MENU_EXPECTED_DIR holds the menu screen of a first start (menu.txt, menu.attr); every program
must give the menu back exactly like that. Prints one line per failed check and exits 1 when
there is any.
"""
import math
import os
import pathlib
import re
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests"))
from expected_files import check, read_attr, read_png, read_text, read_tones, report  # noqa: E402


def pixel(png, x, y):
    _, _, rows = png
    return rows[y][x]


def ega_rgb(colour):
    """An EGA colour 0-63: bits 0-2 blue, green, red at 2/3; bits 3-5 the same at 1/3."""
    def component(high, low):
        return (((colour >> high) & 1) * 42 + ((colour >> low) & 1) * 21) * 255 // 63
    return (component(2, 5), component(1, 4), component(0, 3))


# ---------------------------------------------------------------- screen model

CP = {177: "\u2592", 219: "\u2588"}


def glyph(c):
    return CP.get(c, chr(c))


class Grid:
    """80 x 25 cells of character and attribute, written as PRINT writes them."""

    def __init__(self, attr, rows=None, attrs=None):
        self.text = [list(r) for r in rows] if rows else [[" "] * 80 for _ in range(25)]
        self.attr = [list(a) for a in attrs] if attrs else [[attr] * 80 for _ in range(25)]

    def write(self, row, column, text, attr):
        for i, ch in enumerate(text):
            r, c = row - 1 + (column - 1 + i) // 80, (column - 1 + i) % 80
            self.text[r][c] = ch
            self.attr[r][c] = attr

    def compare(self, name, text_path, attr_path=None):
        got = read_text(text_path)
        for r in range(25):
            want = "".join(self.text[r])
            check(got[r] == want, f"{name}: row {r + 1}\n  want [{want}]\n  got  [{got[r]}]")
        if attr_path and os.path.exists(attr_path):
            got_attr = read_attr(attr_path)
            for r in range(25):
                for c in range(80):
                    if got_attr[r][c] != self.attr[r][c]:
                        check(False, f"{name}: attribute at row {r + 1} column {c + 1}: want "
                              f"{self.attr[r][c]:02X}, got {got_attr[r][c]:02X}")
                        break


def text_attr(foreground, background):
    return (background % 8) * 16 + foreground % 16 + (128 if foreground >= 16 else 0)


def number(value):
    """The PRINT form of a whole number: sign place, digits, trailing blank."""
    return ("-" if value < 0 else " ") + str(abs(value)) + " "


TIME = re.compile(r"^17:07:[0-5]\d$")


def seconds_of(time_text):
    h, m, s = (int(x) for x in time_text.split(":"))
    return h * 3600 + m * 60 + s


# ---------------------------------------------------------------- the menu after return


MY_SCENARIOS = ["bar_meters", "choice_grid", "scroll_escape", "scroll_message",
                "selective_screens", "selective_values", "selective_wrap", "slide_centre"]


def check_menus(scenarios, menu_dir):
    menu_text = open(os.path.join(menu_dir, "menu.txt"), encoding="utf-8").read()
    menu_attr = open(os.path.join(menu_dir, "menu.attr")).read()
    for scenario in MY_SCENARIOS:
        expected = os.path.join(scenarios, scenario, "expected")
        for name in sorted(os.listdir(expected)):
            if not name.startswith("menu"):
                continue
            content = open(os.path.join(expected, name), encoding="utf-8").read()
            want = menu_text if name.endswith(".txt") else menu_attr
            check(content == want, f"{scenario}/{name}: not the menu of a first start")


# ---------------------------------------------------------------- multi-highlight menu

SEL_TITLES = ["   M E N U     O N E    C H O I C E S    ",
              "   M E N U     T W O    C H O I C E S    ",
              "   M E N U   T H R E E   C H O I C E S   ",
              "   M E N U    F O U R    C H O I C E S    "]


def sel_label(screen, option):
    if screen == 1 and option == 1:
        return "BackGround Color :"
    return "Menu Choice %d%s   :" % (screen, chr(ord("A") + option - 1))


class SelectiveModel:
    """The screen of the multi-highlight menu: frame at entry, then every pass's writes."""

    def __init__(self):
        self.grid = Grid(1)  # cleared in text colour 1
        g = self.grid
        g.write(1, 10, "  Professional Highlighted Selective Multiple choice Menu", 6)
        g.write(1, 70, "12-21-2026", 6)
        g.write(2, 5, "For Velmora", 6)
        g.write(2, 65, "Version 1.1", 6)
        g.write(3, 1, "*" * 80, 2)
        g.write(21, 1, "*" * 80, 2)
        g.write(22, 1, " Left\\Right Arrows to Highlight the Option : Up\\Down Arrows to Pick the"
                " Option  ", 9)
        g.write(23, 1, " TAB Key to Pick Next Option Screen        : ESC Key to Exit to Dos"
                "             ", 9)
        self.values = {}

    def value(self, screen, option):
        default = "  White    " if (screen, option) == (1, 1) else "  Option 1 "
        return self.values.get((screen, option), default)

    def show(self, time_text, screen, highlighted):
        g = self.grid
        g.write(1, 1, time_text, 4)
        g.write(2, 20, SEL_TITLES[screen - 1], 14)
        for i in range(9):
            for side in range(2):
                option = 2 * i + 1 + side
                colour = 14 if option == highlighted else 1
                g.write(4 + 2 * i, 1 if side == 0 else 41,
                        sel_label(screen, option) + self.value(screen, option), colour)


def background_at(png):
    """The colour of a pixel in the empty row 25 of the 640 x 350 screen."""
    return pixel(png, 300, 24 * 14 + 7)


def check_selective(root):
    def time_of(path):
        t = read_text(path)[0][:8]
        check(TIME.match(t) is not None, f"{path}: time [{t}]")
        return t

    def step(model, name, screen, highlighted, background=None):
        path = os.path.join(root, name)
        model.show(time_of(path + ".txt"), screen, highlighted)
        model.grid.compare(name, path + ".txt", path + ".attr")
        if background is not None:
            png = read_png(path + ".png")
            check(png[0] == 640 and png[1] == 350, f"{name}.png: size")
            check(background_at(png) == ega_rgb(background),
                  f"{name}.png: background {background_at(png)}, want EGA {background}")

    # Left on option 1 gives option 18, Right on 18 gives option 1.
    wrap = os.path.join(root, "selective_wrap", "expected")
    m = SelectiveModel()
    root_saved = root
    root = wrap
    step(m, "start", 1, 1)
    step(m, "left", 1, 18, background=7)
    step(m, "right", 1, 1)

    root = os.path.join(root_saved, "selective_values", "expected")
    m = SelectiveModel()
    m.values[(1, 2)] = "  Option 4 "  # Up with the counter at 1: 0 wraps to 4
    step(m, "up_at_1", 1, 2)
    m.values[(1, 2)] = "  Option 1 "  # Down at 4: 5 wraps to 1
    step(m, "down_at_4", 1, 2)
    m.values[(1, 2)] = "  Option 3 "  # Up twice: 4, then 3
    step(m, "onto_colour", 1, 1, background=5)  # counter 3 selects violet, name unchanged
    m.values[(1, 1)] = "  Red       "  # Up from 3 to 2, 1 and 0, which wraps to 12
    step(m, "red", 1, 1, background=4)
    m.values[(1, 1)] = "  Brt. Green"  # Down nine times from 12: 1, 2, ..., 9
    step(m, "bright_green", 1, 1, background=18)
    m.values[(1, 2)] = "  Option 1 "  # Down at 9 gives 10, above 4
    step(m, "shared_counter", 1, 2, background=18)

    root = os.path.join(root_saved, "selective_screens", "expected")
    m = SelectiveModel()
    m.values[(1, 2)] = "  Option 4 "
    step(m, "screen2", 2, 2)  # TAB keeps the highlighted option number
    m.values[(2, 1)] = "  Option 3 "  # counter 4 - 1; an ordinary option on screen 2
    step(m, "screen2_option1", 2, 1, background=7)
    step(m, "screen3", 3, 1)
    step(m, "screen4", 4, 1)
    step(m, "screen1_again", 1, 1, background=5)  # counter 3 on the colour option: violet
    step(m, "screen2_again", 2, 1)


# ---------------------------------------------------------------- 68-choice menu


def choice_place(n):
    return 4 + (n - 1) // 4, 2 + 20 * ((n - 1) % 4)


def choice_highlighted(n):
    small = n == 4 or (n >= 7 and n % 5 in (2, 3, 4))
    return ("choice " if small else "Choice ") + str(n) + " "


def check_choice_grid(root):
    times = {}

    def snap(name, choice):
        g = Grid(7)
        g.write(2, 1, "            Velmora Highlight Multiple choice Menu   Version 1.0"
                "            ", 7)
        for n in range(1, 69):
            g.write(*choice_place(n), "Choice %d " % n, 7)
        got = read_text(os.path.join(root, name + ".txt"))
        t = got[22][4:12]
        check(TIME.match(t) is not None, f"{name}: time [{t}]")
        times[name] = t
        g.write(23, 5, t, 7)
        g.write(23, 25, "12-21-2026", 7)
        g.write(23, 65, "Choice # : " + number(choice), 7)
        g.write(*choice_place(choice), choice_highlighted(choice), 4)
        g.write(23, 45, ("Choice  " if choice < 10 else "Choice ") + str(choice), 4)
        g.compare(name, os.path.join(root, name + ".txt"), os.path.join(root, name + ".attr"))

    snap("choice4", 4)
    check(read_text(os.path.join(root, "choice4.txt"))[3][61:69] == "choice 4", "choice 4 at 4,62")
    check(read_text(os.path.join(root, "choice4.txt"))[22][44:53] == "Choice  4",
          "choice 4 status at 23,45")
    snap("up_on_2", 68)
    snap("down_on_66", 1)
    snap("two_seconds_later", 1)
    check(seconds_of(times["two_seconds_later"]) - seconds_of(times["down_on_66"]) in (2, 3),
          f"the time moves on: {times}")

    png = read_png(os.path.join(root, "choice4.png"))
    check(pixel(png, 300, 24 * 14 + 7) == ega_rgb(1), "background blue")
    check(pixel(png, 1, 100) == ega_rgb(3) and pixel(png, 160, 100) == ega_rgb(3) and
          pixel(png, 300, 290) == ega_rgb(3) and pixel(png, 300, 30) == ega_rgb(3),
          "frames in colour 3")
    cell = [pixel(png, 61 * 8 + x, 3 * 14 + y) for x in range(8) for y in range(14)]
    check((170, 0, 0) in cell, "choice 4 drawn in red")

    tones = read_tones(os.path.join(root, "tones.txt"))
    check(len(tones) > 10, "tones")
    for i, (start, frequency, duration) in enumerate(tones):
        check(frequency == 25000 and abs(duration - 5 / 18.2) < 1e-4, f"tone {i}")
        if i:
            check(abs(start - tones[i - 1][0] - 5 / 18.2) < 2e-4, f"tone {i} follows the last")


# ---------------------------------------------------------------- scrolling message

MESSAGE_START = "THIS IS THE SCROLLER, THE CODE CAN BE FOUND IN THE SCROLL SUB,"


def check_scrolling(root):
    # The menu screen with the item chosen, as the shell showed it before Enter: the message
    # runs over it and changes nothing but the cells of row 23 that it writes.
    run = os.path.join(root, "scroll_message", "expected")
    menu = read_text(os.path.join(run, "before.txt"))
    menu_attr = read_attr(os.path.join(run, "before.attr"))
    shell_colour = text_attr(14, 1)  # the colours the menu leaves set

    def screen_with_row(name, row23, written):
        g = Grid(0, menu, menu_attr)
        g.write(23, written[0], row23[written[0] - 1:written[1]], shell_colour)
        attr = os.path.join(root, name + ".attr")
        g.compare(name, os.path.join(root, name + ".txt"), attr)

    root_saved = root
    root = run
    row = menu[22][:77] + "TH" + menu[22][79]
    screen_with_row("third_step", row, (78, 79))
    png = read_png(os.path.join(run, "third_step.png"))
    for column in (78, 79):  # 9 x 16 cells: yellow letters on blue
        cell = {pixel(png, (column - 1) * 9 + x, 22 * 16 + y) for x in range(9) for y in range(16)}
        check(cell == {(255, 255, 85), (0, 0, 170)}, f"third_step.png: column {column}: {cell}")

    # Nine seconds in: about 96 steps, so the message from about its 16th character on.
    got = read_text(os.path.join(run, "scroll_phase.txt"))[22]
    check(any(got.startswith(MESSAGE_START[i:]) for i in range(10, 20)),
          f"scroll phase shows the message from about character 16: [{got}]")
    screen_with_row("scroll_phase", got, (1, 80))

    screen_with_row("last_step", " " * 80, (1, 80))
    check(len(read_tones(os.path.join(run, "last_step_tones.txt"))) == 282,
          "the last step waits for the 282nd tone")
    tones = read_tones(os.path.join(run, "tones.txt"))
    check(len(tones) == 283, "80 + 203 steps")
    for i, (start, frequency, duration) in enumerate(tones):
        check(frequency == 25000 and abs(duration - 1.7 / 18.2) < 1e-4, f"tone {i}")
        if i:
            check(abs(start - tones[i - 1][0] - 1.7 / 18.2) < 2e-4, f"tone {i} follows")

    esc = os.path.join(root_saved, "scroll_escape", "expected")
    got = read_text(os.path.join(esc, "entry_phase.txt"))[22]
    shown = got[:79].lstrip("\u2592")
    check(MESSAGE_START.startswith(shown) and len(shown) > 10, f"entry phase [{shown}]")
    entry_steps = len(read_tones(os.path.join(esc, "entry_tones.txt")))
    check(entry_steps < 80 and entry_steps >= len(shown), f"ESC in the entry phase: {entry_steps}")
    second = len(read_tones(os.path.join(esc, "scroll_tones.txt"))) - entry_steps
    check(80 < second < 283, f"ESC in the scroll phase after {second} steps")


# ---------------------------------------------------------------- slide control centre


def check_slide_centre(root):
    title = "          S  l  i  d  e      C  o  n  t  r  o  l      C  e  n  t  e  r          "
    status = "   ESC=Quit    S=Store    R=Recall   C=Clear     Control:       Gain:           "

    def snap(name, column, row):
        g = Grid(text_attr(0, 0))
        g.write(1, 1, title, text_attr(1, 3))
        for r in range(2, 23):
            g.write(r, 1, glyph(177) * 80, text_attr(1, 3))
        g.write(23, 1, status, text_attr(4, 7))
        g.write(23, 58, number(column), text_attr(4, 7))
        g.write(23, 70, number(row), text_attr(4, 7))
        g.write(row, column, glyph(219), text_attr(1, 14))  # background 14 shows as 6
        g.compare(name, os.path.join(root, name + ".txt"), os.path.join(root, name + ".attr"))

    snap("entry", 40, 12)
    snap("column1", 1, 12)
    snap("column80", 80, 12)
    snap("column1_again", 1, 12)
    snap("row2", 1, 2)
    snap("row2_again", 1, 2)
    snap("store_recall_clear", 1, 2)
    png = read_png(os.path.join(root, "entry.png"))
    check(pixel(png, 39 * 9 + 4, 11 * 16 + 8) == (0, 0, 170), "the knob is a blue block")


# ---------------------------------------------------------------- slide bar meters


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def meter_draws(count):
    """(J, K) of passes 1, 2, ...: two draws of the 24-bit generator per pass."""
    state, pairs = 327680, []
    for _ in range(count):
        pair = []
        for _ in range(2):
            state = (state * 16598013 + 12820163) % (1 << 24)
            value = f32(state / (1 << 24))
            pair.append(math.floor(f32(f32(value * 48) + 1)))
        pairs.append(tuple(pair))
    return pairs


def check_bar_meters(root):
    pairs = meter_draws(4000)
    last_pass = [0]

    def layout():
        g = Grid(text_attr(3, 3))
        g.write(1, 1, "      Sliding  Controls              A n a l o g    B a r   M e t e r"
                " s         ", text_attr(4, 3))
        g.write(2, 1, "".join(" " * 2 + chr(ord("A") + s) for s in range(9)).ljust(80),
                text_attr(4, 3))
        for row in range(3, 24):
            line = [" "] * 80
            for s in range(1, 10):
                line[3 * s - 1] = glyph(177)
            if row % 2 == 1:
                line[29] = chr(ord("A") + (row - 3) // 2)
                line[30:78] = [glyph(177)] * 48
            g.write(row, 1, "".join(line), text_attr(4, 3))
        return g

    def snap(name, knob_column, fewest, most):
        """Bars of 24, the knob in row 12 at `knob_column`; meters J and K as drawn by the
        pass that comes `fewest` to `most` passes after the pass of the previous snap."""
        path = os.path.join(root, name + ".txt")
        got = read_text(path)
        j = len(got[20][30:]) - len(got[20][30:].lstrip(glyph(219)))
        k = len(got[22][30:]) - len(got[22][30:].lstrip(glyph(219)))
        found = [p + 1 for p in range(last_pass[0] + fewest - 1, last_pass[0] + most)
                 if p < len(pairs) and pairs[p] == (j, k)]
        check(len(found) >= 1, f"{name}: meters {j}, {k} are not {fewest}-{most} passes after "
              f"pass {last_pass[0]}")
        if found:
            last_pass[0] = found[0]
        g = layout()
        for s in range(1, 10):
            g.write(1 + 2 * s, 31, glyph(219) * 24, text_attr(1, 3))
        g.write(21, 31, glyph(219) * j, text_attr(1, 3))
        g.write(23, 31, glyph(219) * k, text_attr(1, 3))
        g.write(12, knob_column, glyph(219), text_attr(1, 3))
        g.compare(name, path, os.path.join(root, name + ".attr"))

    snap("entry", 3, 2, 3)  # 0.5 s of 0.2 s pauses
    snap("slider_i", 27, 1, 5)
    snap("slider_a", 3, 1, 5)
    snap("slow_1", 3, 3, 8)
    snap("slow_2", 3, 4, 5)  # one second: five pauses of 0.2 s
    snap("fast_1", 3, 16, 20)  # the sixteen F passes, pauses shrinking to 500 counts
    snap("fast_2", 3, 45, 50)  # 0.05 s of passes without pause, 1 ms each
    snap("negative_1", 3, 2, 5)
    snap("negative_2", 3, 45, 50)  # -500 and 0 counts: still no pause
    snap("paused_1", 3, 1, 4)
    snap("paused_2", 3, 3, 4)  # 500 counts: 12.5 ms a pass


def main():
    scenarios, menu_dir = sys.argv[1], sys.argv[2]
    check_menus(scenarios, menu_dir)
    check_selective(scenarios)
    check_choice_grid(os.path.join(scenarios, "choice_grid", "expected"))
    check_scrolling(scenarios)
    check_slide_centre(os.path.join(scenarios, "slide_centre", "expected"))
    check_bar_meters(os.path.join(scenarios, "bar_meters", "expected"))
    return report()


if __name__ == "__main__":
    sys.exit(main())
