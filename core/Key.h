#pragma once
#include <string>

#include "platform/gdiplus/GdiPlus.h"

// How a key is drawn: its caption, one glyph letter of the "keysymbols" font (empty for none) and the
// drawing flags. A value: copying it copies the strings.
struct TKeyData {
  std::wstring Caption;
  std::wstring Symbol;
  Gdiplus::StringAlignment SymbolAlign = Gdiplus::StringAlignmentNear;  // stored and copied, not drawn by
  bool HasMargin = false;   // caption and symbol get an extra pad of a third of the cap height
  bool SymbolOnly = false;  // only the symbol, large and centred

  TKeyData() = default;
  TKeyData(std::wstring aCaption, std::wstring aSymbol, Gdiplus::StringAlignment aSymbolAlign, bool aHasMargin,
           bool aSymbolOnly)
      : Caption(std::move(aCaption)),
        Symbol(std::move(aSymbol)),
        SymbolAlign(aSymbolAlign),
        HasMargin(aHasMargin),
        SymbolOnly(aSymbolOnly) {}

  bool operator==(const TKeyData&) const = default;
};

// One cap of the key bar. Position and size are overwritten by every layout; Caption (which may carry
// a "Ctrl+" prefix when chords are grouped), not Data.Caption, is what is measured and drawn.
class TKey {
public:
  float Top = 0;
  float Left = 0;
  float Width = 24.0f;
  float Height = 76.0f;
  std::wstring Caption;
  bool IsModifier = false;  // a separate Win, Ctrl, Alt or Shift cap
  TKeyData Data;
};
