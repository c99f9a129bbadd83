// corvane: the Velmora menu shell on the front end chosen by CORVANE_DISPLAY.
#include "corvane/app/corvane_main.h"

#ifdef CORVANE_HAVE_SHELL
#include "corvane/shell/corvane_shell.h"
#else
#include "corvane/app/placeholder_screen.h"
#endif

int main() {
    return corvane::app::CorvaneMain(corvane::shell::RunCorvane);
}
