// The artwork the build puts beside the executable and into its resources, seen the way the program
// uses it: through GDI+ and the resource API.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AppData.h"
#include "platform/gdiplus/GdiPlus.h"

using namespace Gdiplus;

namespace {

// Every symbol letter of the key table, the mouse-button caps and the modifier caps.
constexpr wchar_t KeySymbolLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmpqrs";

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The alpha of every pixel, row by row; empty when the bitmap cannot be read.
std::vector<uint8_t> AlphaOf(Bitmap& bitmap) {
  Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
  BitmapData data{};
  if (bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
    return {};
  std::vector<uint8_t> alpha;
  for (UINT y = 0; y < data.Height; ++y) {
    const auto* row = static_cast<const uint32_t*>(data.Scan0) + y * (data.Stride / 4);
    for (UINT x = 0; x < data.Width; ++x) alpha.push_back(static_cast<uint8_t>(row[x] >> 24));
  }
  bitmap.UnlockBits(&data);
  return alpha;
}

int CountVisible(const std::vector<uint8_t>& alpha) {
  return static_cast<int>(std::count_if(alpha.begin(), alpha.end(), [](uint8_t a) { return a > 0; }));
}

int CountVisiblePixels(Bitmap& bitmap) { return CountVisible(AlphaOf(bitmap)); }

// The alpha of a letter drawn the way a symbol-only cap draws it: large and centred in the square
// cap, here 54 pixels; with clipInset the drawing is clipped that far inside the cap.
std::vector<uint8_t> DrawLetter(wchar_t letter, const FontFamily& family, int clipInset = 0) {
  Font font(&family, 29.0f, FontStyleRegular, UnitPixel);
  StringFormat format;
  format.SetAlignment(StringAlignmentCenter);
  format.SetLineAlignment(StringAlignmentCenter);
  SolidBrush brush(Color(255, 0, 0, 0));
  Bitmap cap(54, 54, PixelFormat32bppARGB);
  {
    Graphics graphics(&cap);
    graphics.SetClip(Rect(clipInset, clipInset, 54 - 2 * clipInset, 54 - 2 * clipInset));
    graphics.DrawString(&letter, 1, &font, RectF(0, 0, 54, 54), &format, &brush);
  }
  return AlphaOf(cap);
}

std::unique_ptr<Bitmap> LoadPictureFile(const std::wstring& path) {
  std::unique_ptr<Bitmap> bitmap(Bitmap::FromFile(path.c_str()));
  if (!bitmap || bitmap->GetLastStatus() != Ok)
    return nullptr;
  return bitmap;
}

struct TStreamRelease {
  void operator()(IStream* stream) const { stream->Release(); }
};

// A PNGDATA resource of this executable decoded by GDI+, or none.
std::unique_ptr<Bitmap> LoadPictureResource(const wchar_t* name) {
  HRSRC info = FindResourceW(nullptr, name, L"PNGDATA");
  if (!info)
    return nullptr;
  HGLOBAL resource = LoadResource(nullptr, info);
  const DWORD size = SizeofResource(nullptr, info);
  const void* bytes = resource ? LockResource(resource) : nullptr;
  if (!bytes || size == 0)
    return nullptr;
  // GDI+ reads the stream lazily, so it gets a copy that the stream owns.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!copy)
    return nullptr;
  std::memcpy(GlobalLock(copy), bytes, size);
  GlobalUnlock(copy);
  IStream* raw = nullptr;
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &raw))) {
    GlobalFree(copy);
    return nullptr;
  }
  std::unique_ptr<IStream, TStreamRelease> stream(raw);
  std::unique_ptr<Bitmap> decoded(Bitmap::FromStream(stream.get()));
  if (!decoded || decoded->GetLastStatus() != Ok)
    return nullptr;
  // Detach the picture from the stream before the stream goes.
  auto bitmap = std::make_unique<Bitmap>(decoded->GetWidth(), decoded->GetHeight(), PixelFormat32bppARGB);
  Graphics(bitmap.get()).DrawImage(decoded.get(), 0, 0, decoded->GetWidth(), decoded->GetHeight());
  return bitmap;
}

// The font file loaded for GDI in this process only.
class TGdiFontFile {
 public:
  explicit TGdiFontFile(std::wstring path) : FPath(std::move(path)) {
    FLoaded = AddFontResourceExW(FPath.c_str(), FR_PRIVATE, nullptr) > 0;
  }
  ~TGdiFontFile() {
    if (FLoaded)
      RemoveFontResourceExW(FPath.c_str(), FR_PRIVATE, nullptr);
  }
  TGdiFontFile(const TGdiFontFile&) = delete;
  TGdiFontFile& operator=(const TGdiFontFile&) = delete;
  bool Loaded() const { return FLoaded; }

 private:
  std::wstring FPath;
  bool FLoaded = false;
};

// A memory DC with a font of the given face selected into it.
class TMemoryDcFont {
 public:
  explicit TMemoryDcFont(const wchar_t* face)
      : FDc(CreateCompatibleDC(nullptr)),
        FFont(CreateFontW(-32, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face)),
        FOldFont(SelectObject(FDc, FFont)) {}
  ~TMemoryDcFont() {
    SelectObject(FDc, FOldFont);
    DeleteObject(FFont);
    DeleteDC(FDc);
  }
  TMemoryDcFont(const TMemoryDcFont&) = delete;
  TMemoryDcFont& operator=(const TMemoryDcFont&) = delete;
  HDC Get() const { return FDc; }
  std::wstring FaceName() const {
    wchar_t name[LF_FACESIZE] = {};
    GetTextFaceW(FDc, LF_FACESIZE, name);
    return name;
  }

 private:
  HDC FDc;
  HFONT FFont;
  HGDIOBJ FOldFont;
};

