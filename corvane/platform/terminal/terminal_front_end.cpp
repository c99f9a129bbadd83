#include "corvane/platform/terminal/terminal_front_end.h"

#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/program_end.h"
#include "corvane/platform/terminal/block_art.h"
#include "corvane/platform/terminal/grid_text.h"
#include "corvane/platform/terminal/narrow_glyphs.h"
#include "corvane/platform/terminal/shown_rows.h"
#include "corvane/platform/terminal/terminal_colours.h"
#include "corvane/platform/terminal/terminal_guard.h"
#include "corvane/platform/text_screen.h"

namespace corvane::platform {
namespace {

constexpr double kTextInterval = 0.020;
constexpr double kKeyCheckInterval = 0.001;
// An idle poll waits for input: 1 ms at first, growing by 1 ms every kIdlePollsPerStep
// polls that found nothing new, up to kLongestIdleWaitMs. Input ends a wait at once, so
// only a program that watches the clock in its poll loop sees the longer waits, and it
// still sees every second within a hundredth of one.
constexpr int kIdlePollsPerStep = 4;
constexpr int kLongestIdleWaitMs = 10;
constexpr int kCtrlC = 3;
constexpr double kGraphicsInterval = 0.050;  // 20 frames a second
constexpr int kTextRowsNeeded = 24;          // one row short of 25: see ShownRows

void PutCell(int y, int x, wchar_t character, attr_t attributes, int pair) {
    wchar_t text[2] = {character, L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attributes, static_cast<short>(0), &pair);
    mvadd_wch(y, x, &cell);
}

// A code page 437 character where the locale has no Unicode.
void PutNarrowCell(int y, int x, uint8_t character, attr_t attributes, int pair) {
    NarrowGlyph glyph = NarrowGlyphFor(character);
    chtype shown = glyph.alternate
                       ? NCURSES_ACS(glyph.character)
                       : static_cast<chtype>(static_cast<unsigned char>(glyph.character));
    attr_set(attributes, static_cast<short>(0), &pair);
    mvaddch(y, x, shown);
    attr_set(A_NORMAL, static_cast<short>(0), nullptr);
}

// Ctrl+C reaches corvane as a key, not as SIGINT: the command interpreter gives it its
// own meaning (drop the typed line, stop a listing or a running program). Ctrl+Z and
// Ctrl+\ keep their signals.
void TypeInterruptAsKey() {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
}

// A code page 437 character, as Unicode or through the narrow glyphs.
void PutCharacter(bool unicode, int y, int x, uint8_t cp437, attr_t attributes, int pair) {
    if (unicode) {
        PutCell(y, x, static_cast<wchar_t>(Cp437ToUnicode(cp437)), attributes, pair);
    } else {
        PutNarrowCell(y, x, cp437, attributes, pair);
    }
}

// Without colours, a cell whose background is brighter than its foreground (a highlight,
// dark on light) is shown in reverse video.
attr_t MonochromeAttributes(uint32_t foreground, uint32_t background) {
    return Brightness(background) > Brightness(foreground) ? A_REVERSE : A_NORMAL;
}

// Sextants where the terminal is known to draw them (kitty, foot, WezTerm, contour draw
// them without a font), quadrants elsewhere; CORVANE_BLOCKS=half, quadrant or sextant
// chooses.
CellDivision BlockDivision() {
    const char* chosen = std::getenv("CORVANE_BLOCKS");
    std::string choice = chosen ? chosen : "";
    if (choice == "half") return kHalfBlocks;
    if (choice == "quadrant") return kQuadrants;
    if (choice == "sextant") return kSextants;
    const char* term = std::getenv("TERM");
    const char* program = std::getenv("TERM_PROGRAM");
    std::string name = term ? term : "";
    for (const char* drawsSextants : {"xterm-kitty", "foot", "wezterm", "contour"}) {
        if (name.rfind(drawsSextants, 0) == 0) return kSextants;
    }
    if (program != nullptr && std::strcmp(program, "WezTerm") == 0) return kSextants;
    return kQuadrants;
}

}  // namespace

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::Open(std::string* error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        *error = "standard input and output are not a terminal";
        return nullptr;
    }
    std::unique_ptr<TerminalFrontEnd> front(new TerminalFrontEnd());
    if (!front->Start(error)) return nullptr;
    return front;
}

