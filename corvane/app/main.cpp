// corvane: the Velmora menu shell on the front end chosen by CORVANE_DISPLAY.
#include "corvane/app/corvane_main.h"
#include "corvane/shell/corvane_shell.h"

int main() {
    return corvane::app::CorvaneMain(corvane::shell::RunCorvane);
}
