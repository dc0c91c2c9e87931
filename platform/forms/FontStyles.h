#pragma once
#include <cstdint>

// The style bits of a font, as a set. The values are GDI+'s FontStyle bits, so a set converts directly.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFontStyles {
public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(TFontStyle style) : FBits(style) {}
  constexpr bool Contains(TFontStyle style) const { return (FBits & style) != 0; }
  constexpr TFontStyles operator|(TFontStyles other) const { return FromBits(FBits | other.FBits); }
  constexpr bool operator==(const TFontStyles&) const = default;
  // The GDI+ FontStyle value of the set.
  constexpr int GdiplusStyle() const { return FBits; }

private:
  static constexpr TFontStyles FromBits(unsigned bits) {
    TFontStyles styles;
    styles.FBits = static_cast<uint8_t>(bits);
    return styles;
  }
  uint8_t FBits = 0;
};

constexpr TFontStyles operator|(TFontStyle a, TFontStyle b) { return TFontStyles(a) | TFontStyles(b); }