bool TerminalFrontEnd::Start(std::string* error) {
    std::setlocale(LC_ALL, "");
    GuardTerminalBegin();
    set_escdelay(25);
    // newterm, unlike initscr, reports an unknown terminal instead of ending the program.
    if (newterm(nullptr, stdout, stdin) == nullptr) {
        GuardTerminalRestore();
        *error = "the terminal cannot be used (is TERM set?)";
        return false;
    }
    started_ = true;
    GuardTerminalArm();
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    timeout(0);
    curs_set(0);
    TypeInterruptAsKey();
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    colours_ = has_colors();
    if (colours_) {
        start_color();
        manyColours_ = COLORS >= 256;
        brightColours_ = COLORS >= 16;
    }
    division_ = BlockDivision();
    keyMap_.LearnExtendedKeys();
    return true;
}

TerminalFrontEnd::~TerminalFrontEnd() {
    if (started_) GuardTerminalRestore();
}

std::string TerminalFrontEnd::TranslateRead(int status, wint_t ch) {
    if (status == KEY_CODE_YES) {
        if (ch == KEY_RESIZE) fullRedraw_ = true;
        return keyMap_.Translate(static_cast<int>(ch));
    }
    if (ch < 128) return PcKeyForCursesChar(static_cast<int>(ch));
    return PcKeyForCursesChar(UnicodeToCp437(static_cast<char32_t>(ch)));
}

// ncurses hands over an Esc that it could not join to a known key sequence together with
// what followed it at once: Alt+key, which terminals send as Esc and the key, or a sequence
// of a key the terminal description does not know. Neither may reach the program as Esc
// (which would, for one, end the menu).
std::string TerminalFrontEnd::AfterEscape() {
    wint_t next = 0;
    int status = get_wch(&next);
    if (status == ERR) return "\x1b";
    if (status == KEY_CODE_YES) return TranslateRead(status, next);
    if (next == 27) {  // Esc pressed twice in quick succession
        QueueKey("\x1b");
        return AfterEscape();
    }
    if (next == '[' || next == 'O') return PcKeyForEscapeSequence(ReadSequence(next));
    return PcKeyForAltChar(static_cast<int>(next));
}

// The rest of a key sequence after its Esc, `introducer` ('[' or 'O') first. Control
// sequences end with a byte from '@' to '~' ("[[A" of the Linux console with its second
// byte); SS3 sequences carry one byte. A sequence ncurses already split is read whole, so
// an unknown one is dropped whole.
std::string TerminalFrontEnd::ReadSequence(wint_t introducer) {
    std::string sequence(1, static_cast<char>(introducer));
    wint_t c = 0;
    while (get_wch(&c) == OK) {
        if (c > 0x7E) break;
        sequence += static_cast<char>(c);
        if (introducer == 'O') break;
        if (sequence != "[[" && c >= '@' && c <= '~') break;
    }
    return sequence;
}

void TerminalFrontEnd::ReadKeys(int firstTimeoutMs) {
    timeout(firstTimeoutMs);
    for (;;) {
        wint_t ch = 0;
        int status = get_wch(&ch);
        timeout(0);
        if (status == ERR) return;
        std::string key = status == OK && ch == 27 ? AfterEscape() : TranslateRead(status, ch);
        if (key.empty()) continue;
        if (TooSmall()) {
            // Nothing shows what keys would do: they are dropped, and Ctrl+C ends corvane.
            if (key.size() == 1 && key[0] == kCtrlC) throw ProgramEnd{130};
            continue;
        }
        QueueKey(key);
    }
}

bool TerminalFrontEnd::KeepsLastScreen() const {
    return started_ && COLS >= 80 && LINES >= 25;
}

bool TerminalFrontEnd::TooSmall() const {
    if (Model() == nullptr) return false;
    if (Model()->GraphicsView().Active()) return COLS < 40 || LINES < 12;
    return COLS < Model()->TextView().Columns() || LINES < kTextRowsNeeded;
}

void TerminalFrontEnd::PumpKeys(KeyBuffer& keys) {
    if (Model() != nullptr) NoteGraphicsChanges();
    bool idle = PollFindsNothing();
    double now = Seconds();
    if (idle) {
        // Nothing to do and nothing changed: wait for input rather than spin.
        ReadKeys(std::min(1 + IdlePolls() / kIdlePollsPerStep, kLongestIdleWaitMs));
        lastKeyCheck_ = now;
    } else if (now - lastKeyCheck_ >= kKeyCheckInterval) {
        // A program that draws and polls thousands of times a second is answered from
        // what arrived so far; reading the terminal is a system call each time.
        ReadKeys(0);
        lastKeyCheck_ = now;
    }
    DeliverKeys(keys);
    PresentIfDue();
}

void TerminalFrontEnd::WaitForInput(int milliseconds) {
    ReadKeys(milliseconds);
}

// The terminal has no sound: the model's tone queue keeps the durations in silence.
void TerminalFrontEnd::ToneQueued(const Tone&) {}

void TerminalFrontEnd::Detach() {
    lastScreen_ = LastScreenRows();
    tooSmallAtDetach_ = TooSmall();
    Forget();
}

