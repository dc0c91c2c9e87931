#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"

// The icon font's family name: "Segoe Fluent Icons" when installed, else "Segoe MDL2 Assets". Empty
// before InitializeFontUtils and after FinalizeFontUtils.
extern std::wstring SymbolFontName;

inline constexpr wchar_t FluentIconsFontName[] = L"Segoe Fluent Icons";
inline constexpr wchar_t MDL2AssetsFontName[] = L"Segoe MDL2 Assets";

// Chooses the icon font at program start, before GDI+ and the painter; FinalizeFontUtils clears it.
void InitializeFontUtils();
void FinalizeFontUtils();

// The icon font for a list of installed family names (found at any position).
std::wstring ChooseSymbolFontName(const std::vector<std::wstring>& installedFamilies);
// The family names of the fonts installed for the screen.
std::vector<std::wstring> GetScreenFontNames();

// An image source naming an icon: "<icon font>,<size>,<glyph>".
std::wstring GetSymbolFontSource(const std::wstring& Glyph, int Size);

// A GDI+ family that always exists, so that text is never drawn in nothing: the named family, else the
// generic sans-serif family, else the first installed family that GDI+ can make. Needs GDI+ started.
std::unique_ptr<Gdiplus::FontFamily> CreateFontFamilyOrFallback(const std::wstring& name);
// The steps of that fallback; each answers null when its family does not exist.
std::unique_ptr<Gdiplus::FontFamily> TryCreateFontFamily(const std::wstring& name);
std::unique_ptr<Gdiplus::FontFamily> TryCreateGenericSansSerif();
std::unique_ptr<Gdiplus::FontFamily> TryCreateInstalledFontFamily();
