// corvane_probe: a small program on the real main and platform that end-to-end tests drive
// with headless scripts. It writes text, numbers and colours, asks for a line, and then
// reacts to single keys: g graphics, 4 forty columns, s sound, q end with status 7,
// f a run-time failure, Esc end with status 0.
#include <string>

#include "corvane/app/corvane_main.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/platform.h"

namespace corvane::platform {
namespace {

void ShowTextAndNumbers(TextScreen& text) {
    text.KeyLegendOff();
    text.Color(14, 1);
    text.Cls();
    text.Print("corvane probe", true);
    text.PrintNumber(5, false);
    text.PrintNumber(-0.5f, false);
    text.PrintNumber(0.5f, false);
    text.PrintNumber(123456789.0f, true);
    text.Color(17, 9);
    text.Print("blinking blue on blue", true);
    text.Color(15, 4);
    text.PrintAt(4, 75, "placement", true);
}

void ShowGraphics(Platform& platform) {
    GraphicsScreen& graphics = platform.Graphics();
    graphics.SetMode(GraphicsMode::k320x200x256);
    graphics.Circle(160, 100, 50, 300);
    graphics.FilledBox(10, 10, 40, 30, 4);
    TextScreen& text = platform.Text();
    text.PrintAt(25, 1, "graphics text");
    platform.Keys().WaitKey();
    platform.Text().SetMode(80);
}

void ShowFortyColumns(Platform& platform) {
    TextScreen& text = platform.Text();
    text.SetMode(40);
    text.Color(10, 0);
    text.PrintAt(10, 30, "forty columns wrap here", true);
    platform.Keys().WaitKey();
    text.SetMode(80);
}

void PlaySounds(Platform& platform) {
    for (int i = 0; i < 3; ++i) platform.Music().Sound(25000, 5);
    platform.Music().Play("T120 L8 C D MB E");
}

int RunProbe(Platform& platform) {
    ShowTextAndNumbers(platform.Text());
    std::string name = platform.Keys().LineInput("Name");
    platform.Text().Print("Hello, " + name, true);
    for (;;) {
        std::string key = platform.Keys().WaitKey();
        if (key == "\x1b") return 0;
        if (key == "g") ShowGraphics(platform);
        if (key == "4") ShowFortyColumns(platform);
        if (key == "s") PlaySounds(platform);
        if (key == "q") platform.EndProgram(7);
        if (key == "f") throw RuntimeFailure("Probe failure");
        platform.Text().Print("key " + key, true);
    }
}

}  // namespace
}  // namespace corvane::platform

int main() {
    return corvane::app::CorvaneMain(corvane::platform::RunProbe);
}