class KeySymbolsFont : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FFonts.AddFontFile((GetProgramFolder() + L"keysymbols.ttf").c_str()), Ok);
    ASSERT_EQ(FFonts.GetFamilyCount(), 1);
    int found = 0;
    ASSERT_EQ(FFonts.GetFamilies(1, &FFamily, &found), Ok);
    ASSERT_EQ(found, 1);
  }

  PrivateFontCollection FFonts;
  FontFamily FFamily;
};

TEST_F(KeySymbolsFont, IsFoundByItsFamilyName) {
  wchar_t name[LF_FACESIZE] = {};
  ASSERT_EQ(FFamily.GetFamilyName(name), Ok);
  EXPECT_STREQ(name, L"keysymbols");
  FontFamily byName(L"keysymbols", &FFonts);
  EXPECT_EQ(byName.GetLastStatus(), Ok);
}

TEST_F(KeySymbolsFont, EveryKeySymbolLetterDrawsInsideTheCap) {
  for (const wchar_t* letter = KeySymbolLetters; *letter; ++letter) {
    const int ink = CountVisible(DrawLetter(*letter, FFamily));
    EXPECT_GT(ink, 40) << "letter " << static_cast<char>(*letter);
    EXPECT_EQ(CountVisible(DrawLetter(*letter, FFamily, 4)), ink)
        << "letter " << static_cast<char>(*letter) << " spills over the cap's edge";
  }
}

TEST_F(KeySymbolsFont, EveryKeySymbolIsOurOwnGlyph) {
  // A letter the font lacks is drawn from a fallback font, so ink alone proves little: the font's
  // own character map must hold each letter, and each symbol must look like no other.
  TGdiFontFile file(GetProgramFolder() + L"keysymbols.ttf");
  ASSERT_TRUE(file.Loaded());
  TMemoryDcFont dc(L"keysymbols");
  ASSERT_EQ(dc.FaceName(), L"keysymbols");
  const std::wstring letters = KeySymbolLetters;
  std::vector<WORD> glyphs(letters.size());
  ASSERT_NE(GetGlyphIndicesW(dc.Get(), letters.c_str(), static_cast<int>(letters.size()), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS),
            GDI_ERROR);
  for (size_t i = 0; i < letters.size(); ++i)
    EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for " << static_cast<char>(letters[i]);

  std::map<std::vector<uint8_t>, wchar_t> seen;
  for (wchar_t letter : letters) {
    const auto [other, added] = seen.emplace(DrawLetter(letter, FFamily), letter);
    EXPECT_TRUE(added) << static_cast<char>(letter) << " looks like " << static_cast<char>(other->second);
  }
}

struct TThumbnailFolder {
  const wchar_t* Folder;
  int AtLeast;
  UINT Side;
  // Theme files each thumbnail stands for, "%d" being its number.
  std::initializer_list<const wchar_t*> ThemeFiles;
};

TEST(ArtworkFiles, ThemesAndThumbnailsLieBesideTheExecutable) {
  const TThumbnailFolder folders[] = {
      {L"keystrokes\\", 8, 64, {L"%d.svg"}},
      {L"cursors\\", 4, 64, {L"%d_0.svg", L"%d_1.svg", L"%d_2.svg"}},
      {L"colors\\", 8, 36, {}},
  };
  const std::wstring program = GetProgramFolder();
  for (const auto& folder : folders) {
    int count = 0;
    for (int n = 1; FileExists(program + folder.Folder + std::to_wstring(n) + L".png"); ++n) {
      count = n;
      const std::wstring thumbnail = program + folder.Folder + std::to_wstring(n) + L".png";
      auto picture = LoadPictureFile(thumbnail);
      ASSERT_TRUE(picture) << thumbnail;
      EXPECT_EQ(picture->GetWidth(), folder.Side) << thumbnail;
      EXPECT_EQ(picture->GetHeight(), folder.Side) << thumbnail;
      EXPECT_GT(CountVisiblePixels(*picture), 0) << thumbnail;
      for (const wchar_t* pattern : folder.ThemeFiles) {
        wchar_t name[32];
        swprintf(name, 32, pattern, n);
        EXPECT_TRUE(FileExists(program + folder.Folder + name)) << folder.Folder << name;
      }
    }
    EXPECT_GE(count, folder.AtLeast) << folder.Folder;
  }
  EXPECT_TRUE(FileExists(program + L"keystrokes\\8.svg"));  // the default theme
  EXPECT_TRUE(FileExists(program + L"cursors\\1_0.svg"));   // the default cursor theme
  EXPECT_FALSE(FileExists(program + L"colors\\9.png"));     // one thumbnail per preset
}

TEST(ArtworkResources, PicturesAreEmbeddedAt64Pixels) {
  for (const wchar_t* name : {L"LOGO", L"GENERAL", L"MOUSE", L"KEYBOARD", L"POSITION", L"ABOUT"}) {
    auto picture = LoadPictureResource(name);
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(picture->GetWidth(), 64u) << name;
    EXPECT_EQ(picture->GetHeight(), 64u) << name;
    EXPECT_GT(CountVisiblePixels(*picture), 64 * 64 / 4) << name;
  }
}

struct TIconDestroy {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};

TEST(ArtworkResources, ProgramIconLoadsFromSmallToLarge) {
  for (int side : {16, 24, 32, 48, 256}) {
    std::unique_ptr<std::remove_pointer_t<HICON>, TIconDestroy> icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, side, side, LR_DEFAULTCOLOR)));
    ASSERT_TRUE(icon) << side;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.get(), &info)) << side;
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, side);
    EXPECT_EQ(colour.bmHeight, side);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
}

}  // namespace
