// Runs the window front end on SDL's dummy video driver and compares the pixels it
// presents with the model: glyph cells, blinking in both phases, the cursor, the border
// frame, the even 4:3 scaling of every mode, the smallest window, redrawing only what
// changed, keys, closing, the last screen kept after the end, and screenshots.
#include "corvane/platform/window/window_front_end.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/graphics/palettes.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/program_end.h"
#include "corvane/platform/window/picture_fit.h"

namespace corvane::platform {
namespace {

uint32_t TextRgb(int colour) {
    return 0xFF000000 | ToRgb888(TextColour(colour));
}

// What an evenly scaled picture shows at destination pixel (dx, dy) when `sw` x `sh` source
// pixels `source(sx, sy)` are spread over `dw` x `dh`: the average of the source pixels
// the destination pixel covers, weighted by the share covered.
template <typename Source>
uint32_t AreaAverage(Source source, int sw, int sh, int dw, int dh, int dx, int dy) {
    double x0 = static_cast<double>(dx) * sw / dw, x1 = (dx + 1.0) * sw / dw;
    double y0 = static_cast<double>(dy) * sh / dh, y1 = (dy + 1.0) * sh / dh;
    double sum[3] = {0, 0, 0};
    for (int sy = static_cast<int>(y0); sy < y1; ++sy) {
        double wy = std::min(y1, sy + 1.0) - std::max(y0, static_cast<double>(sy));
        for (int sx = static_cast<int>(x0); sx < x1; ++sx) {
            double w = wy * (std::min(x1, sx + 1.0) - std::max(x0, static_cast<double>(sx)));
            uint32_t p = source(sx, sy);
            for (int c = 0; c < 3; ++c) sum[c] += w * ((p >> (8 * c)) & 0xFF);
        }
    }
    double area = (x1 - x0) * (y1 - y0);
    uint32_t out = 0xFF000000;
    for (int c = 0; c < 3; ++c) out |= static_cast<uint32_t>(std::lround(sum[c] / area)) << (8 * c);
    return out;
}

// Pixels equal within rounding (2 of 255 per channel).
::testing::AssertionResult NearPixel(uint32_t got, uint32_t want) {
    for (int c = 0; c < 3; ++c) {
        int a = (got >> (8 * c)) & 0xFF, b = (want >> (8 * c)) & 0xFF;
        if (std::abs(a - b) > 2) {
            return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
        }
    }
    return ::testing::AssertionSuccess();
}

class WindowFrontEndTest : public ::testing::Test {
  protected:
    void SetUp() override { Open(ScaleRule::kFit); }

    void Open(ScaleRule rule) {
        // SDL's dummy video driver: an invisible window with a software frame buffer, so
        // the presented pixels can be read back exactly. (The offscreen driver works too,
        // but its EGL libraries leak under the sanitizer build, and an offscreen GL surface
        // does not grow with the window.)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowOptions options;
        options.sound = false;
        options.hidden = true;
        options.initialFactor = 1;
        options.exitHoldSeconds = 0;
        options.scale = rule;
        std::string error;
        front_ = WindowFrontEnd::Open(options, &error);
        ASSERT_NE(front_, nullptr) << error;
        platform_ = std::make_unique<Platform>(*front_);
        rom_ = CharacterRom::Shared();
    }

    void Resize(int w, int h) {
        SDL_Window* window = SDL_GetWindowFromID(1);
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window, w, h);
        KeyBuffer keys;
        front_->PumpKeys(keys);  // the window hears of its new size
    }

    void TearDown() override {
        platform_.reset();
        front_.reset();
    }

    void Show(double seconds) {
        front_->CapturePresentedPixels(true);
        front_->PresentAt(seconds);
        shown_ = front_->CapturedPixels();
        width_ = front_->CapturedWidth();
        height_ = front_->CapturedHeight();
        ASSERT_FALSE(shown_.empty());
        rect_ = front_->PictureRect();
    }

    uint32_t Presented(int x, int y) const { return shown_[static_cast<size_t>(y) * width_ + x]; }

