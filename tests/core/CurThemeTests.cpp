#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppData.h"
#include "core/CurTheme.h"
#include "core/Settings.h"
#include "tests/common/TempFolder.h"

namespace {

// A 100-unit theme: a disc "BG" of radius 30, a ring "BORDER" between radii 35 and 45, and a square
// "GLOW" in the top-left corner, all black until recoloured. No viewBox: the theme's own width and height
// give it.
const char FullTheme[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
    R"(<rect id="GLOW" x="0" y="0" width="10" height="10" fill="#000000"/>)"
    R"(<circle id="BG" cx="50" cy="50" r="30" fill="#000000"/>)"
    R"(<path id="BORDER" fill-rule="evenodd" fill="#000000" d="M50 5 A45 45 0 1 0 50 95 A45 45 0 1 0 50 5 Z )"
    R"(M50 15 A35 35 0 1 0 50 85 A35 35 0 1 0 50 15 Z"/>)"
    R"(</svg>)";

const char BgAndBorderTheme[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
    R"(<circle id="BG" cx="50" cy="50" r="30" fill="#000000"/>)"
    R"(<path id="BORDER" fill-rule="evenodd" fill="#000000" d="M50 5 A45 45 0 1 0 50 95 A45 45 0 1 0 50 5 Z )"
    R"(M50 15 A35 35 0 1 0 50 85 A35 35 0 1 0 50 15 Z"/>)"
    R"(</svg>)";

struct TPixel {
  uint8_t A, R, G, B;
};

// Reads a pixel at a point given in theme units (0..100) of a square picture.
TPixel PixelAt(Gdiplus::Bitmap* bitmap, double unitsX, double unitsY) {
  const int side = static_cast<int>(bitmap->GetWidth());
  Gdiplus::Color color;
  bitmap->GetPixel(static_cast<int>(unitsX * side / 100), static_cast<int>(unitsY * side / 100), &color);
  return {color.GetA(), color.GetR(), color.GetG(), color.GetB()};
}

// Straight colours after un-premultiplying at a low alpha are close, not exact.
void ExpectRgbNear(const TPixel& p, uint32_t color, const char* where) {
  EXPECT_NEAR(p.R, (color >> 16) & 0xFF, 4) << where;
  EXPECT_NEAR(p.G, (color >> 8) & 0xFF, 4) << where;
  EXPECT_NEAR(p.B, color & 0xFF, 4) << where;
}

class CurTheme : public testing::Test {
protected:
  void SetUp() override {
    WriteTheme(FullTheme);
    FSettings.MouseTheme = FThemeFile;
  }
  void WriteTheme(std::string_view text) { WriteFileBytes(FThemeFile, text); }

