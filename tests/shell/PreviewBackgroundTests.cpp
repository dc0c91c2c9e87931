// The desktop picture under the settings window's previews: where the wallpaper is found, the desktop
// colour, the scaled copy, and the window's refresh after desktop changes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AppData.h"
#include "core/CurTheme.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/Timer.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/rtl/Errors.h"
#include "shell/FormSettings.h"
#include "shell/PreviewBackground.h"
#include "shell/PreviewBackgroundMaker.h"
#include "tests/common/BusyMachine.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/ImageEncoder.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TempFolder.h"
#include "tests/shell/SettingsWindowFixtures.h"
#include "toolkit/ZelColorUtils.h"
#include "toolkit/ZelImage.h"

namespace {

constexpr wchar_t DesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t ColorsKey[] = L"Control Panel\\Colors";
const std::wstring GreyText = L"4286611584";

// The desktop's registry values and the wallpaper file read from a key and a folder of the test's own;
// both go, and the sources are restored, at the end.
class TTestDesktop {
public:
  TTestDesktop() : FSaved(GetColorSources()) {
    FKeyPath = L"Software\\TapglowTests\\Desktop-" + std::to_wstring(GetCurrentProcessId());
    RegDeleteTreeW(HKEY_CURRENT_USER, FKeyPath.c_str());
    SetColorSources({HKEY_CURRENT_USER, FKeyPath + L"\\", Wallpaper()});
  }
  ~TTestDesktop() {
    SetColorSources(FSaved);
    RegDeleteTreeW(HKEY_CURRENT_USER, FKeyPath.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, FKeyPath.c_str());
  }
  TTestDesktop(const TTestDesktop&) = delete;
  TTestDesktop& operator=(const TTestDesktop&) = delete;

  void SetString(const wchar_t* key, const wchar_t* name, const std::wstring& value) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (FKeyPath + L"\\" + key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &handle, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
  }
  void SetDword(const wchar_t* key, const wchar_t* name, DWORD value) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (FKeyPath + L"\\" + key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &handle, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(handle);
  }
  std::wstring Wallpaper() const { return Folder.File(L"TranscodedWallpaper"); }

  TTempFolder Folder;

private:
  TColorSources FSaved;
  std::wstring FKeyPath;
};

// A picture of one colour, written with the encoder of the MIME type.
void WritePicture(const std::wstring& fileName, int width, int height, uint32_t argb,
                  const wchar_t* mimeType = L"image/png") {
  Gdiplus::Bitmap picture(width, height, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&picture);
    graphics.Clear(Gdiplus::Color(argb));
  }
  const CLSID encoder = EncoderFor(mimeType);
  ASSERT_EQ(picture.Save(fileName.c_str(), &encoder, nullptr), Gdiplus::Ok);
}

// Holds a file open without sharing, as another program using it would: nobody can write it meanwhile.
class TLockedFile {
public:
  explicit TLockedFile(const std::wstring& fileName)
      : FHandle(CreateFileW(fileName.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~TLockedFile() {
    if (FHandle != INVALID_HANDLE_VALUE)
      CloseHandle(FHandle);
  }
  TLockedFile(const TLockedFile&) = delete;
  TLockedFile& operator=(const TLockedFile&) = delete;
  bool Locked() const { return FHandle != INVALID_HANDLE_VALUE; }

private:
  HANDLE FHandle;
};

// A wallpaper with detail everywhere: colour bands across, a grid of lines over them.
std::string PatternPicture(SIZE size) {
  Gdiplus::Bitmap picture(size.cx, size.cy, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&picture);
    Gdiplus::LinearGradientBrush bands(Gdiplus::Point(0, 0), Gdiplus::Point(size.cx, size.cy),
                                       Gdiplus::Color(0xFF1040C0), Gdiplus::Color(0xFFE0A020));
    graphics.FillRectangle(&bands, 0, 0, size.cx, size.cy);
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFFFFFF), 3);
    for (int x = 0; x < size.cx; x += 37) graphics.DrawLine(&pen, x, 0, x, size.cy);
    for (int y = 0; y < size.cy; y += 29) graphics.DrawLine(&pen, 0, y, size.cx, y);
  }
  return EncodedBitmap(picture, L"image/png");
}