    // Checks every presented pixel that shows only source pixels of the text cell at
    // 1-based `row`, `column` against the area average of `expected(x, y)` for source pixel
    // (x, y) within the cell.
    template <typename Expected>
    void ExpectTextCell(int row, int column, int cellWidth, Expected expected) {
        int x0 = (column - 1) * cellWidth, y0 = (row - 1) * 16;
        auto source = [&](int sx, int sy) { return expected(sx - x0, sy - y0); };
        int checked = 0;
        for (int dy = 0; dy < rect_.h; ++dy) {
            double top = static_cast<double>(dy) * kTextHeight / rect_.h;
            double bottom = (dy + 1.0) * kTextHeight / rect_.h;
            if (top < y0 || bottom > y0 + 16) continue;
            for (int dx = 0; dx < rect_.w; ++dx) {
                double left = static_cast<double>(dx) * kTextWidth / rect_.w;
                double right = (dx + 1.0) * kTextWidth / rect_.w;
                if (left < x0 || right > x0 + cellWidth) continue;
                uint32_t want =
                    AreaAverage(source, kTextWidth, kTextHeight, rect_.w, rect_.h, dx, dy);
                ASSERT_TRUE(NearPixel(Presented(rect_.x + dx, rect_.y + dy), want))
                    << "at " << dx << "," << dy;
                ++checked;
            }
        }
        EXPECT_GE(checked, cellWidth * 16);
    }

    bool GlyphPixel(uint8_t character, int x, int y) const {
        uint16_t row9 = NineColumnRow(character, rom_->Row(GlyphSize::k8x16, character, y));
        return (row9 >> (8 - x)) & 1;
    }

    std::unique_ptr<WindowFrontEnd> front_;
    std::unique_ptr<Platform> platform_;
    std::shared_ptr<const CharacterRom> rom_;
    std::vector<uint32_t> shown_;
    int width_ = 0, height_ = 0;
    PixelRect rect_;
};

TEST_F(WindowFrontEndTest, TextModeIs720x400ShownAtFourByThreeInsideTheBorder) {
    platform_->Text().Border(4);
    Show(0.0);
    EXPECT_EQ(width_, 720) << "the window opens as large as the picture at factor 1";
    EXPECT_EQ(height_, 540);
    Resize(800, 600);
    Show(0.0);
    EXPECT_EQ(rect_.w, 800);
    EXPECT_EQ(rect_.h, 600);
    Resize(900, 600);
    Show(0.0);
    EXPECT_EQ(rect_.w, 800);
    EXPECT_EQ(rect_.h, 600);
    EXPECT_EQ(rect_.x, 50);
    EXPECT_EQ(rect_.y, 0);
    EXPECT_EQ(Presented(0, 0), TextRgb(4));
    EXPECT_EQ(Presented(width_ - 1, height_ - 1), TextRgb(4));
    EXPECT_EQ(Presented(rect_.x - 1, rect_.y + 10), TextRgb(4));
    EXPECT_EQ(Presented(rect_.x + rect_.w, rect_.y + 10), TextRgb(4));
    EXPECT_EQ(Presented(rect_.x, rect_.y), TextRgb(0));
}

TEST_F(WindowFrontEndTest, GlyphCellMatchesTheCharacterRom) {
    TextScreen& text = platform_->Text();
    text.Color(14, 1);
    text.Locate(3, 5);
    text.Print("A\xC4\xB3", false);  // a letter, a line character (9th column repeats), a bar
    Show(0.0);
    const uint8_t characters[3] = {'A', 0xC4, 0xB3};
    for (int i = 0; i < 3; ++i) {
        ExpectTextCell(3, 5 + i, 9, [&](int x, int y) {
            return GlyphPixel(characters[i], x, y) ? TextRgb(14) : TextRgb(1);
        });
    }
    // The ninth column: repeats the eighth for 196 (─), blank for 179 (│).
    int repeated = 0;
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(GlyphPixel(0xC4, 8, y), GlyphPixel(0xC4, 7, y)) << y;
        EXPECT_FALSE(GlyphPixel(0xB3, 8, y)) << y;
        repeated += GlyphPixel(0xC4, 8, y);
    }
    EXPECT_GT(repeated, 0);
}