  TTempFolder FFolder;
  std::wstring FThemeFile = FFolder.File(L"cursor.svg");
  TSettings FSettings;
};

TEST_F(CurTheme, PictureSidesByDpiAndClickMode) {
  struct Case {
    int Dpi, ClickMode, Side, ClickSide;
  };
  const Case cases[] = {{96, 0, 150, 150},  {96, 1, 150, 100},  {96, 2, 150, 200},  {96, 3, 150, 150},
                        {144, 0, 225, 225}, {144, 1, 225, 150}, {144, 2, 225, 300}, {144, 3, 225, 225}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dpi " << c.Dpi << " mode " << c.ClickMode);
    FSettings.MouseClickMode = c.ClickMode;
    TCurTheme theme(FSettings);
    for (Gdiplus::Bitmap* bitmap : {theme.GetBmp(c.Dpi), theme.GetBmpPrev(c.Dpi)}) {
      ASSERT_NE(bitmap, nullptr);
      EXPECT_EQ(bitmap->GetWidth(), UINT(c.Side));
      EXPECT_EQ(bitmap->GetHeight(), UINT(c.Side));
    }
    for (Gdiplus::Bitmap* bitmap : {theme.GetBmpLeft(c.Dpi), theme.GetBmpRight(c.Dpi)}) {
      ASSERT_NE(bitmap, nullptr);
      EXPECT_EQ(bitmap->GetWidth(), UINT(c.ClickSide));
      EXPECT_EQ(bitmap->GetHeight(), UINT(c.ClickSide));
    }
    EXPECT_EQ(theme.LastDpi(), c.Dpi);
  }
}

TEST_F(CurTheme, RecoloursEachPictureWithItsColourAndTheAlphaOfTheSettings) {
  FSettings.MouseColor = 0x40F0DF62;  // the colour's own alpha plays no part
  FSettings.MouseLColor = 0xFF65F07A;
  FSettings.MouseRColor = 0xFFF08D62;
  struct Case {
    bool ShowL, ShowR;
    uint32_t Left, Right;
  };
  const Case cases[] = {{true, true, 0x65F07A, 0xF08D62}, {false, false, 0xF0DF62, 0xF0DF62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "switches " << c.ShowL << c.ShowR);
    FSettings.MouseShowLColor = c.ShowL;
    FSettings.MouseShowRColor = c.ShowR;
    TCurTheme theme(FSettings);
    const struct {
      Gdiplus::Bitmap* Bitmap;
      uint32_t Color;
    } pictures[] = {{theme.GetBmp(96), 0xF0DF62},
                    {theme.GetBmpPrev(96), 0xF0DF62},
                    {theme.GetBmpLeft(96), c.Left},
                    {theme.GetBmpRight(96), c.Right}};
    for (const auto& picture : pictures) {
      ASSERT_NE(picture.Bitmap, nullptr);
      const TPixel bg = PixelAt(picture.Bitmap, 50, 50);
      const TPixel border = PixelAt(picture.Bitmap, 90, 50);
      EXPECT_NEAR(bg.A, 64, 2);       // MouseAlpha 50 -> 0.25
      EXPECT_NEAR(border.A, 128, 2);  // -> 0.5
      ExpectRgbNear(bg, picture.Color, "BG");
      ExpectRgbNear(border, picture.Color, "BORDER");
      EXPECT_EQ(PixelAt(picture.Bitmap, 3, 3).A, 0) << "GLOW is hidden by default";
      EXPECT_EQ(PixelAt(picture.Bitmap, 30, 97).A, 0) << "outside every shape";
    }
  }
}

TEST_F(CurTheme, OpacityAndVisibilityFromTheSettings) {
  struct Case {
    int MouseAlpha;
    bool ShowBG, ShowBorder, ShowGlow;
    int BgAlpha, BorderAlpha, GlowAlpha;
  };
  const Case cases[] = {
      {0, true, true, true, 0, 0, 0},         {50, true, true, true, 64, 128, 64},
      {100, true, true, true, 128, 255, 128}, {100, false, true, false, 0, 255, 0},
      {100, true, false, true, 128, 0, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << c.MouseAlpha << " shown " << c.ShowBG << c.ShowBorder << c.ShowGlow);
    FSettings.MouseAlpha = c.MouseAlpha;
    FSettings.MouseShowBG = c.ShowBG;
    FSettings.MouseShowBorder = c.ShowBorder;
    FSettings.MouseShowGlow = c.ShowGlow;
    TCurTheme theme(FSettings);
    Gdiplus::Bitmap* bitmap = theme.GetBmp(96);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_NEAR(PixelAt(bitmap, 50, 50).A, c.BgAlpha, 2);
    EXPECT_NEAR(PixelAt(bitmap, 90, 50).A, c.BorderAlpha, 2);
    EXPECT_NEAR(PixelAt(bitmap, 3, 3).A, c.GlowAlpha, 2);
  }
}

TEST_F(CurTheme, ThemeWithoutGlowRecoloursTheOtherTwo) {
  WriteTheme(BgAndBorderTheme);
  FSettings.MouseShowGlow = true;
  TCurTheme theme(FSettings);
  Gdiplus::Bitmap* bitmap = theme.GetBmp(96);
  ASSERT_NE(bitmap, nullptr);
  ExpectRgbNear(PixelAt(bitmap, 50, 50), FSettings.MouseColor, "BG");
  ExpectRgbNear(PixelAt(bitmap, 90, 50), FSettings.MouseColor, "BORDER");
  EXPECT_EQ(PixelAt(bitmap, 3, 3).A, 0);
}

TEST_F(CurTheme, ThemeSizeBecomesTheViewBoxAndFillsThePicture) {
  // 50 x 50 without a viewBox: the square covering its top-left quarter must cover a quarter of the
  // picture, not 25 pixels of it.
  WriteTheme(R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50">)"
             R"(<rect id="BORDER" width="25" height="25"/></svg>)");
  TCurTheme theme(FSettings);
  Gdiplus::Bitmap* bitmap = theme.GetBmp(96);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_NEAR(PixelAt(bitmap, 40, 40).A, 128, 2);
  EXPECT_EQ(PixelAt(bitmap, 60, 60).A, 0);
}

TEST_F(CurTheme, GettersRenderOnlyForANewDpiAndThePreviewIsKeptApart) {
  TCurTheme theme(FSettings);
  Gdiplus::Bitmap* first = theme.GetBmp(96);
  Gdiplus::Bitmap* preview = theme.GetBmpPrev(96);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(preview, nullptr);
  // A changed setting shows only in a picture that was rendered after it.
  FSettings.MouseColor = 0xFF102030;
  EXPECT_EQ(theme.GetBmp(96), first);
  ExpectRgbNear(PixelAt(theme.GetBmpLeft(96), 50, 50), 0x65F07A, "left kept");

  Gdiplus::Bitmap* at144 = theme.GetBmp(144);
  ASSERT_NE(at144, nullptr);
  EXPECT_EQ(at144->GetWidth(), 225u);
  ExpectRgbNear(PixelAt(at144, 50, 50), 0x102030, "normal re-rendered");
  EXPECT_EQ(theme.GetBmpLeft(144)->GetWidth(), 225u);
  EXPECT_EQ(theme.LastDpi(), 144);

  EXPECT_EQ(theme.GetBmpPrev(96), preview);
  ExpectRgbNear(PixelAt(preview, 50, 50), 0xF0DF62, "preview untouched");
  theme.RecreateImages(144);
  EXPECT_EQ(theme.GetBmpPrev(96), preview);

  theme.RecreatePreviewImage(96);
  ExpectRgbNear(PixelAt(theme.GetBmpPrev(96), 50, 50), 0x102030, "preview re-rendered on request");
}

TEST_F(CurTheme, BadThemesGiveNoPictureAndAreNotReadAgainUntilAsked) {
  struct Case {
    const char* Name;
    const char* Text;  // nullptr: the file is missing
  };
  const Case cases[] = {
      {"missing", nullptr},
      {"not xml", "<svg width='10' height='10'><circle"},
      {"no outer svg", R"(<g xmlns="http://www.w3.org/2000/svg"><circle id="BG" r="5"/></g>)"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DeleteFileW(FThemeFile.c_str());
    if (c.Text)
      WriteTheme(c.Text);
    TCurTheme theme(FSettings);
    EXPECT_EQ(theme.GetBmp(96), nullptr);
    EXPECT_EQ(theme.GetBmpLeft(96), nullptr);
    EXPECT_EQ(theme.GetBmpRight(96), nullptr);
    EXPECT_EQ(theme.GetBmpPrev(96), nullptr);
    EXPECT_EQ(theme.LastDpi(), 96);
    EXPECT_NE(theme.LastError(), L"");

    // Mended on disk: the failed group stays empty until it is rendered again.
    WriteTheme(FullTheme);
    EXPECT_EQ(theme.GetBmp(96), nullptr);
    EXPECT_EQ(theme.GetBmpPrev(96), nullptr);
    theme.RecreateImages(96);
    EXPECT_NE(theme.GetBmp(96), nullptr);
    EXPECT_NE(theme.GetBmpRight(96), nullptr);
    EXPECT_EQ(theme.LastError(), L"");
    EXPECT_NE(theme.GetBmpPrev(144), nullptr);
  }
}

// Every slider step draws all pictures anew: they come from one reading of the theme file, which is read
// again only when it changed.
TEST_F(CurTheme, DrawingAgainDoesNotReadAnUnchangedThemeFile) {
  TCurTheme theme(FSettings);
  ASSERT_NE(theme.GetBmp(96), nullptr);
  // Held by another program that lets nobody read it: only a new reading of it fails.
  HANDLE held = CreateFileW(FThemeFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  theme.RecreateImages(96);
  theme.RecreatePreviewImage(96);
  EXPECT_NE(theme.GetBmp(96), nullptr);
  EXPECT_NE(theme.GetBmpRight(96), nullptr);
  EXPECT_NE(theme.GetBmpPrev(96), nullptr);
  CloseHandle(held);

  // Another file of the same name is read.
  WriteTheme(BgAndBorderTheme);
  FSettings.MouseShowGlow = true;
  theme.RecreateImages(96);
  EXPECT_EQ(PixelAt(theme.GetBmp(96), 5, 5).A, 0) << "the glow of the first file";
}

TEST_F(CurTheme, ASizeWithoutPixelsGivesNoPicture) {
  for (int size : {0, -5, 1000000}) {
    SCOPED_TRACE(size);
    FSettings.MouseSize = size;
    FSettings.MouseClickMode = 2;
    TCurTheme theme(FSettings);
    EXPECT_EQ(theme.GetBmp(96), nullptr);
    EXPECT_EQ(theme.GetBmpLeft(96), nullptr);
    EXPECT_EQ(theme.GetBmpPrev(96), nullptr);
    EXPECT_EQ(theme.LastError(), L"");
  }
}

}  // namespace

namespace {

// The themes shipped in the program folder's "cursors" (the tests run there), default one first.
std::vector<std::wstring> ShippedThemes() {
  std::vector<std::wstring> themes{L"cursors\\1_0.svg"};
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(L"cursors\\*.svg", &found);
  if (search == INVALID_HANDLE_VALUE)
    return themes;
  do {
    themes.push_back(std::wstring(L"cursors\\") + found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return themes;
}

TEST(CurThemeShipped, EveryShippedThemeRendersInTheChosenColour) {
  // Theme names are relative to the program folder, which the program makes its current directory.
  wchar_t previous[MAX_PATH]{};
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(GetProgramFolder().c_str()));
  for (const std::wstring& file : ShippedThemes()) {
    SCOPED_TRACE(testing::Message() << std::string(file.begin(), file.end()));
    TSettings settings;  // the default theme name is relative to the program folder
    settings.MouseTheme = file;
    settings.MouseShowGlow = true;
    settings.MouseColor = 0xFF00FF00;
    TCurTheme theme(settings);
    Gdiplus::Bitmap* bitmap = theme.GetBmp(96);
    ASSERT_NE(bitmap, nullptr) << std::string(theme.LastError().begin(), theme.LastError().end());
    ASSERT_EQ(bitmap->GetWidth(), 150u);
    // Every clearly visible pixel is in the chosen colour: nothing of the file's own colour is left.
    int visible = 0;
    for (int y = 0; y < 150; y += 3) {
      for (int x = 0; x < 150; x += 3) {
        Gdiplus::Color color;
        bitmap->GetPixel(x, y, &color);
        if (color.GetA() < 64)
          continue;
        ++visible;
        EXPECT_LT(color.GetR(), 8) << x << "," << y;
        EXPECT_GT(color.GetG(), 247) << x << "," << y;
        EXPECT_LT(color.GetB(), 8) << x << "," << y;
      }
    }
    EXPECT_GT(visible, 50);
  }
  SetCurrentDirectoryW(previous);
}

}  // namespace