// The copy as the program made it before pictures were read in bands: the whole picture decoded at its
// size, scaled to its cover size in one draw, or, where the copy is cut, its middle part scaled and cut.
std::unique_ptr<Gdiplus::Bitmap> CopyAsBefore(const std::wstring& fileName) {
  Gdiplus::Bitmap source(fileName.c_str(), FALSE);
  const int width = static_cast<int>(source.GetWidth()), height = static_cast<int>(source.GetHeight());
  const SIZE cover = CoverSize(width, height, PreviewPictureWidth, PreviewPictureHeight);
  const SIZE size = ScaledCopySize(width, height, PreviewPictureWidth, PreviewPictureHeight);
  auto copy = std::make_unique<Gdiplus::Bitmap>(size.cx, size.cy, PixelFormat32bppARGB);
  Gdiplus::Graphics graphics(copy.get());
  const float factor =
      std::max(static_cast<float>(PreviewPictureWidth) / width, static_cast<float>(PreviewPictureHeight) / height);
  if (size.cx == cover.cx && size.cy == cover.cy) {
    graphics.DrawImage(&source, Gdiplus::RectF(0, 0, width * factor, height * factor));
    return copy;
  }
  const float partWidth = std::min(size.cx / factor, static_cast<float>(width));
  const float partHeight = std::min(size.cy / factor, static_cast<float>(height));
  graphics.DrawImage(&source, Gdiplus::RectF(0, 0, static_cast<float>(size.cx), static_cast<float>(size.cy)),
                     (width - partWidth) / 2, (height - partHeight) / 2, partWidth, partHeight, Gdiplus::UnitPixel);
  return copy;
}

SIZE PictureSize(const std::wstring& fileName) {
  Gdiplus::Bitmap picture(fileName.c_str(), FALSE);
  if (picture.GetLastStatus() != Gdiplus::Ok)
    return {0, 0};
  return {static_cast<LONG>(picture.GetWidth()), static_cast<LONG>(picture.GetHeight())};
}

uint32_t CentrePixel(const std::wstring& fileName) {
  Gdiplus::Bitmap picture(fileName.c_str(), FALSE);
  Gdiplus::Color pixel;
  picture.GetPixel(picture.GetWidth() / 2, picture.GetHeight() / 2, &pixel);
  return pixel.GetValue();
}