TEST_F(WindowFrontEndTest, BlinkingCellShowsInOnePhaseAndNotTheOther) {
    TextScreen& text = platform_->Text();
    text.Color(20, 1);  // blinking red on blue
    text.Locate(10, 40);
    text.Print("B", false);
    Show(0.0);  // first phase: shown
    ExpectTextCell(10, 40, 9,
                   [&](int x, int y) { return GlyphPixel('B', x, y) ? TextRgb(4) : TextRgb(1); });
    Show(0.3);  // second phase (0.27-0.53 s): background only
    ExpectTextCell(10, 40, 9, [&](int, int) { return TextRgb(1); });
    Show(0.55);  // first phase again
    ExpectTextCell(10, 40, 9,
                   [&](int x, int y) { return GlyphPixel('B', x, y) ? TextRgb(4) : TextRgb(1); });
}

TEST_F(WindowFrontEndTest, CursorBlinksTwiceAsFastAsText) {
    TextScreen& text = platform_->Text();
    text.Color(7, 0);
    text.Locate(2, 2);
    text.ShowCursor(true);
    auto withCursor = [&](int, int y) {
        return y >= kCursorFirstRow && y <= kCursorLastRow ? TextRgb(7) : TextRgb(0);
    };
    Show(0.0);
    ExpectTextCell(2, 2, 9, withCursor);
    Show(0.15);  // cursor phases are 0.133 s long
    ExpectTextCell(2, 2, 9, [&](int, int) { return TextRgb(0); });
    Show(0.28);
    ExpectTextCell(2, 2, 9, withCursor);
}

TEST_F(WindowFrontEndTest, FortyColumnCellsAreDoubleWidth) {
    TextScreen& text = platform_->Text();
    text.SetMode(40);
    text.Color(15, 2);
    text.Locate(1, 40);
    text.Print("Z", false);
    Show(0.0);
    ExpectTextCell(1, 40, 18, [&](int x, int y) {
        return GlyphPixel('Z', x / 2, y) ? TextRgb(15) : TextRgb(2);
    });
}

struct GraphicsCase {
    GraphicsMode mode;
    int width;
    int height;
    int windowW;
    int windowH;
    ScaleRule rule;
    int pictureW;  // the picture's width in the window
};

class WindowGraphicsTest : public WindowFrontEndTest,
                           public ::testing::WithParamInterface<GraphicsCase> {
  protected:
    void SetUp() override { Open(GetParam().rule); }
};

TEST_P(WindowGraphicsTest, PixelsScaledAtFourByThreeAsTheRuleSays) {
    const GraphicsCase& c = GetParam();
    GraphicsScreen& g = platform_->Graphics();
    g.SetMode(c.mode);
    g.FilledBox(10, 10, 40, 30, 4);
    g.Line(0, c.height - 1, c.width - 1, 0, 14);
    g.Pset(c.width - 1, c.height - 1, 9);
    g.Circle(c.width / 2, c.height / 2, 20, 2);
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, c.windowW, c.windowH);
    KeyBuffer keys;
    front_->PumpKeys(keys);  // the window hears of its new size
    Show(0.0);
    ASSERT_EQ(width_, c.windowW);
    EXPECT_EQ(rect_.w, c.pictureW);
    EXPECT_EQ(rect_.w * 3, rect_.h * 4);
    auto source = [&](int sx, int sy) { return 0xFF000000 | g.Rgb(g.PixelAt(sx, sy)); };
    for (int dy = 0; dy < rect_.h; ++dy) {
        for (int dx = 0; dx < rect_.w; ++dx) {
            uint32_t want = AreaAverage(source, c.width, c.height, rect_.w, rect_.h, dx, dy);
            ASSERT_TRUE(NearPixel(Presented(rect_.x + dx, rect_.y + dy), want)) << dx << "," << dy;
        }
    }
    EXPECT_EQ(Presented(rect_.x + rect_.w - 1, rect_.y + rect_.h - 1), 0xFF000000 | g.Rgb(9));
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowGraphicsTest,
                         ::testing::Values(GraphicsCase{GraphicsMode::k640x480x16, 640, 480, 1300,
                                                        1000, ScaleRule::kFit, 1300},
                                           GraphicsCase{GraphicsMode::k320x200x256, 320, 200, 1000,
                                                        800, ScaleRule::kFit, 1000},
                                           GraphicsCase{GraphicsMode::k640x350x16, 640, 350, 720,
                                                        540, ScaleRule::kFit, 720},
                                           GraphicsCase{GraphicsMode::k640x480x16, 640, 480, 1300,
                                                        1000, ScaleRule::kWholeFactors, 1280},
                                           GraphicsCase{GraphicsMode::k320x200x256, 320, 200, 1000,
                                                        800, ScaleRule::kWholeFactors, 960},
                                           GraphicsCase{GraphicsMode::k640x350x16, 640, 350, 720,
                                                        540, ScaleRule::kWholeFactors, 640}));

