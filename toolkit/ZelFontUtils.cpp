/*
 * Chooses the icon font once from the screen's font families and keeps its name in a global;
 * GetSymbolFontSource puts that name into image source strings. GDI+ families are made through a
 * three-step fallback. Every step passes its result through KeepIfValid, so a family that failed
 * or is not available becomes null.
 */
#include "toolkit/ZelFontUtils.h"

#include <windows.h>

#include <algorithm>

#include "platform/win/GdiHandles.h"

std::wstring SymbolFontName;

namespace {

int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
  // Returning nonzero keeps the enumeration going. The vector arrives through the LPARAM.
  reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(font->lfFaceName);
  return 1;
}

std::unique_ptr<Gdiplus::FontFamily> KeepIfValid(std::unique_ptr<Gdiplus::FontFamily> family) {
  if (!family || family->GetLastStatus() != Gdiplus::Ok || !family->IsAvailable())
    return nullptr;
  return family;
}

}  // namespace

std::vector<std::wstring> GetScreenFontNames() {
  std::vector<std::wstring> names;
  const TWindowDC screen = BorrowWindowDC(nullptr);
  // Without a screen DC the list is empty, and ChooseSymbolFontName then picks the MDL2 font.
  if (!screen)
    return names;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(screen.Get().DC, &query, CollectFamily, reinterpret_cast<LPARAM>(&names), 0);
  // DEFAULT_CHARSET lists a family once for each character set it supports, so names repeat;
  // sorting and then unique leaves each name once.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::wstring ChooseSymbolFontName(const std::vector<std::wstring>& installedFamilies) {
  const bool fluent =
      std::find(installedFamilies.begin(), installedFamilies.end(), FluentIconsFontName) != installedFamilies.end();
  return fluent ? FluentIconsFontName : MDL2AssetsFontName;
}

void InitializeFontUtils() { SymbolFontName = ChooseSymbolFontName(GetScreenFontNames()); }

void FinalizeFontUtils() { SymbolFontName.clear(); }

std::wstring GetSymbolFontSource(const std::wstring& Glyph, int Size) {
  return SymbolFontName + L"," + std::to_wstring(Size) + L"," + Glyph;
}

std::unique_ptr<Gdiplus::FontFamily> TryCreateFontFamily(const std::wstring& name) {
  return KeepIfValid(std::make_unique<Gdiplus::FontFamily>(name.c_str()));
}

std::unique_ptr<Gdiplus::FontFamily> TryCreateGenericSansSerif() {
  // Asked through the flat API: the C++ wrapper caches the generic family in a global that outlives
  // GDI+. The family is looked up again by its name, so the object we return is our own.
  Gdiplus::GpFontFamily* generic = nullptr;
  // The generic family is deleted before the family is made again by name.
  if (Gdiplus::DllExports::GdipGetGenericFontFamilySansSerif(&generic) != Gdiplus::Ok || !generic)
    return nullptr;
  wchar_t name[LF_FACESIZE] = {};
  const bool named = Gdiplus::DllExports::GdipGetFamilyName(generic, name, LANG_NEUTRAL) == Gdiplus::Ok;
  Gdiplus::DllExports::GdipDeleteFontFamily(generic);
  return named ? TryCreateFontFamily(name) : nullptr;
}

std::unique_ptr<Gdiplus::FontFamily> TryCreateInstalledFontFamily() {
  Gdiplus::InstalledFontCollection installed;
  const INT count = installed.GetFamilyCount();
  if (count <= 0)
    return nullptr;
  // Default-constructed families that GetFamilies fills; found may be fewer than count.
  std::vector<Gdiplus::FontFamily> families(count);
  INT found = 0;
  if (installed.GetFamilies(count, families.data(), &found) != Gdiplus::Ok)
    return nullptr;
  for (INT i = 0; i < found; ++i) {
    wchar_t name[LF_FACESIZE] = {};
    if (families[i].GetFamilyName(name) != Gdiplus::Ok)
      continue;
    // The first installed family that GDI+ can make by name wins; families it cannot make are
    // skipped.
    if (auto family = TryCreateFontFamily(name))
      return family;
  }
  return nullptr;
}

std::unique_ptr<Gdiplus::FontFamily> CreateFontFamilyOrFallback(const std::wstring& name) {
  if (auto family = TryCreateFontFamily(name))
    return family;
  if (auto family = TryCreateGenericSansSerif())
    return family;
  return TryCreateInstalledFontFamily();
}
