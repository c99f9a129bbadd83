#!/usr/bin/env python3
"""Checks the expected files of the calendar and clock scenarios against screens and tone
lists computed here from the rules of the two programs, with Python's calendar and datetime
modules for the weekdays and month lengths, so that no expected file rests on the program's
own output.

    check_expected.py SCENARIOS_DIR MENU_EXPECTED_DIR

MENU_EXPECTED_DIR holds the shell's own snapshot of the menu screen at 17:07 on the first
start (menu.txt, menu.attr); every scenario ends on the menu and must show exactly that.
"""
import calendar
import datetime
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests"))
from expected_files import failures, read_tones, report  # noqa: E402

# Code page 437 characters as the snapshots write them.
BLOCK = "\u2588"
FRAME = {"tl": "┌", "tr": "┐", "bl": "└", "br": "┘", "h": "─", "v": "│"}
TODAY = {"tl": "╔", "tr": "╗", "bl": "╚", "br": "╝", "h": "═", "v": "║"}


class Screen:
    def __init__(self, columns):
        self.columns = columns
        self.cells = [[" "] * columns for _ in range(25)]

    def put(self, row, column, text):
        for i, c in enumerate(text):
            self.cells[row - 1][column - 1 + i] = c

    def text(self):
        return "".join("".join(r) + "\n" for r in self.cells)


def check(name, produced, expected):
    if produced != expected:
        failures.append(name)
        print(f"MISMATCH {name}")
        for i, (a, b) in enumerate(zip(produced.splitlines(), expected.splitlines())):
            if a != b:
                print(f"  row {i + 1}: computed {a!r}")
                print(f"  row {i + 1}: expected {b!r}")


# --- calendar ---------------------------------------------------------------------------

def weeks_from(first_weekday, days):
    """Weeks (Sunday first) of a month whose day 1 falls on `first_weekday` (0 = Sunday)."""
    cells = [0] * first_weekday + list(range(1, days + 1))
    cells += [0] * (-len(cells) % 7)
    return [cells[i:i + 7] for i in range(0, len(cells), 7)]


def sheet(header, year=None, month=None, today=None, weeks=None):
    """The month sheet: `header` at row 1; days of year/month or the given `weeks` (neither:
    no days); `today` framed."""
    s = Screen(40)
    s.put(1, 17, header)
    s.put(2, 6, FRAME["tl"] + FRAME["h"] * 27 + FRAME["tr"])
    s.put(3, 1, "      Sun Mon Tue Wed Thu Fri Sat")
    framed = None
    if year is not None:
        weeks = calendar.Calendar(firstweekday=6).monthdayscalendar(year, month)
    if weeks is not None:
        for w, week in enumerate(weeks):
            for d, day in enumerate(week):
                if day:
                    s.put(5 + 2 * w, 8 + 4 * d, f"{day:2d}")
                    if day == today:
                        framed = (5 + 2 * w, 8 + 4 * d)
    if framed:
        r, c = framed
        s.put(r, c - 1, TODAY["v"] + f"{today:2d}" + TODAY["v"])
        s.put(r - 1, c - 1, TODAY["tl"] + TODAY["h"] * 2 + TODAY["tr"])
        s.put(r + 1, c - 1, TODAY["bl"] + TODAY["h"] * 2 + TODAY["br"])
    for row in range(3, 17):
        s.put(row, 6, FRAME["v"])
        s.put(row, 34, FRAME["v"])
    s.put(17, 6, FRAME["bl"] + FRAME["h"] * 27 + FRAME["br"])
    s.put(18, 15, "Press Key To")
    s.put(20, 15, "C-Change Month")
    s.put(21, 15, "E-End Program")
    s.put(23, 15, "Which: ")
    return s.text(), framed


def sheet_attr(framed):
    rows = []
    for r in range(1, 26):
        cells = ["1F"] * 40
        if framed and r in (framed[0] - 1, framed[0], framed[0] + 1):
            for c in range(framed[1] - 1, framed[1] + 3):
                cells[c - 1] = "1D"
        rows.append("".join(cells) + "\n")
    return "".join(rows)


