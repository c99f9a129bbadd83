// The terminal front end: shows the model with ncursesw (code page 437 as Unicode, or through
// the line-drawing set and ASCII without a Unicode locale; the 16 colours, blink, cursor;
// graphics modes as two-colour block art with their printed text as characters), centred in
// a larger terminal, reads keys (ncurses' decoding, and the common sequences it does not
// know), keeps tone durations in silence, lends the terminal to programs the command
// interpreter starts, and restores the terminal on every exit.
#pragma once

#include <wchar.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvane/platform/front_end.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/real_time.h"
#include "corvane/platform/terminal/block_art.h"
#include "corvane/platform/terminal/curses_key_map.h"
#include "corvane/platform/text_screen.h"

namespace corvane::platform {

class Platform;

class TerminalFrontEnd : public RealTimeFrontEnd {
  public:
    // Starts curses on the controlling terminal; returns null and sets `error` when
    // standard input or output is not a terminal or curses cannot start.
    static std::unique_ptr<TerminalFrontEnd> Open(std::string* error);
    ~TerminalFrontEnd() override;

    void Detach() override;

    void PumpKeys(KeyBuffer& keys) override;
    void ToneQueued(const Tone& tone) override;
    int Finish(int status) override;
    // True while the terminal can hold the 80 x 25 text screen that Finish prints.
    bool KeepsLastScreen() const override;
    std::optional<TerminalLoan> LendTerminal() override;
    void ReclaimTerminal() override;

    // For the benchmark: the number of frames drawn so far.
    long FramesPresented() const { return frames_; }

  private:
    TerminalFrontEnd() : RealTimeFrontEnd(0.020) {}
    bool Start(std::string* error);
    void ReadKeys(int firstTimeoutMs);
    std::string TranslateRead(int status, wint_t ch);
    std::string AfterEscape();
    std::string ReadSequence(wint_t introducer);
    void PresentIfDue() override;
    void WaitForInput(int milliseconds) override;
    double SleepSlice() override;
    bool MustRedraw(double seconds) const override;
    void Draw(double seconds) override;
    std::vector<std::string> LastScreenRows() const;
    bool DrawTooSmall(int needCols, int needRows);
    bool TooSmall() const;
    void DrawText();
    void DrawTextCell(int y, int x, TextCell cell);
    void DrawGraphics();
    void TakePrintedText(const GraphicsScreen& graphics);
    void DrawArtCell(int y, int x, const ArtCell& cell);
    int Pair(int foreground, int background);
    int TextPair(int pcForeground, int pcBackground);
    int ColourForRgb(uint32_t rgb);

    std::vector<std::string> lastScreen_;  // taken when the model goes away
    CursesKeyMap keyMap_;
    double lastKeyCheck_ = -1.0;
    std::vector<uint8_t> shown_;  // graphics pixels with printed text taken out, reused
    std::vector<std::optional<PrintedCell>> printed_;  // the text grid's printed characters
    std::vector<int> shownRows_;                       // the text rows drawn last
    CellDivision division_ = kQuadrants;
    bool colours_ = false;
    bool manyColours_ = false;    // 256 colours: block art uses the xterm cube
    bool brightColours_ = false;  // 16 colours: bright foregrounds without bold
    bool started_ = false;
    bool lent_ = false;  // a program has the terminal
    bool fullRedraw_ = true;
    bool unicode_ = true;            // the locale shows Unicode; otherwise narrow glyphs
    bool tooSmallAtDetach_ = false;  // the terminal was too small when the model went away
    int left_ = -1, top_ = -1;       // where the text screen was drawn last
    long frames_ = 0;
};

}  // namespace corvane::platform
