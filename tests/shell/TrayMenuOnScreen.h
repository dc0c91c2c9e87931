#pragma once
// The running program's tray menu as the user meets it: opened by a right click on the icon, its rows
// and their check glyphs on the screen.
#include <windows.h>

#include <cstdint>

#include "tests/common/ProgramRun.h"

// Row 0 "Highlight Cursor" and row 1 "Highlight Keystrokes" from the top; row 3 "Settings..." and
// row 4 "Exit" from the bottom (row 2 is the separator between them).
enum TTrayMenuRow { tmrCursor = 0, tmrKeystrokes = 1, tmrSettings = 3, tmrExit = 4 };

// A right click on the tray icon (sent to the icon's window, as Wine shows no notification area here)
// with the pointer at pointer; the menu's window once it shows, or null.
HWND OpenTrayMenu(const TProgramRun& run, POINT pointer, DWORD timeoutMilliseconds = 5000);
// A row of the open menu at the DPI it was made for, full width.
RECT TrayMenuRow(HWND menu, int row, int dpi);
// Whether a screen pixel shows the light menu's background (F3F3F3). The menu is slightly see-through
// (opacity 250 of 255): over the black desktop it shows a little darker where a compositor blends it.
bool IsLightMenuBackground(uint32_t screenPixel);
// The share of a row's glyph column that is not the light menu background, read from the screen.
double TrayMenuGlyphInk(HWND menu, int row, int dpi);