// As full-screen programs do for a shell escape: curses' modes saved and the terminal's
// own put back (the normal screen, the cursor, the interrupt key that corvane reads as a key).
std::optional<TerminalLoan> TerminalFrontEnd::LendTerminal() {
    if (!started_ || lent_) return std::nullopt;
    def_prog_mode();
    endwin();
    std::fflush(stdout);
    lent_ = true;
    return TerminalLoan{STDIN_FILENO, STDOUT_FILENO};
}

void TerminalFrontEnd::ReclaimTerminal() {
    if (!lent_) return;
    lent_ = false;
    reset_prog_mode();
    // What the program left on the screen and what was typed meanwhile are not corvane's.
    flushinp();
    fullRedraw_ = true;
    Draw(Seconds());
}

int TerminalFrontEnd::Finish(int status) {
    if (started_) {
        // A terminal too small for the screen gets none of it.
        if (TooSmall() || tooSmallAtDetach_)
            lastScreen_.clear();
        else if (Model() != nullptr)
            lastScreen_ = LastScreenRows();
        GuardTerminalRestore();
        // As on the PC, the last text screen (an exit screen, say) stays on the console
        // after the program ends.
        for (const std::string& row : lastScreen_) std::printf("%s\n", row.c_str());
        std::fflush(stdout);
    }
    started_ = false;
    return status;
}