// Rows of alternating colour in 640x350 (stretched by 1.37 to 4:3): the apparent height of
// each source row, read off the presented pixels (an output row between a white and a black
// row is as bright as the white row's share of it), is the same for every row.
class WindowEvenRowsTest : public WindowFrontEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowEvenRowsTest, EverySourceRowLooksTheSameHeight) {
    GraphicsScreen& g = platform_->Graphics();
    g.SetMode(GraphicsMode::k640x350x16);
    for (int y = 0; y < 350; y += 2) g.Line(0, y, 639, y, 15);
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, GetParam(), GetParam() * 3 / 4);
    KeyBuffer keys;
    front_->PumpKeys(keys);
    Show(0.0);
    uint32_t white = 0xFF000000 | g.Rgb(15), black = 0xFF000000 | g.Rgb(0);
    ASSERT_NE(white & 0xFF, black & 0xFF);
    std::vector<double> height(350, 0.0);
    for (int dy = 0; dy < rect_.h; ++dy) {
        uint32_t p = Presented(rect_.x + rect_.w / 2, rect_.y + dy);
        double share =
            ((p & 0xFF) - (black & 0xFF)) / static_cast<double>((white & 0xFF) - (black & 0xFF));
        int top = dy * 350 / rect_.h;  // the first source row this output row covers
        height[top] += top % 2 == 0 ? share : 1 - share;
        if (top + 1 < 350) height[top + 1] += top % 2 == 0 ? 1 - share : share;
    }
    double expected = rect_.h / 350.0;
    auto [low, high] = std::minmax_element(height.begin(), height.end());
    EXPECT_NEAR(*low, expected, 0.03) << "row " << low - height.begin();
    EXPECT_NEAR(*high, expected, 0.03) << "row " << high - height.begin();
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, WindowEvenRowsTest, ::testing::Values(720, 1300, 2000));

TEST_F(WindowFrontEndTest, WindowIsNeverSmallerThanTheTextPictureAtFourByThree) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 400, 300);
    KeyBuffer keys;
    front_->PumpKeys(keys);
    Show(0.0);
    EXPECT_GE(width_, 720);
    EXPECT_GE(height_, 540);
    EXPECT_EQ(rect_.w, 720);
    EXPECT_EQ(rect_.h, 540);
}

// Only what changed since the last frame is scaled and sent again; the result is the same
// as drawing everything.
TEST_F(WindowFrontEndTest, ChangedCellsRedrawnAsAWholeFrameWouldBe) {
    TextScreen& text = platform_->Text();
    text.Color(14, 1);
    text.Cls();
    Show(0.0);
    text.Locate(12, 30);
    text.Print("Opts", false);
    long before = front_->FramesPresented();
    Show(0.0);
    EXPECT_EQ(front_->FramesPresented(), before + 1);
    for (int i = 0; i < 4; ++i) {
        ExpectTextCell(12, 30 + i, 9, [&](int x, int y) {
            return GlyphPixel("Opts"[i], x, y) ? TextRgb(14) : TextRgb(1);
        });
    }
    std::vector<uint32_t> partial = shown_;
    SDL_Window* window = SDL_GetWindowFromID(1);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_SetWindowSize(window, w + 2, h);  // a new size draws everything
    SDL_SetWindowSize(window, w, h);
    KeyBuffer keys;
    front_->PumpKeys(keys);
    Show(0.0);
    EXPECT_EQ(shown_, partial);
    Show(0.0);  // nothing changed: nothing is presented
    EXPECT_EQ(front_->FramesPresented(), before + 2);
}

