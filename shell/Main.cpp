// Tapglow.exe: the tray program.
#include <windows.h>

#include "shell/ProgramMain.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return ProgramMain(); }