// The rows of the text screen as UTF-8 (ASCII look-alikes without Unicode), trailing blanks and
// blank rows at the end left out; nothing in a graphics mode.
std::vector<std::string> TerminalFrontEnd::LastScreenRows() const {
    std::vector<std::string> rows;
    if (Model() == nullptr || Model()->GraphicsView().Active()) return rows;
    const TextScreen& screen = Model()->TextView();
    for (int r = 1; r <= screen.Rows(); ++r) {
        std::string row;
        for (int c = 1; c <= screen.Columns(); ++c) {
            uint8_t character = screen.Cell(r, c).character;
            if (unicode_) {
                row += Cp437ToUtf8(character);
            } else {
                row += AsciiLookAlike(character);
            }
        }
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// Text-mode slices also in graphics modes: a changed picture is looked at as often as in
// text mode, although graphics frames come less often.
double TerminalFrontEnd::SleepSlice() {
    return kTextInterval;
}

// Text is shown as soon as a frame is due; block art is redrawn at a steadier rate.
void TerminalFrontEnd::PresentIfDue() {
    if (Model() != nullptr)
        Pacer().SetInterval(Model()->GraphicsView().Active() ? kGraphicsInterval : kTextInterval);
    RealTimeFrontEnd::PresentIfDue();
}

// After a resize or a lent terminal the screen is drawn whole again.
bool TerminalFrontEnd::MustRedraw(double) const {
    return fullRedraw_;
}

// The terminal shows blinking with its own attribute: the time does not change the picture.
void TerminalFrontEnd::Draw(double) {
    if (Model() == nullptr || !started_) return;
    if (fullRedraw_) {
        clearok(curscr, TRUE);
        fullRedraw_ = false;
    }
    if (Model()->GraphicsView().Active()) {
        DrawGraphics();
    } else {
        DrawText();
    }
    refresh();
    Pacer().Presented(Seconds());
    ++frames_;
}

bool TerminalFrontEnd::DrawTooSmall(int needCols, int needRows) {
    if (COLS >= needCols && LINES >= needRows) return false;
    erase();
    curs_set(0);
    left_ = -1;  // the screen is drawn anew once it fits
    mvprintw(0, 0, "corvane needs a terminal of at least %dx%d;", needCols, needRows);
    mvprintw(1, 0, "this one is %dx%d. Please enlarge it.", COLS, LINES);
    return true;
}

int TerminalFrontEnd::Pair(int foreground, int background) {
    if (!colours_) return 0;
    int pair = alloc_pair(foreground, background);
    return pair < 0 ? 0 : pair;
}

int TerminalFrontEnd::TextPair(int pcForeground, int pcBackground) {
    int fg = CursesColourForPc(pcForeground);
    if (!brightColours_) fg &= 7;
    return Pair(fg, CursesColourForPc(pcBackground & 7));
}

void TerminalFrontEnd::DrawText() {
    const TextScreen& text = Model()->TextView();
    int columns = text.Columns();
    if (DrawTooSmall(columns, kTextRowsNeeded)) return;
    std::vector<int> rows = ShownRows(text, LINES);
    int shownRows = static_cast<int>(rows.size());
    // The screen in the middle of a larger terminal; nothing else shows around it.
    int left = (COLS - columns) / 2, top = (LINES - shownRows) / 2;
    if (left != left_ || top != top_ || rows != shownRows_) erase();
    left_ = left;
    top_ = top;
    shownRows_ = rows;
    int cursorAt = -1;
    for (int i = 0; i < shownRows; ++i) {
        for (int c = 1; c <= columns; ++c)
            DrawTextCell(top + i, left + c - 1, text.Cell(rows[i], c));
        if (rows[i] == text.CursorRow()) cursorAt = top + i;
    }
    if (text.CursorVisible() && cursorAt >= 0) {
        curs_set(1);
        move(cursorAt, left + text.CursorColumn() - 1);
    } else {
        curs_set(0);
    }
}

void TerminalFrontEnd::DrawTextCell(int y, int x, TextCell cell) {
    int fg = cell.attribute & 0x0F;
    int bg = (cell.attribute >> 4) & 7;
    attr_t attributes = (cell.attribute & 0x80) ? A_BLINK : A_NORMAL;
    if (fg >= 8 && !brightColours_) attributes |= A_BOLD;
    if (!colours_) attributes |= MonochromeAttributes(PcColourRgb(fg), PcColourRgb(bg));
    PutCharacter(unicode_, y, x, cell.character, attributes, TextPair(fg, bg));
}

int TerminalFrontEnd::ColourForRgb(uint32_t rgb) {
    if (manyColours_) return NearestXterm256(rgb);
    int fg = CursesColourForPc(NearestPcColour(rgb));
    return brightColours_ ? fg : (fg & 7);
}

void TerminalFrontEnd::DrawGraphics() {
    const GraphicsScreen& graphics = Model()->GraphicsView();
    curs_set(0);
    if (DrawTooSmall(40, 12)) return;
    int gridCols = graphics.TextColumns(), gridRows = graphics.TextRows();
    PictureArea area = FitPicture(gridCols, gridRows, COLS, LINES);
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = graphics.Rgb(i);
    TakePrintedText(graphics);
    IndexedPicture picture{shown_.data(), palette, graphics.Width(), graphics.Height()};
    std::vector<ArtCell> art = MakeBlockArt(picture, area, division_);
    erase();
    for (int y = 0; y < area.rows; ++y) {
        for (int x = 0; x < area.cols; ++x)
            DrawArtCell(area.top + y, area.left + x, art[static_cast<size_t>(y) * area.cols + x]);
    }
    for (const PlacedCharacter& placed : PlaceGridText(printed_, gridCols, gridRows, area)) {
        uint32_t fg = palette[placed.cell.foreground], bg = palette[placed.cell.background];
        attr_t attributes = colours_ ? A_NORMAL : MonochromeAttributes(fg, bg);
        PutCharacter(unicode_, area.top + placed.row, area.left + placed.col, placed.cell.character,
                     attributes, Pair(ColourForRgb(fg), ColourForRgb(bg)));
    }
}

// The characters printed on the text grid that still show, and the picture with their cells
// in their background colour: the characters are drawn over it as text.
void TerminalFrontEnd::TakePrintedText(const GraphicsScreen& graphics) {
    int gridCols = graphics.TextColumns(), width = graphics.Width();
    int cellW = graphics.CellWidth(), cellH = graphics.CellHeight();
    shown_.assign(graphics.Pixels(),
                  graphics.Pixels() + static_cast<size_t>(width) * graphics.Height());
    printed_.assign(static_cast<size_t>(gridCols) * graphics.TextRows(), std::nullopt);
    for (int r = 0; r < graphics.TextRows(); ++r) {
        for (int c = 0; c < gridCols; ++c) {
            std::optional<PrintedCell> cell = graphics.PrintedAt(r + 1, c + 1);
            if (!cell) continue;
            printed_[static_cast<size_t>(r) * gridCols + c] = cell;
            for (int y = r * cellH; y < (r + 1) * cellH; ++y)
                std::fill_n(&shown_[static_cast<size_t>(y) * width + c * cellW], cellW,
                            cell->background);
        }
    }
}

void TerminalFrontEnd::DrawArtCell(int y, int x, const ArtCell& cell) {
    if (!colours_) {
        mvaddch(y, x, static_cast<chtype>(ShadeCharacter(cell, division_)));
    } else if (!unicode_) {
        // No block characters: the cell in one colour, a line standing out winning.
        int colour = ColourForRgb(cell.pattern != 0 ? cell.foreground : cell.background);
        PutNarrowCell(y, x, ' ', A_NORMAL, Pair(colour, colour));
    } else {
        PutCell(y, x, BlockCharacter(division_, cell.pattern), A_NORMAL,
                Pair(ColourForRgb(cell.foreground), ColourForRgb(cell.background)));
    }
}

}  // namespace corvane::platform
