// Puts the terminal back as it was on every way out of the program: a normal end, a
// run-time failure, exit(), an exception nothing caught, and every signal whose default
// action ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGPIPE). While curses owns
// the screen, standard error is held in a file and written out after the screen is restored,
// so failure messages are not lost on the alternate screen.
#pragma once

namespace corvane::platform {

// Saves the terminal modes; call before curses starts.
void GuardTerminalBegin();

// Takes the escape sequences that undo curses' settings from terminfo and arms the signal
// handlers; call once curses has started.
void GuardTerminalArm();

// Ends curses, restores the saved modes and standard error, and writes out what was sent to
// standard error meanwhile. Safe to call more than once.
void GuardTerminalRestore();

}  // namespace corvane::platform