def prompt(typed=""):
    s = Screen(40)
    line = "  Enter Month/Year Please MM/YY: " + typed
    for i in range(0, len(line), 40):
        s.put(4 + i // 40, 1, line[i:i + 40])
    return s.text()


def month_sheet(year, month, today=None):
    header = f"{calendar.month_abbr[month].upper()} {year}"
    return sheet(header, year, month, today)


LONG = ("1234567890" * 26)[:255]
CALENDAR_TEXTS = {
    "calendar_today": {"dec1926": month_sheet(1926, 12, 21), "ignored": month_sheet(1926, 12, 21)},
    "calendar_months": {
        "prompt": (prompt(), None),
        "jan1996": month_sheet(1996, 1), "feb1996": month_sheet(1996, 2),
        "jan1900": month_sheet(1900, 1), "feb1900": month_sheet(1900, 2),
        "mar1902": month_sheet(1902, 3),
    },
    "calendar_entry": {"refused": (prompt(), None), "jan1995": month_sheet(1995, 1)},
    "calendar_bad_lines": {
        "long_typed": (prompt(LONG), None),
        "long_refused": (prompt(), None),
        "dec1995": month_sheet(1995, 12),
        # A month part outside 1-12: the header without a month name, no days.
        "month13": sheet(" 1995"), "month00": sheet(" 1995"), "negative": sheet(" 19-5"),
        "letters": sheet(" 19cd"), "high": sheet(" 19ÿÿ"),
        # "2,/-5": February of year part -5, not a leap year. The weekday rule gives
        # -5\12 + -5 mod 12 + (-5 mod 12)\4 + 1 + 4 = 0 - 5 - 1 + 1 + 4 = -1, brought into
        # 1-7 by adding 7: 6, a Friday.
        "feb_negative_year": sheet("FEB 19-5", weeks=weeks_from(5, 28)),
    },
}


def check_calendar(root):
    for scenario, files in CALENDAR_TEXTS.items():
        expected = root / scenario / "expected"
        for name, (text, framed) in files.items():
            check(f"{scenario}/{name}.txt", text, (expected / f"{name}.txt").read_text())
            attr = expected / f"{name}.attr"
            if attr.exists():
                check(f"{scenario}/{name}.attr", sheet_attr(framed), attr.read_text())


# --- clock ------------------------------------------------------------------------------

# The glyph table row by row, digits 0-9 and the colon ('#' a block, '.' a blank).
GLYPH_ROWS = [
    "######## ..###... ######## ######## ##....## ######## ######## ######## ######## ######## ..",
    "##....## ...##... ##....## ##....## ##....## ##...... ##....## ##....## ##....## ##....## ..",
    "##....## ...##... ......## ......## ##....## ##...... ##...... ......## ##....## ##....## ##",
    "##....## ...##... ######## ######## ######## ######## ######## ......## ######## ######## ..",
    "##....## ...##... ##...... ......## ......## ......## ##....## ......## ##....## ......## ##",
    "##....## ...##... ##....## ##....## ......## ##....## ##....## ......## ##....## ##....## ..",
    "######## .######. ######## ######## ......## ######## ######## ......## ######## ######## ..",
]
GLYPHS = [[row.split()[g].replace("#", BLOCK).replace(".", " ") for row in GLYPH_ROWS]
          for g in range(11)]
DIGIT_COLUMNS = [5, 14, 32, 42, 60, 70]


def clock_face(moment):
    s = Screen(80)
    s.put(2, 19, " - 24   HOUR   CHIMING   DIGITAL   CLOCK - ")
    s.put(4, 19, "          DIGITAL  CLOCK   1 . 1 0  ")
    digits = moment.strftime("%H%M%S")
    for i, column in enumerate(DIGIT_COLUMNS):
        for r in range(7):
            s.put(10 + r, column, GLYPHS[int(digits[i])][r])
    for column in (26, 54):
        for r in range(7):
            s.put(10 + r, column, GLYPHS[10][r])
    line = (f"{calendar.day_name[moment.weekday()].upper()}, "
            f"{calendar.month_name[moment.month].upper()} {moment.day:02d}, {moment.year}     ")
    s.put(22, 29, line)
    return s.text()


def at(text):
    return datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S")


CLOCK_TEXTS = {
    "clock_quarter": {"entry": "2026-12-21 10:14:58", "later": "2026-12-21 10:15:03"},
    "clock_hour": {"entry": "2026-12-21 17:59:58", "strikes": "2026-12-21 18:00:16",
                   "after": "2026-12-21 18:00:28"},
    "clock_midnight": {"entry": "2026-12-31 23:59:58", "midnight": "2027-01-01 00:00:00"},
}


def check_clock_screens(root):
    flat = "".join("17" * 80 + "\n" for _ in range(25))
    for scenario, files in CLOCK_TEXTS.items():
        expected = root / scenario / "expected"
        for name, moment in files.items():
            check(f"{scenario}/{name}.txt", clock_face(at(moment)),
                  (expected / f"{name}.txt").read_text())
            attr = expected / f"{name}.attr"
            if attr.exists():
                check(f"{scenario}/{name}.attr", flat, attr.read_text())


def note(octave, letter):
    """Frequency of a note: number octave * 12 + semitone + 1, note 46 is 440 Hz."""
    n = octave * 12 + {"C": 0, "D": 2, "E": 4, "G": 7}[letter] + 1
    return 440.0 * 2 ** ((n - 46) / 12)


QUARTER = 0.5                 # seconds of a quarter note at tempo 120, legato: all of it
PHRASE_REST = 0.5 * 4 / 14    # P14
PHRASE_A = [note(4, "E"), note(4, "C"), note(4, "D"), note(3, "G")]
PHRASE_B = [note(3, "G"), note(4, "D"), note(4, "E"), note(4, "C")]
TICK = 1 / 18.2


def chime_tones(start, minute, hour):
    """(start, frequency, duration) of the chime's notes and the time its music ends."""
    phrases = {15: [PHRASE_A], 30: [PHRASE_A, PHRASE_B], 45: [PHRASE_A, PHRASE_B, PHRASE_A],
               0: [PHRASE_A, PHRASE_B, PHRASE_A, PHRASE_B]}[minute]
    tones, t = [], start
    for phrase in phrases:
        t += PHRASE_REST
        for f in phrase:
            tones.append((t, f, QUARTER))
            t += QUARTER
    if minute == 0:
        t += 1.0  # the pause, P2
        for _ in range(12 if hour == 0 else hour):
            tones.append((t, note(3, "C"), QUARTER))
            t += 2 * QUARTER  # the strike and the rest after it (N0)
    return tones, t


def clock_sounds(opened, seconds):
    """The tones of a clock opened at `opened` and watched for `seconds` seconds: a tick
    each second in alternating tones, the chime at an armed quarter with its ticks held back
    (strikes + 9 at the hour), the first tick after entry and after a chime at 5000 Hz; a
    tone starts when the one before it has ended."""
    tones, queue_end, toggle, held, armed = [], 0.0, 0, 0, False
    for s in range(int(seconds) + 1):
        moment = opened + datetime.timedelta(seconds=s)
        if armed and moment.minute in (0, 15, 30, 45) and moment.second == 0:
            hour = moment.hour
            chime, queue_end = chime_tones(s, moment.minute, hour)
            tones += chime
            held = {15: 2, 30: 5, 45: 7, 0: (12 if hour == 0 else hour) + 9}[moment.minute]
            toggle, armed = 0, False
        if moment.minute in (1, 14, 16, 29, 31, 44, 46, 59):
            armed = True
        if held > 0:
            held -= 1
            continue
        start = max(s, queue_end)
        tones.append((start, 5000.0 if toggle == 0 else 2000.0, TICK))
        queue_end = start + TICK
        toggle = 1 - toggle
    return [t for t in tones if t[0] <= seconds]


# Opened at, listened for (seconds after the clock step of the script).
CLOCK_SOUNDS = {
    "clock_quarter/expected/quarter.sound": ("2026-12-21 10:14:58", 5.5),
    "clock_hour/expected/hour.sound": ("2026-12-21 17:59:58", 30.5),
    "clock_midnight/expected/midnight.sound": ("2026-12-31 23:59:58", 24.5),
}


def check_sounds(root):
    for name, (opened, seconds) in CLOCK_SOUNDS.items():
        computed = clock_sounds(at(opened), seconds)
        listed = read_tones(root / name)
        if len(listed) != len(computed):
            failures.append(name)
            print(f"MISMATCH {name}: {len(listed)} tones listed, {len(computed)} computed")
            continue
        for i, ((s1, f1, d1), (s2, f2, d2)) in enumerate(zip(listed, computed)):
            # The program takes a few virtual milliseconds to open and to notice a second.
            if not (0 <= s1 - s2 < 0.02 and abs(f1 - f2) < 0.006 and abs(d1 - d2) < 6e-5):
                failures.append(name)
                print(f"MISMATCH {name} tone {i + 1}: listed {(s1, f1, d1)}, "
                      f"computed {(round(s2, 4), round(f2, 2), round(d2, 4))}")


def check_menus(root, menu):
    for scenario in sorted(p for p in root.iterdir() if p.is_dir()):
        for name in ("menu.txt", "menu.attr"):
            check(f"{scenario.name}/{name}", (menu / name).read_text(),
                  (scenario / "expected" / name).read_text())


def main():
    root, menu = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    check_calendar(root)
    check_clock_screens(root)
    check_sounds(root)
    check_menus(root, menu)
    if not failures:
        print("all expected files agree with the computed screens and tones")
    return report()


if __name__ == "__main__":
    sys.exit(main())
