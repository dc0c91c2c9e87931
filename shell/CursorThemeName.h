#pragma once
#include <string>

// The names of cursor-theme files. A theme n with border width w (0 thin, 1 medium, 2 thick) is the file
// "cursors\n_w.svg"; its thumbnail is "cursors\n.png".

// The theme file a thumbnail stands for at a border width: cursors\3.png at width 1 is cursors\3_1.svg.
std::wstring CursorThemeOfThumbnail(const std::wstring& thumbnail, int width);

// The theme file is one of the thumbnail's widths: cursors\10_2.svg belongs to cursors\10.png, not to
// cursors\1.png.
bool IsThemeOfThumbnail(const std::wstring& theme, const std::wstring& thumbnail);

// The theme at another border width: only a trailing "_<digit>.svg" changes its digit. A name without
// one (a theme of the user's own) has no width variants and is kept as it is.
std::wstring CursorThemeWithWidth(const std::wstring& theme, int width);