Uint32 PushEscape(Uint32, void*) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
    return 0;
}

// The program ends; the window keeps its last screen until a key comes (here after 0.3 s),
// for `exitHoldSeconds` at most, and at once when the window was closed.
class WindowExitTest : public ::testing::Test {
  protected:
    void Open(double holdSeconds) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowOptions options;
        options.sound = false;
        options.hidden = true;
        options.initialFactor = 1;
        options.exitHoldSeconds = holdSeconds;
        std::string error;
        front_ = WindowFrontEnd::Open(options, &error);
        ASSERT_NE(front_, nullptr) << error;
        platform_ = std::make_unique<Platform>(*front_);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    }
    void TearDown() override {
        platform_.reset();
        front_.reset();
        SDL_QuitSubSystem(SDL_INIT_TIMER);
    }
    // Ends the program (the model goes away first, as in corvane) and times Finish.
    double FinishSeconds() {
        platform_.reset();
        double start = front_->Seconds();
        EXPECT_EQ(front_->Finish(0), 0);
        return front_->Seconds() - start;
    }
    std::unique_ptr<WindowFrontEnd> front_;
    std::unique_ptr<Platform> platform_;
};

TEST_F(WindowExitTest, LastScreenStaysUntilAKeyIsPressed) {
    Open(5.0);
    platform_->Text().Color(15, 4);
    platform_->Text().Cls();
    platform_->Text().Print("Thank you for trying", false);
    front_->CapturePresentedPixels(true);
    SDL_AddTimer(300, PushEscape, nullptr);
    double held = FinishSeconds();
    EXPECT_GE(held, 0.25);
    EXPECT_LT(held, 2.0);
    // What the window showed while it waited: the exit screen's colours.
    const std::vector<uint32_t>& shown = front_->CapturedPixels();
    ASSERT_FALSE(shown.empty());
    PixelRect r = front_->PictureRect();
    EXPECT_EQ(shown[static_cast<size_t>(r.y + r.h - 1) * front_->CapturedWidth() + r.x],
              TextRgb(4));
}

TEST_F(WindowExitTest, WithoutAKeyTheWindowClosesAfterTheHold) {
    Open(0.5);
    SDL_Event early{};
    early.type = SDL_KEYDOWN;
    early.key.keysym.scancode = SDL_SCANCODE_A;
    early.key.timestamp = SDL_GetTicks();
    SDL_PushEvent(&early);  // typed for the program, before the last screen showed
    SDL_Delay(5);
    double held = FinishSeconds();
    EXPECT_GE(held, 0.45);
    EXPECT_LT(held, 1.5);
}

TEST_F(WindowExitTest, ClosedWindowIsNotHeld) {
    Open(5.0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    KeyBuffer keys;
    EXPECT_THROW(front_->PumpKeys(keys), ProgramEnd);
    EXPECT_LT(FinishSeconds(), 0.5);
}

SDL_Event KeyEvent(SDL_Scancode code, Uint16 mod, bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
    event.key.state = SDL_PRESSED;
    return event;
}

TEST_F(WindowFrontEndTest, KeysArriveInOrderWithRepeatsAndNothingDoubled) {
    SDL_Event events[] = {KeyEvent(SDL_SCANCODE_UP, 0, false),
                          KeyEvent(SDL_SCANCODE_UP, 0, true),  // held down: repeat
                          KeyEvent(SDL_SCANCODE_A, KMOD_LSHIFT, false),
                          KeyEvent(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, false),  // no key
                          KeyEvent(SDL_SCANCODE_F12, 0, false),
                          KeyEvent(SDL_SCANCODE_RETURN, 0, false)};
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    KeyBuffer keys;
    front_->PumpKeys(keys);
    ASSERT_EQ(keys.Size(), 5u);
    EXPECT_EQ(keys.Pop(), ExtendedKey(72));
    EXPECT_EQ(keys.Pop(), ExtendedKey(72));
    EXPECT_EQ(keys.Pop(), "A");
    EXPECT_EQ(keys.Pop(), ExtendedKey(134));
    EXPECT_EQ(keys.Pop(), "\r");
    front_->PumpKeys(keys);
    EXPECT_TRUE(keys.Empty());
}

TEST_F(WindowFrontEndTest, AltEnterTogglesFullScreenAndIsNoKey) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    KeyBuffer keys;
    for (bool expected : {true, false}) {
        SDL_Event e = KeyEvent(SDL_SCANCODE_RETURN, KMOD_LALT, false);
        SDL_PushEvent(&e);
        front_->PumpKeys(keys);
        EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0, expected);
    }
    EXPECT_TRUE(keys.Empty());
}

