// A small program over the window or terminal front end (CORVANE_DISPLAY=window|terminal)
// for the tmux test and the front-end benchmark:
//   keys  - shows the codes of every key on row 5 ("KEY 0 72"), Esc ends; "g" shows a
//           graphics picture until the next key; "b" writes blinking text; "w" switches to
//           40 columns; "c" shows the cursor at row 10, column 20; "x" fails; "q" throws
//           an exception that nothing catches.
//   menu  - a polling loop that rewrites the time on every pass, as the menu does; Esc ends.
//   prompt - the command interpreter's interactive prompt with its blinking cursor; "exit"
//           ends.
//   draw [SECONDS] - draws random lines in 640x480 as fast as it can until Esc (or for
//           SECONDS); prints the frames
//           presented and the lines drawn per second on standard error.
//   latency - window only: feeds 50 key presses into SDL's event queue and measures the
//           time from each press to the presented frame that shows it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/terminal/terminal_front_end.h"
#include "corvane/platform/window/window_front_end.h"

namespace corvane::platform {
namespace {

std::string Codes(const std::string& key) {
    std::string text = "KEY";
    for (unsigned char c : key) text += " " + std::to_string(c);
    return text + "        ";
}

void RunKeys(Platform& p) {
    p.Text().Cls();
    p.Text().Locate(1, 1);
    p.Text().Print("PROBE READY \xC9\xCD\xBB", false);
    for (;;) {
        std::string key = p.Keys().WaitKey();
        p.Text().Locate(5, 1);
        p.Text().Print(Codes(key), false);
        if (key == "\x1b") return;
        if (key == "x") throw RuntimeFailure("Probe failure");
        if (key == "q") throw std::logic_error("probe exception");
        if (key == "b") {
            p.Text().Color(20, 1);
            p.Text().Locate(7, 1);
            p.Text().Print("BLINK", false);
            p.Text().Color(7, 0);
        }
        if (key == "w") {
            p.Text().Locate(8, 1);
            p.Text().Print(std::string(79, '8'), false);
            p.Front().Present();
            p.Text().SetMode(40);
            p.Text().Locate(3, 37);
            p.Text().Print("WIDE", false);
        }
        if (key == "c") {
            p.Text().Locate(10, 20);
            p.Text().ShowCursor(true);
        }
        if (key == "g") {
            GraphicsScreen& g = p.Graphics();
            g.SetMode(GraphicsMode::k640x480x16);
            g.FilledBox(0, 0, 319, 479, 4);
            g.FilledBox(320, 0, 639, 479, 1);
            p.Keys().WaitKey();
            p.Text().SetMode(80);
            p.Text().Print("BACK IN TEXT", false);
        }
    }
}

void RunMenu(Platform& p) {
    p.Text().Cls();
    for (;;) {
        p.Text().Locate(1, 60);
        p.Text().Print(p.Clock().Time(), false);
        std::string key = p.Keys().Poll();
        if (key == "\x1b") return;
        if (!key.empty()) {
            p.Text().Locate(5, 1);
            p.Text().Print(Codes(key), false);
        }
    }
}

void RunDraw(Platform& p, FrontEnd& front, double limit) {
    GraphicsScreen& g = p.Graphics();
    g.SetMode(GraphicsMode::k640x480x16);
    double start = front.Seconds();
    long lines = 0;
    for (;;) {
        for (int i = 0; i < 100; ++i, ++lines) {
            g.LineTo(p.Random().Draw() * 640, p.Random().Draw() * 480,
                     1 + static_cast<int>(p.Random().Draw() * 15));
        }
        if (p.Keys().Poll() == "\x1b") break;
        if (limit > 0 && front.Seconds() - start >= limit) break;
    }
    double seconds = front.Seconds() - start;
    std::fprintf(stderr, "lines per second: %.0f\n", lines / seconds);
}

void RunLatency(Platform& p, FrontEnd& front, WindowFrontEnd& window) {
    p.Text().Cls();
    std::vector<double> delays;
    for (int i = 0; i < 50; ++i) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i % 26);
        long before = window.FramesPresented();
        double start = front.Seconds();
        SDL_PushEvent(&event);
        std::string key = p.Keys().WaitKey();
        p.Text().Locate(5, 1);
        p.Text().Print(Codes(key), false);
        while (window.FramesPresented() == before) p.Keys().Poll();
        delays.push_back(front.Seconds() - start);
        front.Sleep(0.03, false);
    }
    std::sort(delays.begin(), delays.end());
    std::fprintf(stderr, "key to presented frame: median %.2f ms, worst %.2f ms\n",
                 delays[delays.size() / 2] * 1000, delays.back() * 1000);
}

int Run(const std::string& mode, double limit) {
    const char* display = std::getenv("CORVANE_DISPLAY");
    std::string which = display ? display : "terminal";
    std::string error;
    std::unique_ptr<FrontEnd> front;
    WindowFrontEnd* window = nullptr;
    TerminalFrontEnd* terminal = nullptr;
    if (which == "window") {
        WindowOptions options;
        auto opened = WindowFrontEnd::Open(options, &error);
        window = opened.get();
        front = std::move(opened);
    } else {
        auto opened = TerminalFrontEnd::Open(&error);
        terminal = opened.get();
        front = std::move(opened);
    }
    if (!front) {
        std::fprintf(stderr, "front_end_probe: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    double start = front->Seconds();
    {
        Platform platform(*front);
        try {
            if (mode == "menu") {
                RunMenu(platform);
            } else if (mode == "prompt") {
                platform.RunCommand("");
            } else if (mode == "latency" && window != nullptr) {
                RunLatency(platform, *front, *window);
            } else if (mode == "draw") {
                RunDraw(platform, *front, limit);
            } else {
                RunKeys(platform);
            }
        } catch (const ProgramEnd& end) {
            status = end.status;
        } catch (const RuntimeFailure& failure) {
            std::fprintf(stderr, "Run-time failure: %s\n", failure.what());
            status = 1;
        }
    }
    long frames = window ? window->FramesPresented() : terminal->FramesPresented();
    double seconds = front->Seconds() - start;
    status = front->Finish(status);
    if (mode == "draw") std::fprintf(stderr, "frames per second: %.1f\n", frames / seconds);
    return status;
}

}  // namespace
}  // namespace corvane::platform

int main(int argc, char** argv) {
    return corvane::platform::Run(argc > 1 ? argv[1] : "keys", argc > 2 ? std::atof(argv[2]) : 0.0);
}
