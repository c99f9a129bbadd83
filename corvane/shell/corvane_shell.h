// Entry point of the corvane menu shell, called by main with the platform it has built.
#pragma once

namespace corvane {

class Platform;

// Runs the shell until the program ends; returns the exit status.
int RunCorvane(Platform& platform);

}  // namespace corvane
