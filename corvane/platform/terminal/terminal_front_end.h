// The terminal front end: shows the model with ncursesw (code page 437 as Unicode, the 16
// colours, blink, cursor; graphics modes as half-block art), reads keys through ncurses'
// own key decoding, keeps tone durations in silence, and restores the terminal on every exit.
#pragma once

#include <wchar.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "corvane/platform/front_end.h"
#include "corvane/platform/terminal/curses_key_map.h"
#include "corvane/platform/window/real_time.h"

namespace corvane {

class Platform;

class TerminalFrontEnd : public FrontEnd {
  public:
    // Starts curses on the controlling terminal; returns null and sets `error` when
    // standard input or output is not a terminal or curses cannot start.
    static std::unique_ptr<TerminalFrontEnd> Open(std::string* error);
    ~TerminalFrontEnd() override;

    void Attach(Platform& platform) override;
    void Detach() override;

    double LocalSeconds() override;
    double Seconds() override;
    void PumpKeys(KeyBuffer& keys) override;
    void Sleep(double seconds, bool untilKey) override;
    void PictureChanged() override;
    void Present() override;
    void ToneQueued(const Tone& tone) override;
    int Finish(int status) override;

    // For the benchmark: the number of frames drawn so far.
    long FramesPresented() const { return frames_; }

  private:
    TerminalFrontEnd() = default;
    bool Start(std::string* error);
    void ReadKeys(int first_timeout_ms);
    std::string TranslateRead(int status, wint_t ch);
    std::string AfterEscape();
    void DiscardSequence(bool control_sequence);
    void PresentIfDue();
    std::vector<std::string> LastScreenRows() const;
    void NoteGraphicsChanges();
    void Draw();
    bool DrawTooSmall(int need_cols, int need_rows);
    void DrawText();
    void DrawGraphics();
    int TextPair(int pc_foreground, int pc_background);
    int ColourForRgb(uint32_t rgb);

    const Platform* platform_ = nullptr;
    std::vector<std::string> last_screen_;  // taken when the model goes away
    uint64_t graphics_version_ = 0;
    CursesKeyMap key_map_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    FramePacer pacer_{0.020};
    std::deque<std::string> pending_keys_;
    double last_key_check_ = -1.0;
    std::vector<uint32_t> rgb_;    // graphics pixels as 0xRRGGBB, reused between frames
    bool many_colours_ = false;    // 256 colours: block art uses the xterm cube
    bool bright_colours_ = false;  // 16 colours: bright foregrounds without bold
    bool started_ = false;
    bool full_redraw_ = true;
    long frames_ = 0;
};

}  // namespace corvane
