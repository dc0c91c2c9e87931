/*
 * Derives theme file names from thumbnail names by text alone. A ".png" ending, matched without
 * regard to case, is cut off and "_<width>.svg" is appended; a theme's width is changed by
 * rewriting the digit before ".svg".
 */
#include "shell/CursorThemeName.h"

#include <windows.h>

namespace {

constexpr wchar_t ThumbnailExtension[] = L".png";
constexpr wchar_t ThemeExtension[] = L".svg";
// Both extensions have four characters, so one length serves both.
constexpr size_t ExtensionLength = 4;

bool EndsWithNoCase(const std::wstring& text, const wchar_t* tail, size_t tailLength) {
  return text.size() >= tailLength &&
         CompareStringOrdinal(text.c_str() + text.size() - tailLength, static_cast<int>(tailLength), tail,
                              static_cast<int>(tailLength), TRUE) == CSTR_EQUAL;
}

std::wstring WithoutExtension(const std::wstring& thumbnail) {
  if (EndsWithNoCase(thumbnail, ThumbnailExtension, ExtensionLength))
    return thumbnail.substr(0, thumbnail.size() - ExtensionLength);
  return thumbnail;
}

}  // namespace

std::wstring CursorThemeOfThumbnail(const std::wstring& thumbnail, int width) {
  return WithoutExtension(thumbnail) + L"_" + std::to_wstring(width) + ThemeExtension;
}

bool IsThemeOfThumbnail(const std::wstring& theme, const std::wstring& thumbnail) {
  return theme.starts_with(WithoutExtension(thumbnail) + L"_");
}

std::wstring CursorThemeWithWidth(const std::wstring& theme, int width) {
  // "_" digit ".svg": the digit sits five characters from the end.
  const size_t tail = 2 + ExtensionLength;
  // Only widths 0 to 9 fit the single digit; any other width returns the name unchanged.
  if (width < 0 || width > 9 || !EndsWithNoCase(theme, ThemeExtension, ExtensionLength) || theme.size() < tail)
    return theme;
  const size_t digit = theme.size() - ExtensionLength - 1;
  // Example: cursors\3_1.svg has size 15, so digit is 15 - 4 - 1 = 10, which holds '1' after '_';
  // width 2 gives cursors\3_2.svg.
  if (theme[digit - 1] != L'_' || theme[digit] < L'0' || theme[digit] > L'9')
    return theme;
  std::wstring result = theme;
  result[digit] = static_cast<wchar_t>(L'0' + width);
  return result;
}
