#pragma once
#include <string>

// The character of an icon name such as "Setting" (any letter case) in the system icon font; a blank
// (" ") for a name that is not in the table.
std::wstring GetSymbolGlyph(const std::wstring& Name);