// A bare Xvfb has no window manager to make a window full screen: Alt+Enter leaves the
// window as it is, its frame as large as before, and standard error says so once. Needs a
// real X display: run under Xvfb with CORVANE_TEST_X11=1 (its own CTest entry does).
TEST(WindowFullScreenX11, WithoutAWindowManagerTheWindowStaysAndSaysSoOnce) {
    if (std::getenv("CORVANE_TEST_X11") == nullptr) GTEST_SKIP() << "needs Xvfb";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    WindowOptions options;
    options.sound = false;
    options.initialFactor = 1;
    std::string error;
    std::unique_ptr<WindowFrontEnd> front = WindowFrontEnd::Open(options, &error);
    ASSERT_NE(front, nullptr) << error;
    Platform platform(*front);
    front->CapturePresentedPixels(true);
    front->PresentAt(0);
    int windowedW = front->CapturedWidth(), windowedH = front->CapturedHeight();
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    KeyBuffer keys;
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        SDL_Event e = KeyEvent(SDL_SCANCODE_RETURN, KMOD_LALT, false);
        SDL_PushEvent(&e);
        front->PumpKeys(keys);
        SDL_Delay(100);
        front->PumpKeys(keys);
        EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    }
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("full screen"), std::string::npos) << said;
    front->PresentAt(0);
    EXPECT_EQ(front->CapturedWidth(), windowedW);
    EXPECT_EQ(front->CapturedHeight(), windowedH);
    EXPECT_TRUE(keys.Empty());
}

TEST_F(WindowFrontEndTest, SleepUntilKeyReturnsEarlyAndKeepsTheKey) {
    SDL_Event e = KeyEvent(SDL_SCANCODE_ESCAPE, 0, false);
    SDL_PushEvent(&e);
    double before = front_->Seconds();
    front_->Sleep(5.0, true);
    EXPECT_LT(front_->Seconds() - before, 1.0);
    KeyBuffer keys;
    front_->PumpKeys(keys);
    EXPECT_EQ(keys.Pop(), "\x1b");
}

TEST_F(WindowFrontEndTest, ClosingTheWindowEndsWithStatusZero) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    KeyBuffer keys;
    try {
        front_->PumpKeys(keys);
        FAIL() << "closing the window did not end the program";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
}

TEST_F(WindowFrontEndTest, ScreenshotIsThePictureAsPng) {
    platform_->Text().Color(15, 4);
    platform_->Text().Cls();
    Show(0.0);
    std::string path =
        ::testing::TempDir() + "corvane-window-shot-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(front_->SaveScreenshot(path));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 720u);
    EXPECT_EQ(image.height, 400u);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    uint32_t red = ToRgb888(TextColour(4));
    EXPECT_EQ(rgb[0], (red >> 16) & 0xFF);
    EXPECT_EQ(rgb[1], (red >> 8) & 0xFF);
    EXPECT_EQ(rgb[2], red & 0xFF);
    std::remove(path.c_str());
}