TEST(PreviewBackground, TheWallpaperFileIsFoundByItsNameOrTheLastExtensionThere) {
  struct TCase {
    const char* Name;
    std::vector<const wchar_t*> Files;
    const wchar_t* Found;
  };
  const TCase cases[] = {
      {"none", {}, nullptr},
      {"the name itself wins", {L"", L".bmp"}, L""},
      {".png and .bmp: the last one", {L".png", L".bmp"}, L".bmp"},
      {"all three", {L".jpg", L".png", L".bmp"}, L".bmp"},
      {".jpg alone", {L".jpg"}, L".jpg"},
      {".jpg and .png", {L".png", L".jpg"}, L".png"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempFolder folder;
    const std::wstring base = folder.File(L"TranscodedWallpaper");
    for (const wchar_t* extension : c.Files) WriteFileBytes(base + extension, "x");
    EXPECT_EQ(FindWallpaperFile(base), c.Found ? base + c.Found : L"");
  }
  // A folder of that name is no picture.
  TTempFolder folder;
  CreateDirectoryW(folder.File(L"TranscodedWallpaper").c_str(), nullptr);
  EXPECT_EQ(FindWallpaperFile(folder.File(L"TranscodedWallpaper")), L"");
}

TEST(PreviewBackground, TheWallpaperLivesInTheUsersThemesFolder) {
  wchar_t saved[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", saved, MAX_PATH);
  SetEnvironmentVariableW(L"APPDATA", L"C:\\Test Data");
  EXPECT_EQ(WallpaperBaseName(), L"C:\\Test Data\\Microsoft\\Windows\\Themes\\TranscodedWallpaper");
  SetEnvironmentVariableW(L"APPDATA", length ? saved : nullptr);
}

TEST(PreviewBackground, TheDesktopColourComesFromTheRegistryAndIsGreyWhenUnusable) {
  struct TCase {
    const char* Name;
    const wchar_t* Wallpaper;   // null: no value
    const wchar_t* Background;  // null: no value
    bool Solid;
    uint32_t Color;
  };
  constexpr uint32_t Untouched = 0x12345678;
  const TCase cases[] = {
      {"solid 0 99 177", L"", L"0 99 177", true, 0xFF0063B1},
      {"no wallpaper value at all", nullptr, L"255 255 255", true, 0xFFFFFFFF},
      {"a wallpaper", L"C:\\pictures\\lake.jpg", L"0 99 177", false, Untouched},
      {"no colour value", L"", nullptr, true, PreviewBackgroundGrey},
      {"an empty colour", L"", L"", true, PreviewBackgroundGrey},
      {"two parts", L"", L"0 99", true, PreviewBackgroundGrey},
      {"four parts", L"", L"0 99 177 5", true, PreviewBackgroundGrey},
      {"not numbers", L"", L"red green blue", true, PreviewBackgroundGrey},
      {"double spaces", L"", L"0  99 177", true, PreviewBackgroundGrey},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestDesktop desktop;
    if (c.Wallpaper)
      desktop.SetString(DesktopKey, L"WallPaper", c.Wallpaper);
    if (c.Background)
      desktop.SetString(ColorsKey, L"Background", c.Background);
    uint32_t color = Untouched;
    EXPECT_EQ(TfrmSettings::GetSolidDesktopColor(color), c.Solid);
    EXPECT_EQ(color, c.Color);
  }
  // A value of another type reads as missing.
  TTestDesktop desktop;
  desktop.SetDword(ColorsKey, L"Background", 7);
  uint32_t color = 0;
  EXPECT_TRUE(TfrmSettings::GetSolidDesktopColor(color));
  EXPECT_EQ(color, PreviewBackgroundGrey);
  EXPECT_EQ(SolidPreviewBackground(0xFF0063B1).ImageSource, L"4278215601");
  EXPECT_EQ(SolidPreviewBackground(PreviewBackgroundGrey).ImageSource, GreyText);
}

TEST(PreviewBackground, TheCopyCoversTheSizeKeepingTheShape) {
  struct TCase {
    SIZE Source;
    SIZE Copy;
  };
  const TCase cases[] = {
      {{1000, 1000}, {1340, 1340}},
      {{1920, 1080}, {1486, 836}},
      {{1340, 836}, {1340, 836}},
      {{3840, 2160}, {1486, 836}},
      {{800, 1200}, {1340, 2010}},
      {{192, 108}, {1486, 836}},
      {{0, 0}, {0, 0}},
      {{100, 0}, {0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Source.cx << " x " << c.Source.cy);
    const SIZE copy = CoverSize(c.Source.cx, c.Source.cy, PreviewPictureWidth, PreviewPictureHeight);
    EXPECT_EQ(copy.cx, c.Copy.cx);
    EXPECT_EQ(copy.cy, c.Copy.cy);
    const SIZE bounded = ScaledCopySize(c.Source.cx, c.Source.cy, PreviewPictureWidth, PreviewPictureHeight);
    EXPECT_EQ(bounded.cx, copy.cx);
    EXPECT_EQ(bounded.cy, copy.cy);
  }
  // Extreme shapes are cut to three times the covered size: a 24 x 32767 picture once asked for
  // gigabytes.
  const struct {
    SIZE Source, Copy;
  } extremes[] = {{{24, 32767}, {1340, 2508}}, {{16000, 8}, {4020, 836}}, {{1080, 1920}, {1340, 2382}}};
  for (const auto& c : extremes) {
    SCOPED_TRACE(testing::Message() << c.Source.cx << " x " << c.Source.cy);
    const SIZE copy = ScaledCopySize(c.Source.cx, c.Source.cy, PreviewPictureWidth, PreviewPictureHeight);
    EXPECT_EQ(copy.cx, c.Copy.cx);
    EXPECT_EQ(copy.cy, c.Copy.cy);
  }
}

TEST(PreviewBackground, AScaledCopyIsWrittenFromPngAndBmpFiles) {
  struct TCase {
    const wchar_t* Mime;
    SIZE Source;
    SIZE Copy;
  };
  for (const TCase& c : {TCase{L"image/png", {100, 100}, {1340, 1340}}, TCase{L"image/bmp", {192, 108}, {1486, 836}}}) {
    SCOPED_TRACE(testing::Message() << c.Source.cx << " x " << c.Source.cy);
    TTempFolder folder;
    WritePicture(folder.File(L"wallpaper"), c.Source.cx, c.Source.cy, 0xFF2050C0, c.Mime);
    ScaleImageToFile(folder.File(L"wallpaper"), folder.File(L"bg.png"), PreviewPictureWidth, PreviewPictureHeight);
    const SIZE copy = PictureSize(folder.File(L"bg.png"));
    EXPECT_EQ(copy.cx, c.Copy.cx);
    EXPECT_EQ(copy.cy, c.Copy.cy);
    EXPECT_EQ(CentrePixel(folder.File(L"bg.png")), 0xFF2050C0u);
  }
}

// A source GDI+ cannot read has no size: an error, not a division by zero or an empty file.
TEST(PreviewBackground, AnUnreadableSourceOrAnUnwritableCopyIsAnError) {
  TTempFolder folder;
  WriteFileBytes(folder.File(L"garbage.jpg"), "not a picture at all");
  WritePicture(folder.File(L"good.png"), 20, 10, 0xFF00FF00);
  CreateDirectoryW(folder.File(L"taken").c_str(), nullptr);
  const struct {
    const char* Name;
    std::wstring Source, Dest;
  } cases[] = {
      {"garbage", folder.File(L"garbage.jpg"), folder.File(L"out1.png")},
      {"missing", folder.File(L"missing.png"), folder.File(L"out2.png")},
      {"a folder in the way", folder.File(L"good.png"), folder.File(L"taken")},
      {"no such folder", folder.File(L"good.png"), folder.File(L"nowhere\\bg.png")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(ScaleImageToFile(c.Source, c.Dest, PreviewPictureWidth, PreviewPictureHeight), EError);
  }
  EXPECT_EQ(GetFileAttributesW(folder.File(L"out1.png").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(PreviewBackground, TheWallpaperIsShownFromItsCopyOrGreyWhenThatFails) {
  TTempFolder folder;
  const std::wstring base = folder.File(L"TranscodedWallpaper");
  const std::wstring copy = folder.File(L"bg.png");
  const TPreviewBackground grey{itSolid, GreyText, L""};
  EXPECT_EQ(WallpaperPreviewBackground(base, copy), grey);  // no wallpaper

  WritePicture(base + L".bmp", 48, 27, 0xFFC02020, L"image/bmp");
  EXPECT_EQ(WallpaperPreviewBackground(base, copy), (TPreviewBackground{itBitmap, copy, L"Stretch=UniformToFill"}));
  EXPECT_EQ(PictureSize(copy).cx, 1486);

  // An unreadable wallpaper leaves the earlier copy alone but does not show it.
  WriteFileBytes(base, "broken");
  EXPECT_EQ(WallpaperPreviewBackground(base, copy), grey);
  // A copy that cannot be written: grey, not the picture of the wallpaper before.
  DeleteFileW(base.c_str());
  WritePicture(base + L".png", 30, 30, 0xFF2020C0);
  {
    TLockedFile lock(copy);
    ASSERT_TRUE(lock.Locked());
    EXPECT_EQ(WallpaperPreviewBackground(base, copy), grey);
  }
  // The failed save went to a temporary file: the earlier copy is whole, and nothing is left beside it.
  EXPECT_EQ(PictureSize(copy).cx, 1486);
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((copy + L".*.tmp").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE)
    FindClose(search);
}

TEST(PreviewBackground, ADecodeGivenUpMeanwhileGivesGrey) {
  TTempFolder folder;
  WritePicture(folder.File(L"TranscodedWallpaper"), 64, 40, 0xFF2020C0);
  auto cancelled = std::make_shared<std::atomic<bool>>(true);
  EXPECT_EQ(WallpaperPreviewBackground(folder.File(L"TranscodedWallpaper"), folder.File(L"bg.png"),
                                       {PictureDecodeTimeLimit, cancelled}),
            SolidPreviewBackground(PreviewBackgroundGrey));
  EXPECT_EQ(GetFileAttributesW(folder.File(L"bg.png").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The thread that makes the background, on a make of the test's own: it answers the number its base name
// ends in, and one whose name starts with "held" first notes when it began to wait (HeldSince) and waits
// until Release is set. Every answer is kept.
class PreviewBackgroundMaker : public testing::Test {
protected:
  ~PreviewBackgroundMaker() override { CloseHandle(Release); }
  // Sooner than the program's, so that the test need not wait as long.
  static constexpr ULONGLONG StuckAfter = 1000;

  std::unique_ptr<TPreviewBackgroundMaker> NewMaker() {
    auto maker = std::make_unique<TPreviewBackgroundMaker>(
        [release = Release, heldSince = HeldSince](const std::wstring& baseName, const std::wstring&,
                                                   const TDecodeLimit&) {
          if (baseName.starts_with(L"held")) {
            *heldSince = GetTickCount64();
            WaitForSingleObject(release, 30000);
          }
          return SolidPreviewBackground(static_cast<uint32_t>(baseName.back() - L'0'));
        },
        StuckAfter);
    maker->OnDone = [this](const TPreviewBackground& background) { Answers.push_back(background); };
    return maker;
  }
  // Starts a held make and waits until the maker's thread has taken it up: when it began.
  ULONGLONG StartHeld(TPreviewBackgroundMaker& maker, const wchar_t* baseName) {
    *HeldSince = 0;
    maker.Start(baseName, L"");
    EXPECT_TRUE(PumpMessagesUntil([&] { return *HeldSince != 0; }, 5000)) << "the make never began";
    return *HeldSince;
  }
  // Until a make that began at started counts as stuck.
  static void PumpMessagesUntilStuck(ULONGLONG started) {
    PumpMessagesUntil([&] { return GetTickCount64() - started > StuckAfter + 300; }, 2 * StuckAfter + 1000);
  }
  // A held make is still running: the thread ends once it is let go, and nothing more is answered.
  void LetHeldMakesEnd() {
    const size_t answered = Answers.size();
    EXPECT_FALSE(EndPreviewBackgroundWork(100));
    SetEvent(Release);
    EXPECT_TRUE(EndPreviewBackgroundWork(5000));
    PumpMessagesUntilIdle();
    EXPECT_EQ(Answers.size(), answered);
  }

  const HANDLE Release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const std::shared_ptr<std::atomic<ULONGLONG>> HeldSince = std::make_shared<std::atomic<ULONGLONG>>(0);
  std::vector<TPreviewBackground> Answers;
};

TEST_F(PreviewBackgroundMaker, NeverWaitsAnswersOnlyTheLastRequestAndDropsWhatNobodyWaitsFor) {
  {
    const auto maker = NewMaker();
    const TWorkWatch watch;
    maker->Start(L"held 1", L"");
    maker->Start(L"held 2", L"");
    EXPECT_TRUE(InTimeOrHeldUpByABusyMachine(watch.Taken(), 100));
    EXPECT_TRUE(maker->Busy());
    PumpMessagesFor(100);
    EXPECT_TRUE(Answers.empty());
    SetEvent(Release);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !maker->Busy(); }, 5000));
    ASSERT_EQ(Answers.size(), 1u);
    EXPECT_EQ(Answers[0], SolidPreviewBackground(2));
  }
  ResetEvent(Release);
  {
    auto maker = NewMaker();
    StartHeld(*maker, L"held 1");
    const TWorkWatch watch;
    maker.reset();
    // Not held by the make, which waits half a minute.
    EXPECT_TRUE(InTimeOrHeldUpByABusyMachine(watch.Taken(), 100));
  }
  LetHeldMakesEnd();
}

// A maker whose window is gone cannot be answered: it is not busy, and the late result goes nowhere.
// A make stuck past every limit holds no later request: that one gets a thread of its own, or grey while
// an earlier stuck make still runs.
TEST_F(PreviewBackgroundMaker, IsNeverBusyForGoodWhenItsWindowGoesOrAMakeIsStuck) {
  {
    const auto maker = NewMaker();
    const ULONGLONG started = StartHeld(*maker, L"held 1");
    EXPECT_TRUE(maker->Busy());
    // Before the make is stuck, a new request waits its turn.
    maker->Start(L"next 2", L"");
    PumpMessagesFor(100);
    EXPECT_TRUE(maker->Busy());
    EXPECT_TRUE(Answers.empty());
    PumpMessagesUntilStuck(started);
    maker->Start(L"after 3", L"");
    ASSERT_TRUE(PumpMessagesUntil([&] { return !maker->Busy(); }, 2000));
    ASSERT_EQ(Answers.size(), 1u);
    EXPECT_EQ(Answers[0], SolidPreviewBackground(3));
    // Stuck again while the first stuck make still runs: no third thread, grey at once.
    PumpMessagesUntilStuck(StartHeld(*maker, L"held 4"));
    maker->Start(L"after 5", L"");
    ASSERT_TRUE(PumpMessagesUntil([&] { return !maker->Busy(); }, 2000));
    ASSERT_EQ(Answers.size(), 2u);
    EXPECT_EQ(Answers[1], SolidPreviewBackground(PreviewBackgroundGrey));
  }
  {
    const auto maker = NewMaker();
    maker->Start(L"held 1", L"");
    const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, L"TapglowPreviewBackground", nullptr);
    ASSERT_TRUE(window);
    DestroyWindow(window);
    EXPECT_FALSE(maker->Busy());
    maker->Start(L"next 2", L"");
    EXPECT_FALSE(maker->Busy());
  }
  LetHeldMakesEnd();
}

// The window on objects of its own, its desktop read from the test's registry key and folder.
class PreviewBackgroundWindow : public SettingsWindowFixture {
protected:
  void SetUp() override {
    SettingsWindowFixture::SetUp();
    ClearCopy();
  }
  void TearDown() override {
    SettingsWindowFixture::TearDown();
    ClearCopy();
  }
  static void ClearCopy() { DeleteFileW(GetDataFilePath(L"bg.png").c_str()); }
  // The desktop picture as the preview strip it is in shows it, near its top left corner (away from the
  // preview drawn over it).
  uint32_t ShownBackground(TfrmSettings& form) {
    auto* strip = form.imgMouseBG->Parent();
    FStrip.SetSize(strip->Width(), strip->Height());
    strip->PaintTo(FStrip.Canvas().Handle(), 0, 0);
    return FStrip.Pixel(form.imgMouseBG->Left() + 20, form.imgMouseBG->Top() + 20) | 0xFF000000;
  }
  TfrmSettings& Open() { return OpenOnPage(GeneralPageIndex); }
  // Until the wallpaper's background, made off the window's thread, is shown.
  static void WaitForBackground(TfrmSettings& form) {
    ASSERT_TRUE(PumpMessagesUntil([&] { return !form.PreviewBackgroundPending(); }, 5000));
  }
  static void UpdateAndWait(TfrmSettings& form) {
    form.tmrBGUpdateTimer();
    WaitForBackground(form);
  }

  TTestDesktop Desktop;
  TBitmap FStrip;
};

TEST_F(PreviewBackgroundWindow, ASolidDesktopGivesItsColourOnTheFirstActivation) {
  Desktop.SetString(ColorsKey, L"Background", L"0 99 177");
  TfrmSettings& form = Open();
  EXPECT_EQ(form.BackgroundUpdateCount(), 1);
  EXPECT_EQ(form.imgMouseBG->ImageType(), itSolid);
  EXPECT_EQ(form.imgMouseBG->ImageSource(), L"4278215601");
  EXPECT_EQ(form.imgMouseBG->ImageOptions(), L"CornerRadius=12");  // rounded as the bezel's screen
}

TEST_F(PreviewBackgroundWindow, AWallpaperIsShownFromItsScaledCopy) {
  Desktop.SetString(DesktopKey, L"WallPaper", L"C:\\pictures\\lake.jpg");
  WritePicture(Desktop.Wallpaper(), 1920, 1080, 0xFF3070A0);
  TfrmSettings& form = Open();
  WaitForBackground(form);
  EXPECT_EQ(form.imgMouseBG->ImageType(), itBitmap);
  EXPECT_EQ(form.imgMouseBG->ImageSource(), GetDataFilePath(L"bg.png"));
  EXPECT_EQ(form.imgMouseBG->ImageOptions(), L"Stretch=UniformToFill CornerRadius=12");
  EXPECT_TRUE(form.imgMouseBG->IsValid());
  EXPECT_EQ(PictureSize(GetDataFilePath(L"bg.png")).cx, 1486);
}

// A burst of desktop changes gives one update, half a second after the last of them.
TEST_F(PreviewBackgroundWindow, TenDesktopChangesGiveOneUpdate) {
  TfrmSettings& form = Open();
  const int before = form.BackgroundUpdateCount();
  for (int i = 0; i < 10; ++i) {
    SendMessageW(form.Handle(), WM_SETTINGCHANGE, 0, 0);
    Sleep(30);  // not pumped: a stalled pump could let the debounce tick between two changes
  }
  EXPECT_TRUE(form.tmrBGUpdate->Enabled());
  EXPECT_EQ(form.BackgroundUpdateCount(), before);
  ASSERT_TRUE(PumpMessagesUntil([&] { return form.BackgroundUpdateCount() > before; }, 2000));
  PumpMessagesFor(700);
  EXPECT_EQ(form.BackgroundUpdateCount(), before + 1);
  EXPECT_FALSE(form.tmrBGUpdate->Enabled());
}

// A new wallpaper whose copy cannot be written shows grey, not the copy of the one before; once it can be
// written, the new copy is read although its file name is the same.
TEST_F(PreviewBackgroundWindow, AFailedCopyAfterADesktopChangeShowsGreyNotTheOldPicture) {
  Desktop.SetString(DesktopKey, L"WallPaper", L"C:\\pictures\\lake.jpg");
  WritePicture(Desktop.Wallpaper(), 64, 40, 0xFFC02020);
  TfrmSettings& form = Open();
  WaitForBackground(form);
  ASSERT_EQ(form.imgMouseBG->ImageType(), itBitmap);
  EXPECT_EQ(ShownBackground(form), 0xFFC02020u);
  WritePicture(Desktop.Wallpaper(), 64, 40, 0xFF2020C0);
  {
    TLockedFile lock(GetDataFilePath(L"bg.png"));
    ASSERT_TRUE(lock.Locked());
    UpdateAndWait(form);
    EXPECT_EQ(form.imgMouseBG->ImageType(), itSolid);
    EXPECT_EQ(form.imgMouseBG->ImageSource(), GreyText);
    EXPECT_EQ(ShownBackground(form), 0xFF808080u);
  }
  UpdateAndWait(form);
  EXPECT_EQ(ShownBackground(form), 0xFF2020C0u);
  WritePicture(Desktop.Wallpaper(), 64, 40, 0xFF20C020);
  UpdateAndWait(form);
  EXPECT_EQ(ShownBackground(form), 0xFF20C020u);
}

TEST_F(PreviewBackgroundWindow, AnUnreadableWallpaperShowsGrey) {
  Desktop.SetString(DesktopKey, L"WallPaper", L"C:\\pictures\\lake.jpg");
  WriteFileBytes(Desktop.Wallpaper(), "not a picture");
  TfrmSettings& form = Open();
  WaitForBackground(form);
  EXPECT_EQ(form.imgMouseBG->ImageType(), itSolid);
  EXPECT_EQ(form.imgMouseBG->ImageSource(), GreyText);
}

// The wallpaper is made off the window's thread: a new one shows only once the maker's answer, a message,
// is dispatched, however quickly it was made.
TEST_F(PreviewBackgroundWindow, ANewWallpaperIsMadeOffTheWindowsThread) {
  Desktop.SetString(DesktopKey, L"WallPaper", L"C:\\pictures\\lake.jpg");
  WritePicture(Desktop.Wallpaper(), 64, 40, 0xFF2020C0);
  TfrmSettings& form = Open();
  WaitForBackground(form);
  WritePicture(Desktop.Wallpaper(), 64, 40, 0xFF20C020);
  form.tmrBGUpdateTimer();
  EXPECT_TRUE(form.PreviewBackgroundPending());
  EXPECT_EQ(ShownBackground(form), 0xFF2020C0u) << "the new wallpaper was made on the window's thread";
  WaitForBackground(form);
  EXPECT_EQ(ShownBackground(form), 0xFF20C020u);
}

// The wallpaper is made off the window's thread: the window opens at once over grey and closes at once
// while the picture is still being made. (A PNG of 20,000 chunks held the window for seconds once.) Both
// follow the busy-machine rule; that neither waits for the maker's thread, the maker's own tests show.
TEST_F(PreviewBackgroundWindow, AWallpaperOfThousandsOfChunksHoldsNeitherTheWindowNorItsClosing) {
  Desktop.SetString(DesktopKey, L"WallPaper", L"C:\\pictures\\lake.png");
  for (const THostileFile& picture : HostilePictures())
    if (picture.Name == L"chunks-20000.png")
      WriteFileBytes(Desktop.Wallpaper(), picture.Bytes);
  const TWorkWatch opening;
  TfrmSettings& form = Open();
  EXPECT_TRUE(InTimeOrHeldUpByABusyMachine(opening.Taken(), 1000));
  WaitForBackground(form);
  EXPECT_EQ(form.imgMouseBG->ImageType(), itBitmap);
  Close();
  // Closed again while the picture is under way.
  Open();
  const TWorkWatch closing;
  Close();
  EXPECT_TRUE(InTimeOrHeldUpByABusyMachine(closing.Taken(), 500));
  EXPECT_TRUE(EndPreviewBackgroundWork(PictureDecodeTimeLimit + 2000));
}

// Drawn as it was before the copy was bounded: the preview of an ordinary wallpaper is the same picture.
TEST_F(PreviewBackgroundWindow, AnOrdinaryWallpapersCopyIsTheSamePictureAsBefore) {
  Desktop.SetString(DesktopKey, L"WallPaper", L"C:\\pictures\\lake.png");
  // The last is a panorama whose copy is cut to three times the preview's width.
  for (const SIZE size : {SIZE{1920, 1080}, SIZE{1000, 1000}, SIZE{800, 1200}, SIZE{3440, 1440}, SIZE{6000, 500}}) {
    SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
    WriteFileBytes(Desktop.Wallpaper(), PatternPicture(size));
    TfrmSettings& form = Open();
    WaitForBackground(form);
    ASSERT_EQ(form.imgMouseBG->ImageType(), itBitmap);
    Gdiplus::Bitmap copy(GetDataFilePath(L"bg.png").c_str(), FALSE);
    const std::unique_ptr<Gdiplus::Bitmap> before = CopyAsBefore(Desktop.Wallpaper());
    ASSERT_EQ(copy.GetWidth(), before->GetWidth());
    ASSERT_EQ(copy.GetHeight(), before->GetHeight());
    int differing = 0;
    for (UINT y = 0; y < copy.GetHeight(); y += 7)
      for (UINT x = 0; x < copy.GetWidth(); x += 7) {
        Gdiplus::Color now, then;
        copy.GetPixel(x, y, &now);
        before->GetPixel(x, y, &then);
        differing += now.GetValue() != then.GetValue();
      }
    EXPECT_EQ(differing, 0);
    Close();
  }
}

}  // namespace