TEST_F(WindowFrontEndTest, CtrlF12WritesAScreenshotIntoTheCurrentDirectory) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / ("corvane-shots-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path before = fs::current_path();
    fs::current_path(dir);
    SDL_Event events[] = {KeyEvent(SDL_SCANCODE_F12, KMOD_LCTRL, false),
                          KeyEvent(SDL_SCANCODE_PRINTSCREEN, 0, false)};
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    KeyBuffer keys;
    front_->PumpKeys(keys);
    fs::current_path(before);
    EXPECT_TRUE(keys.Empty()) << "the screenshot keys reached the program";
    int shots = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().extension(), ".png");
        EXPECT_EQ(entry.path().filename().string().rfind("corvane-", 0), 0u);
        EXPECT_GT(entry.file_size(), 100u);
        ++shots;
    }
    EXPECT_EQ(shots, 2);
    fs::remove_all(dir);
}

TEST_F(WindowFrontEndTest, TonesAreAcceptedWithoutASoundDevice) {
    Tone tone{front_->Seconds(), 440.0f, 0.05};
    front_->ToneQueued(tone);  // no device opened: nothing to play, nothing to fail
    EXPECT_EQ(front_->Finish(7), 7);
}

}  // namespace
}  // namespace corvane::platform

namespace corvane::platform {
namespace {

// Lengths of the runs of sounding (non-zero) and silent samples, in order, starting with
// the first sounding sample.
std::vector<std::pair<bool, long>> SampleRuns(const std::vector<int16_t>& samples) {
    std::vector<std::pair<bool, long>> runs;
    size_t i = 0;
    while (i < samples.size() && samples[i] == 0) ++i;
    for (; i < samples.size(); ++i) {
        bool sounding = samples[i] != 0;
        if (runs.empty() || runs.back().first != sounding) runs.push_back({sounding, 0});
        ++runs.back().second;
    }
    return runs;
}

int SignChanges(const std::vector<int16_t>& samples, size_t begin, size_t count) {
    int changes = 0;
    for (size_t i = begin + 1; i < begin + count; ++i) {
        if ((samples[i] > 0) != (samples[i - 1] > 0)) ++changes;
    }
    return changes;
}

// SDL's disk audio driver writes what the sound device would play into a file, in real
// time, so the tone queue can be checked sample by sample.
TEST(WindowSound, TonesPlayAsSquareWavesOfExactLengthWithInaudibleOnesSilent) {
    // A name of this process: other runs of the test on the machine write their own file.
    std::string path =
        ::testing::TempDir() + "corvane-window-sound-" + std::to_string(getpid()) + ".raw";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    WindowOptions options;
    options.hidden = true;
    options.initialFactor = 1;
    options.exitHoldSeconds = 0;
    std::string error;
    std::unique_ptr<WindowFrontEnd> front = WindowFrontEnd::Open(options, &error);
    ASSERT_NE(front, nullptr) << error;
    ASSERT_TRUE(front->SoundOpen());
    double start = front->Seconds() + 0.05;
    front->ToneQueued(Tone{start, 1000.0f, 0.2});
    front->ToneQueued(Tone{start + 0.2, 25000.0f, 0.1});  // inaudible: silence
    front->ToneQueued(Tone{start + 0.3, 500.0f, 0.25});
    front->Sleep(1.0, false);
    front->Finish(0);
    front.reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<int16_t> samples(44100 * 2);
    samples.resize(std::fread(samples.data(), sizeof(int16_t), samples.size(), file));
    std::fclose(file);
    std::remove(path.c_str());

    std::vector<std::pair<bool, long>> runs = SampleRuns(samples);
    ASSERT_GE(runs.size(), 4u) << "got " << samples.size() << " samples";
    EXPECT_EQ(runs[0], std::make_pair(true, 8820L));   // 0.2 s at 44100 Hz
    EXPECT_EQ(runs[1], std::make_pair(false, 4410L));  // 0.1 s of silence
    EXPECT_EQ(runs[2], std::make_pair(true, 11025L));  // 0.25 s
    EXPECT_FALSE(runs[3].first);
    size_t first = std::find_if(samples.begin(), samples.end(), [](int16_t v) { return v != 0; }) -
                   samples.begin();
    // Two level changes per period: 1000 Hz for 0.2 s, then 500 Hz for 0.25 s.
    EXPECT_NEAR(SignChanges(samples, first, 8820), 400, 1);
    EXPECT_NEAR(SignChanges(samples, first + 8820 + 4410, 11025), 250, 1);
}

}  // namespace
}  // namespace corvane::platform
